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
finish
