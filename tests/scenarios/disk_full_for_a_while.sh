#!/usr/bin/env bash
# The disk full for a while under the real game: a ball bought while every write fails is kept in
# play and the screen says progress cannot be saved; once the disk has room, the next game's end
# writes everything, the line goes, and the next start has the ball, the diamonds and the score.
# Killed while the disk is still full, the next start shows the state before the purchase: one
# the player saw, never the diamonds gone without the ball.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER
offline=(--set time_server=http://127.0.0.1:9)
full="$DATA/full"  # writes fail while this file exists

play $'set coins int 5000\nset playedBefore int 1\nframes 2' "${offline[@]}"
expect_rc 0 "give the player diamonds"
cp -a "$DATA/data" "$DATA/start"

# start_game: the game on a script fed line by line through a FIFO (say LINES...), so the test
# can fill and free the disk between them.
start_game() {
    rm -f "$DATA/script" && mkfifo "$DATA/script"
    QV_STORE_FAULTS="full-while:$full" "$QV" --headless --script "$DATA/script" --data-dir "$DATA/data" \
        "${offline[@]}" >"$OUT" 2>"$ERR" &
    pid=$!
    exec 3>"$DATA/script"
}
# say MARK LINES...: sends the lines, then waits until the game has printed the object MARK.
say() {
    local mark="$1"
    shift
    printf '%s\n' "$@" "show $mark" >&3
    for _ in $(seq 1 3000); do
        [ "$(grep -c "\"name\":\"$mark\"" "$OUT")" -ge "${seen:-1}" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    seen=$((${seen:-1} + 1))
}
warning() { grep '"name":"SaveWarning"' "$OUT" | tail -n 1; }
warning_text() { grep '"name":"SaveWarningText"' "$OUT" | tail -n 1; }

start_game
seen=1
say SaveWarning 'seed 5' 'frames 5' 'press ShopButton' 'seconds 1'
[[ "$(warning)" == *'"active":false'* ]] || fail "no line while the disk has room: $(warning)"
touch "$full"
say SaveWarning 'press Content/BALL_1/BuyButton' 'frames 2' 'store coins' 'store BALL_1_owned' 'show SaveWarningText'
[[ "$(warning)" == *'"active":true'* ]] || fail "the line shows while the disk is full: $(warning)"
grep -q '"name":"SaveWarningText".*"text":"Progress cannot be saved: disk full"' "$OUT" ||
    fail "the line says why: $(warning_text)"
grep -q '^{"key":"BALL_1_owned","int":1}$' "$OUT" || fail "the ball is the player's in play: $(cat "$OUT")"
bought="$(sed -n 's/^{"key":"coins","int":\([0-9]*\)}$/\1/p' "$OUT" | tail -n 1)"
[ -n "$bought" ] && [ "$bought" -lt 5000 ] || fail "the ball was paid for in play: $(cat "$OUT")"
rm -f "$full"
say SaveWarning 'press ExitButton' 'seconds 1' 'press PlayButton' 'seconds 60' 'show GameOverCanvas' 'frames 2'
[[ "$(warning)" == *'"active":false'* ]] || fail "the line goes once the game's end was saved: $(warning)"
grep -q '"name":"GameOverCanvas".*"active":true' "$OUT" || fail "a game was played: $(cat "$OUT")"
exec 3>&-
wait "$pid"; rc=$?
expect_rc 0 "the game with a disk full for a while"
[ "$(grep -c 'could not be saved' "$ERR")" -eq 1 ] || fail "one line on standard error for the spell: $(cat "$ERR")"

printf 'store coins\nstore BALL_1_owned\nstore highscore\n' |
    "$QV" --headless --script - --data-dir "$DATA/data" "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "the next start"
expect_line '^\{"key":"BALL_1_owned","int":1\}$' "the ball bought while the disk was full"
coins="$(sed -n 's/^{"key":"coins","int":\([0-9]*\)}$/\1/p' "$OUT")"
[ -n "$coins" ] && [ "$coins" -gt "$bought" ] || fail "the diamonds after the purchase and the game's payout: $(cat "$OUT")"
expect_line '^\{"key":"highscore","int":[1-9][0-9]*\}$' "the game's score"

# Killed while the disk is still full: the state before the purchase, whole.
rm -rf "$DATA/data" && cp -a "$DATA/start" "$DATA/data"
start_game
seen=1
say SaveWarning 'frames 5' 'press ShopButton' 'seconds 1'
touch "$full"
say SaveWarning 'press Content/BALL_1/BuyButton' 'frames 2'
[[ "$(warning)" == *'"active":true'* ]] || fail "the line shows while the disk is full: $(warning)"
kill -KILL "$pid"
{ wait "$pid"; } 2>/dev/null
exec 3>&-
rm -f "$full"
printf 'store coins\nstore BALL_1_owned\n' |
    "$QV" --headless --script - --data-dir "$DATA/data" "${offline[@]}" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "the start after the kill"
expect_line '^\{"key":"coins","int":5000\}$' "the diamonds before the purchase"
expect_line '^\{"key":"BALL_1_owned","absent":true\}$' "and no ball: the purchase never reached the disk"
finish
