#!/usr/bin/env bash
# The game killed with SIGKILL in the middle of a game, right after a purchase, loses nothing it
# committed: the restarted game has every diamond and item. The purchase goes through the store the
# way the shop writes one (the diamonds' new total, the item owned and chosen).
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
data="$DATA/data"
offline=(--set time_server=http://127.0.0.1:9)

# The script comes through a pipe and stops short of its end: the game has been played for a
# while, has committed the purchase, and waits for the next line in the middle of the game.
mkfifo "$DATA/script"
"$QV" --headless --script "$DATA/script" --data-dir "$data" "${offline[@]}" >"$OUT" 2>"$ERR" &
pid=$!
exec 3>"$DATA/script"
printf '%s\n' 'seed 5' 'set playedBefore int 1' 'set coins int 500' 'press PlayButton' 'frames 40' \
    'set coins int 350' 'set BALL_1_owned int 1' 'set BALL_active int 1' 'store coins' 'store BALL_1_owned' \
    'show GameCanvas' >&3
for _ in $(seq 1 2000); do
    grep -q '"name":"GameCanvas"' "$OUT" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
grep -q '"name":"GameCanvas".*"active":true' "$OUT" || fail "the game should be in play at the kill: $(cat "$OUT")"
kill -KILL "$pid" 2>/dev/null
wait "$pid"; rc=$?
exec 3>&-
[ "$rc" -eq 137 ] || fail "the game should have died of SIGKILL, exit code $rc (stderr: $(tail -n 3 "$ERR"))"
grep -q '{"key":"coins","int":350}' "$OUT" || fail "the purchase was not shown before the kill: $(cat "$OUT")"

printf 'store coins\nstore BALL_1_owned\nstore BALL_active\nstore highscore\n' |
    "$QV" --headless --script - --data-dir "$data" "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "the restarted game"
expect_line '^\{"key":"coins","int":350\}$' "the diamonds left after the purchase"
expect_line '^\{"key":"BALL_1_owned","int":1\}$' "the bought ball"
expect_line '^\{"key":"BALL_active","int":1\}$' "the chosen ball"
# The game was still in play when it died: no game-over had paid out or set a high score.
expect_line '^\{"key":"highscore","absent":true\}$' "the kill came in the middle of the game"
finish
