#!/usr/bin/env bash
# The bot plays well and the same way every time: at full skill it reaches level 5 in most games,
# and the same seed gives the same summary. No network: the time server is a closed port.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$OUT"; }

"$QV" --headless --autoplay --games 3 --seed 3 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "3 bot games at full skill"
games=$(field games) reached=$(field gamesToLevel5)
[ "$games" = 3 ] || fail "the summary should count 3 games: $(cat "$OUT")"
[ "$((reached * 2))" -gt "$games" ] || fail "the bot should reach level 5 in most games: $(cat "$OUT")"

"$QV" --headless --autoplay --games 3 --seed 4 --skill 10 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
first=$(cat "$OUT")
"$QV" --headless --autoplay --games 3 --seed 4 --skill 10 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
[ -n "$first" ] && [ "$(cat "$OUT")" = "$first" ] || fail "the same seed gave another summary: $first then $(cat "$OUT")"

finish
