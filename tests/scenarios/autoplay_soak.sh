#!/usr/bin/env bash
# The bot plays: a few hundred quick games back to back must finish cleanly (under the sanitizers
# in their build), the same seed must give the same summary, and at full skill the bot must reach
# level 5 in most games. No network: the time server is a closed port.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$OUT"; }

"$QV" --headless --autoplay --games 300 --seed 7 --skill 5 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "300 quick bot games"
[ "$(field games)" = 300 ] || fail "the summary should count 300 games: $(cat "$OUT")"
expect_err 'games/s' "the run reports its speed"
! grep -Eq 'runtime error|Sanitizer' "$ERR" || fail "a sanitizer spoke: $(head -n 20 "$ERR")"

"$QV" --headless --autoplay --games 12 --seed 3 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "12 bot games at full skill"
first=$(cat "$OUT")
games=$(field games) reached=$(field gamesToLevel5)
[ "$games" = 12 ] || fail "the summary should count 12 games: $first"
[ "$((reached * 2))" -gt "$games" ] || fail "the bot should reach level 5 in most games: $first"
"$QV" --headless --autoplay --games 12 --seed 3 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
[ "$(cat "$OUT")" = "$first" ] || fail "the same seed gave another summary: $first then $(cat "$OUT")"

"$QV" --headless --autoplay --data-dir "$DATA/kept" --games 2 --seed 1 --skill 20 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "bot games on a given data folder"
[ -s "$DATA/kept/player.db" ] || fail "the given data folder should keep the player's data"

"$QV" --headless --autoplay "${offline[@]}" </dev/null >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "headless autoplay without --games"
expect_err 'needs --games N' "the message says what is missing"

finish
