#!/usr/bin/env bash
# The results panel after a real game, played headless by the real binary and lost as a player
# loses it (no direct calls into the game): the score counts up from 0 through the numbers in
# between to the game's score, and "NEW BEST" shows only once the count has passed the best the
# player had before, or never when the game did not beat it.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER # pure headless: no drawing at all

# results_after OLD_BEST: the seed's game on a new profile whose best is OLD_BEST, the panel's
# score and its best line looked at every tenth of a second until well after the count.
results_after() {
    rm -rf "$DATA/data"
    play $'set playedBefore int 1\nset highscore int '"$1"
    expect_rc 0 "a best of $1"
    local looks=""
    for _ in $(seq 1 450); do looks+=$'seconds 0.1\nshow EndScoreText\nshow NewBestText\n'; done
    play "seed 4
frames 5
press PlayButton
$looks"
    expect_rc 0 "the lost game (best $1)"
    # One line per look: shown, score, best line shown, its text.
    grep -E '^\{"name":"(EndScoreText|NewBestText)"' "$OUT" |
        sed -E 's/.*"active":([a-z]*).*"text":"([^"]*)".*/\1 \2/' | paste -d' ' - - >"$DATA/looks"
}

# The count as the panel showed it: the distinct scores, in order, while the panel was shown.
counted() { awk '$1 == "true" { print $2 }' "$DATA/looks" | uniq; }

results_after 3
mapfile -t scores < <(counted)
final="${scores[${#scores[@]}-1]:-0}"
[ "$final" -gt 3 ] || fail "the seed's game should beat a best of 3, scored $final"
[ "${scores[0]:-}" = 0 ] || fail "the count starts at 0: ${scores[*]}"
[ "${#scores[@]}" -ge 5 ] || fail "the count runs through the numbers in between: ${scores[*]}"
previous=-1
for s in "${scores[@]}"; do
    [ "$s" -gt "$previous" ] || fail "the count only rises: ${scores[*]}"
    previous=$s
done
# While the count is at the old best or below, no best line; once past it, "NEW BEST: final".
early=$(awk '$1 == "true" && $2 <= 3 && $3 == "true"' "$DATA/looks" | head -n 1)
[ -z "$early" ] || fail "NEW BEST showed before the count passed the old best: $early"
late=$(awk -v f="$final" '$1 == "true" && $2 > 3 && $2 < f && $3 == "true" && $5 == "BEST:" && $6 == f' "$DATA/looks" | head -n 1)
[ -n "$late" ] || fail "NEW BEST: $final did not show while the count ran on past 3: $(tail -n 3 "$DATA/looks")"
expect_line "^\\{\"name\":\"NewBestText\",.*\"active\":true.*\"text\":\"NEW BEST: $final\"" "the line names the new best"

# A best the game does not reach: the count runs all the same, and no best line ever.
results_after 100000
mapfile -t scores < <(counted)
[ "${scores[${#scores[@]}-1]:-0}" = "$final" ] || fail "the same game scores the same: ${scores[*]}"
[ "${#scores[@]}" -ge 5 ] || fail "the count runs through the numbers in between: ${scores[*]}"
! grep -q '^{"name":"NewBestText",.*"active":true' "$OUT" || fail "NEW BEST showed for a game below the best"

finish
