#!/usr/bin/env bash
# The game killed with SIGKILL in the middle of a game, right after a purchase, loses nothing it
# committed: the restarted game has every diamond and item. The purchase is the first ball, bought
# in the diamond shop with the diamonds a first run left.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
data="$DATA/data"
offline=(--set time_server=http://127.0.0.1:9)

# The script comes through a pipe and stops short of its end: the game has been played for a
# while, has committed the purchase, and waits for the next line in the middle of the game.
play $'set coins int 500\nset playedBefore int 1\nframes 2' "${offline[@]}"
expect_rc 0 "give the player diamonds"

mkfifo "$DATA/script"
"$QV" --headless --script "$DATA/script" --data-dir "$data" "${offline[@]}" >"$OUT" 2>"$ERR" &
pid=$!
exec 3>"$DATA/script"
printf '%s\n' 'seed 5' 'frames 5' 'press ShopButton' 'seconds 1' 'press Content/BALL_1/BuyButton' 'frames 2' \
    'store coins' 'store BALL_1_owned' 'store BALL_active' 'press ExitButton' 'seconds 1' 'press PlayButton' \
    'frames 40' 'show GameCanvas' >&3
for _ in $(seq 1 2000); do
    grep -q '"name":"GameCanvas"' "$OUT" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
grep -q '"name":"GameCanvas".*"active":true' "$OUT" || fail "the game should be in play at the kill: $(cat "$OUT")"
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null; rc=$?
exec 3>&-
[ "$rc" -eq 137 ] || fail "the game should have died of SIGKILL, exit code $rc (stderr: $(tail -n 3 "$ERR"))"
coins=$(sed -n 's/^{"key":"coins","int":\([0-9]*\)}$/\1/p' "$OUT")
[ -n "$coins" ] && [ "$coins" -lt 500 ] || fail "the purchase was not shown before the kill: $(cat "$OUT")"
grep -q '^{"key":"BALL_1_owned","int":1}$' "$OUT" || fail "the ball was not bought before the kill: $(cat "$OUT")"
active=$(grep '"key":"BALL_active"' "$OUT")

printf 'store coins\nstore BALL_1_owned\nstore BALL_active\nstore highscore\n' |
    "$QV" --headless --script - --data-dir "$data" "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "the restarted game"
expect_line "^\\{\"key\":\"coins\",\"int\":$coins\\}\$" "the diamonds left after the purchase"
expect_line '^\{"key":"BALL_1_owned","int":1\}$' "the bought ball"
grep -qxF "$active" "$OUT" || fail "the chosen ball changed: $active before, $(grep BALL_active "$OUT") after"
# The game was still in play when it died: no game-over had paid out or set a high score.
expect_line '^\{"key":"highscore","absent":true\}$' "the kill came in the middle of the game"
finish
