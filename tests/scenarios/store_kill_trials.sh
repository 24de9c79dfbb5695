#!/usr/bin/env bash
# Every purchase and reward is one thing on disk. For each of them the real game is killed at
# each of the store's disk syncs in turn, and at writes spread over the run (every write with
# QV_KILL_TRIALS=all), through the store's faulting file layer; a write that fails with "disk
# full" is tried as well. The restarted game must show exactly the state before the unit or the
# state after it: never charged and not delivered, never paid twice, never half a claim.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless

start_time_server "Thu, 24 Dec 2026 10:00:00 GMT"
online=(--set "time_server=http://127.0.0.1:$port/")
offline=(--set time_server=http://127.0.0.1:9)  # no clock: a game plays the same in every run
clock=("${offline[@]}")
writes_per_unit=4  # kill points among the writes, spread evenly, unless QV_KILL_TRIALS=all (the
# suite also runs under the sanitizers on two cores: every sync, a sample of the writes)

trials=0 mid=0 held_before=0 held_after=0

run_in() {  # run_in FOLDER SCRIPT [ENV...]: one run of the game on FOLDER; sets $rc
    local folder="$1" script="$2"
    shift 2
    # Braces keep the shell's own "Killed" line out of the log.
    { printf '%s\n' "$script" | env "$@" "$QV" --headless --script - --data-dir "$folder" "${clock[@]}" \
        >"$OUT" 2>"$ERR"; } 2>/dev/null
    rc=$?
}

# The unit's keys as the restarted game reads them; a time stamp reads "T" when set, since the
# trusted time of a run moves with the frames its request took.
state_of() {  # state_of FOLDER KEYS...
    local folder="$1" script=""
    shift
    for key in "$@"; do script+="store $key"$'\n'; done
    run_in "$folder" "$script"
    [ "$rc" -eq 0 ] || { echo "restart failed: $(tail -n 2 "$ERR")"; return; }
    sed -E 's/"string":"[1-9][0-9]*"/"string":"T"/' "$OUT" | tr '\n' ' '
}

# trial NAME FOLDER SCRIPT FAULT KEYS...: one faulted run from a copy of FOLDER, then its state.
trial() {
    local name="$1" base="$2" script="$3" fault="$4"
    shift 4
    rm -rf "$DATA/t" && cp -a "$base" "$DATA/t"
    run_in "$DATA/t" "$script" "QV_STORE_FAULTS=$fault"
    local died="$rc"
    local got
    got="$(state_of "$DATA/t" "$@")"
    trials=$((trials + 1))
    [ "$died" -eq 137 ] && mid=$((mid + 1))
    if [ "$got" = "$before" ]; then
        held_before=$((held_before + 1))
    elif [ "$got" = "$after" ] || { [ -n "$judge" ] && "$judge" "$got"; }; then
        held_after=$((held_after + 1))
    else
        fail "$name, $fault (exit $died): neither before nor after
    before: $before
    after:  $after
    got:    $got"
    fi
}

# unit NAME SETUP SCRIPT KEYS...: the unit's whole walk. `between` may name one more state the
# player can see in the middle (the wheel's prize pending, shown again at the next opening).
unit() {
    local name="$1" setup="$2" script="$3"
    shift 3
    rm -rf "$DATA/base" "$DATA/ref"
    run_in "$DATA/base" "$setup"
    [ "$rc" -eq 0 ] || { fail "$name: setting up: $(tail -n 2 "$ERR")"; return; }
    cp -a "$DATA/base" "$DATA/ref"
    run_in "$DATA/ref" "$script" QV_STORE_FAULTS=count
    [ "$rc" -eq 0 ] || { fail "$name: the unit without faults: $(tail -n 2 "$ERR")"; return; }
    local counts writes syncs
    counts="$(grep -o 'store faults: [0-9]* writes, [0-9]* syncs' "$ERR")"
    writes="$(sed -E 's/.* ([0-9]+) writes.*/\1/' <<<"$counts")"
    syncs="$(sed -E 's/.* ([0-9]+) syncs/\1/' <<<"$counts")"
    [ -n "$writes" ] && [ -n "$syncs" ] || { fail "$name: no fault counts: $(cat "$ERR")"; return; }
    rm -rf "$DATA/t" && cp -a "$DATA/base" "$DATA/t"  # a restart writes too: never on the trials' start
    before="$(state_of "$DATA/t" "$@")"
    after="$(state_of "$DATA/ref" "$@")"
    [ "$before" != "$after" ] || { fail "$name: the unit changed nothing: $after"; return; }
    local n
    for n in $(seq 1 "$syncs"); do trial "$name" "$DATA/base" "$script" "kill-at-sync:$n" "$@"; done
    local step=1
    [ "${QV_KILL_TRIALS:-}" = all ] || step=$(((writes + writes_per_unit - 1) / writes_per_unit))
    for n in $(seq 1 "$step" "$writes"); do trial "$name" "$DATA/base" "$script" "kill-at-write:$n" "$@"; done
    trial "$name" "$DATA/base" "$script" "full-at-write:$(((writes + 1) / 2))" "$@"
    echo "$name: $syncs syncs, $writes writes" >&2
    judge=""
}
judge=""

int_of() { sed -nE "s/.*\"$1\",\"int\":([0-9]+).*/\1/p" <<<"$2"; }

rich=$'set coins int 5000\nset playedBefore int 1\nframes 2'

unit "a ball" "$rich" $'press ShopButton\nseconds 1\npress Content/BALL_1/BuyButton\nframes 2' \
    coins BALL_1_owned BALL_active

unit "an extra life" "$rich" $'press ShopButton\nseconds 1\npress Content/ShopItemExtraLife/BuyButton\nframes 2' \
    coins EXTRA_LIFE_amount

unit "another ball put on" $'set coins int 5000\nset playedBefore int 1\nset BALL_1_owned int 1\nset BALL_2_owned int 1\nset BALL_active int 1\nframes 2' \
    $'press ShopButton\nseconds 1\npress Content/BALL_2/OwnState\nframes 2' BALL_active

clock=("${online[@]}")
unit "the daily bonus" "$rich" \
    $'await DailyBonusButton interactable\npress DailyBonusButton\nseconds 7\npress NormalReward\nframes 2' \
    coins dailyBonus_streak dailyBonus_lastTime

unit "the daily bonus doubled" "$rich" \
    $'await DailyBonusButton interactable\npress DailyBonusButton\nseconds 7\npress DoubleReward\nframes 2' \
    coins dailyBonus_streak dailyBonus_lastTime

# The wheel's opening stamps it, the spin keeps the prize as pending, the payout clears it: a
# restart between the last two shows the prize pending, paid at the next opening. The prize
# drawn moves with the frame the clock arrives in, so any prize will do, but only one of the
# two: the diamonds as before with a prize pending, or more diamonds and nothing pending.
wheel_held() {
    local coins price start
    coins="$(int_of coins "$1")" price="$(int_of wheel_lastPrice "$1")" start="$(int_of coins "$before")"
    [ -n "$coins" ] || return 1
    { [ "$coins" -eq "$start" ] && [ "${price:-0}" -gt 0 ]; } || { [ "$coins" -gt "$start" ] && [ "${price:-0}" -eq 0 ]; }
}
judge=wheel_held
unit "the wheel" "$rich" $'seed 5\nawait WheelButton interactable\npress WheelButton\npress SpinButton\nseconds 20\nframes 2' \
    coins wheel_lastPrice

unit "the free diamonds" "$rich" \
    $'press ShopButton\nseconds 1\nawait ShopItemWatchAd/WatchAdButton interactable\npress ShopItemWatchAd/WatchAdButton\nframes 2' \
    coins shopAd_lastTime

clock=("${offline[@]}")
unit "a challenge claim" $'set coins int 5000\nset playedBefore int 1\nset challenge_progress_hit_bars_all int 1000000\nframes 2' \
    $'press ChallengeButton\nseconds 1\npress Challenge_hit_bars_all/ClaimButton\nframes 2' \
    coins challenge_level_hit_bars_all challenge_rewardClaimed_hit_bars_all_0 challenge_rewardClaimed_hit_bars_all_1

unit "the end of a game" "$rich" $'seed 3\npress PlayButton\nseconds 60\nshow GameOverCanvas' \
    coins highscore gameCount_skip challenge_progress_hit_bars_all

echo "kill trials: $trials runs, $mid killed, restarts held the state before $held_before times, after $held_after times" >&2
finish
