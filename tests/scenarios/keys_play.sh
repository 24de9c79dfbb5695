#!/usr/bin/env bash
# A player at a keyboard: Enter presses each screen's main button (Play, Resume), the pause key
# pauses, and a player on the arrow keys alone plays games to level 5. No network: the time server
# is a closed port.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$OUT"; }

play 'set playedBefore int 1
frames 30
key enter
frames 2
show MainMenuCanvas
show GameCanvas
key p
frames 2
show PauseCanvas
key enter
frames 2
show PauseCanvas
show Countdown' "${offline[@]}"
expect_rc 0 "Enter and the pause key"
expect_line '^\{"name":"MainMenuCanvas",.*"active":false' "Enter on the menu presses Play"
expect_line '^\{"name":"GameCanvas",.*"active":true' "the game runs after Enter"
expect_line '^\{"name":"PauseCanvas",.*"active":true' "the pause key pauses"
expect_line '^\{"name":"PauseCanvas",.*"active":false' "Enter on the pause screen presses Resume"
expect_line '^\{"name":"Countdown",.*"active":true' "Resume counts down before play goes on"

# The scripted player: arrow keys and Enter only, from the first run's tutorial on.
"$QV" --headless --autoplay --keys --games 6 --seed 2 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "6 games on keys"
games=$(field games) reached=$(field gamesToLevel5) played=$(field tutorialsPlayed)
[ "$games" = 6 ] || fail "the summary should count 6 games: $(cat "$OUT")"
[ "$((reached * 2))" -gt "$games" ] || fail "on keys alone most games should reach level 5: $(cat "$OUT")"
[ "$played" = 1 ] || fail "the tutorial should be played through on keys: $(cat "$OUT")"

"$QV" --keys >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "--keys without --autoplay"
expect_err '--keys goes with --autoplay' "--keys alone is refused"

finish
