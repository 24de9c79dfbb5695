#!/usr/bin/env bash
# The real game, headless: it boots into the menu, a tap on Play (found by its printed position)
# leaves the menu, and what a script stores is still there on the next run.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless: no drawing at all

play $'seed 4\nframes 2\nscene\nshow PlayButton'
expect_rc 0 "boot"
expect_line '^\{"scene":"GameScene"\}$' "boot lands in the game scene"
expect_line '^\{"name":"PlayButton",.*"active":true.*"interactable":true' "the play button can be pressed"

# Tap the play button where the game says it is.
pos="$(grep '"name":"PlayButton"' "$OUT" | sed -E 's/.*"position":\[([-0-9.e]+),([-0-9.e]+),.*/\1 \2/')"
[ -n "$pos" ] || fail "no position for PlayButton"
play "frames 2
touch began $pos
frames 1
touch ended $pos
seconds 2
tag uiCanvas"
expect_rc 0 "tap play"
expect_line '^\{"name":"MainMenuCanvas",.*"active":false' "the menu is gone after tapping play"

play $'set scenario_probe int 41\nset scenario_name string two words'
expect_rc 0 "write the store"
play $'store scenario_probe\nstore scenario_name\nstore scenario_never'
expect_rc 0 "read the store on the next run"
expect_line '^\{"key":"scenario_probe","int":41\}$' "an int survives to the next run"
expect_line '^\{"key":"scenario_name","string":"two words"\}$' "a string survives to the next run"
expect_line '^\{"key":"scenario_never","absent":true\}$' "a key never set is absent"
[ -f "$DATA/data/player.db" ] || fail "the player's data is not in --data-dir"

finish
