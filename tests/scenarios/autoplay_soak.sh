#!/usr/bin/env bash
# The bot soaks the game: a few hundred quick games back to back must finish cleanly (under the
# sanitizers in their build). No network: the time server is a closed port.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" "$OUT"; }

# A bot that loses on purpose: the shortest games, each through the revive, the game-over screen
# and Replay. 300 of them take seconds; the unoptimised sanitizer build plays 200, about 0.45 s
# each.
games=300
[ "${QV_SANITIZED:-0}" = 1 ] && games=200
"$QV" --headless --autoplay --games "$games" --seed 7 --skill 0 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "$games quick bot games"
[ "$(field games)" = "$games" ] || fail "the summary should count $games games: $(cat "$OUT")"
expect_err 'games/s' "the run reports its speed"
! grep -Eq 'runtime error|Sanitizer' "$ERR" || fail "a sanitizer spoke: $(head -n 20 "$ERR")"

"$QV" --headless --autoplay --data-dir "$DATA/kept" --games 2 --seed 1 --skill 0 "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "bot games on a given data folder"
[ -s "$DATA/kept/player.db" ] || fail "the given data folder should keep the player's data"

"$QV" --headless --autoplay "${offline[@]}" </dev/null >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "headless autoplay without --games"
expect_err 'needs --games N' "the message says what is missing"

finish
