#!/usr/bin/env bash
# The real game, headless and undragged from a seeded start: an event box comes out during the
# first game. The box body starts at no size and grows to full size when a box is placed, so full
# size means a box was there.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless: no drawing at all

play $'set playedBefore int 1\nset gameCount_skip int 0\nseed 3\nframes 2\nshow GameEventObject'
expect_rc 0 "boot past the tutorial"
expect_line '^\{"name":"GameEventObject",.*"active":true.*"scale":\[0,0,' "no box before the first game"

play $'seed 3\nframes 2\npress PlayButton\nseconds 40\nshow GameEventObject'
expect_rc 0 "play undragged"
expect_line '^\{"name":"GameEventObject",.*"active":true.*"scale":\[1,1,' "a box came out and grew to full size"

# `event NAME` runs a kind at once, as a box taken would: only in a game, and only a kind there is.
play $'set playedBefore int 1\nframes 2\nevent FastBall'
expect_rc 2 "an event on the menu"
expect_err '^line 3: no game is in play' "the menu refuses an event"
play $'set playedBefore int 1\nframes 2\npress PlayButton\nframes 2\nevent Meteor'
expect_rc 2 "an unknown kind"
expect_err '^line 5: no event kind "Meteor"; the kinds are FastBall, .*DoublePoints' "the kinds are named"
play $'set playedBefore int 1\nset gameCount_skip int 0\nframes 2\npress PlayButton\nframes 2\nevent DoublePoints\nframes 2\nshow EventText'
expect_rc 0 "double points by name"
expect_line '^\{"name":"EventText",.*"active":true.*"text":"x[235]"' "its multiplier is announced"
finish
