#!/usr/bin/env bash
# The bot soaks the game: a few hundred quick games back to back must finish cleanly (under the
# sanitizers in their build). No network: the time server is a closed port.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$OUT"; }

# The slowest finger: short games, so that a few hundred fit in seconds even under the sanitizers.
"$QV" --headless --autoplay --games 200 --seed 7 --skill 1 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "200 quick bot games"
[ "$(field games)" = 200 ] || fail "the summary should count 200 games: $(cat "$OUT")"
expect_err 'games/s' "the run reports its speed"
! grep -Eq 'runtime error|Sanitizer' "$ERR" || fail "a sanitizer spoke: $(head -n 20 "$ERR")"

"$QV" --headless --autoplay --data-dir "$DATA/kept" --games 2 --seed 1 --skill 20 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "bot games on a given data folder"
[ -s "$DATA/kept/player.db" ] || fail "the given data folder should keep the player's data"

"$QV" --headless --autoplay "${offline[@]}" </dev/null >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "headless autoplay without --games"
expect_err 'needs --games N' "the message says what is missing"

finish
