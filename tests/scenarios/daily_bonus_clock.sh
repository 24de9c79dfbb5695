#!/usr/bin/env bash
# The real game against a local time server whose date changes between runs: the first run opens
# the daily bonus and takes its diamonds, a second run at the same date finds it locked, a run a
# day later finds it ready again.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless

start_time_server "Thu, 24 Dec 2026 10:00:00 GMT"
clock=(--set "time_server=http://127.0.0.1:$port/")

play $'await DailyBonusButton interactable\npress DailyBonusButton\nseconds 7\nshow DailyBonusCanvas\nshow DailyBonusEndDialog\npress NormalReward\nstore coins\nstore dailyBonus_lastTime\nstore dailyBonus_streak' "${clock[@]}"
expect_rc 0 "first run"
expect_line '^\{"name":"DailyBonusCanvas",.*"active":true' "the daily bonus opens"
expect_line '^\{"name":"DailyBonusEndDialog",.*"active":true' "its end dialog comes up"
expect_line '^\{"key":"coins","int":10\}$' "the normal reward pays day 1's diamonds"
expect_line '^\{"key":"dailyBonus_streak","int":1\}$' "the streak starts at day 1"
stamp="$(sed -nE 's/^\{"key":"dailyBonus_lastTime","string":"([0-9]+)"\}$/\1/p' "$OUT")"
# 2026-12-24 10:00:00 UTC is 639337032000000000 ticks; the stamp is the server's date plus the
# seconds the game ran before the reward was taken.
offset=$(( (${stamp:-0} - 639337032000000000) / 10000000 ))
{ [ -n "$stamp" ] && [ "$offset" -ge 0 ] && [ "$offset" -le 30 ]; } ||
    fail "dailyBonus_lastTime is the trusted time of the pick (got ${stamp:-none})"

play $'await DailyBonusButton/LockedImage active\nshow DailyBonusButton\nshow DailyBonusButton/LockedImage/TimeLeft' "${clock[@]}"
expect_rc 0 "second run at the same date"
expect_line '^\{"name":"DailyBonusButton",.*"interactable":false' "the button is locked"
expect_line '^\{"name":"TimeLeft",.*"text":"23:5[0-9]:[0-9]{2}"' "with the time left on it"

# As on CI: no session bus. The game says so in one line and goes on.
mkdir -p "$DATA/runtime"
printf 'await DailyBonusButton/LockedImage active\nscene\n' |
    env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$DATA/runtime" \
    "$QV" --headless --script - --data-dir "$DATA/data" "${clock[@]}" >"$OUT" 2>"$ERR"
rc=$?
expect_rc 0 "a run without a session bus"
expect_line '^\{"scene":"GameScene"\}$' "the game goes on without notifications"
[ "$(grep -c 'desktop notifications unavailable' "$ERR")" -eq 1 ] ||
    fail "one line says the desktop notifications are unavailable (got: $(cat "$ERR"))"

echo "Fri, 25 Dec 2026 10:00:30 GMT" >"$DATA/date"
play $'await DailyBonusButton interactable\nshow DailyBonusButton/LockedImage' "${clock[@]}"
expect_rc 0 "a run a day later"
expect_line '^\{"name":"LockedImage",.*"active":false' "the daily bonus is ready again"

finish
