#!/usr/bin/env bash
# The real game, headless: a new player's first Play shows the tutorial and is played through with
# drags (no skip) into the first game; a lost game offers the revive, and pressed it revives;
# the challenge button opens the challenge screen with each panel's progress and goal.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless: no drawing at all

# The tutorial on a fresh profile. The practice ball's flights are fixed (it aims at the four
# spots at a fixed speed), so the slides can be timed: each wall is slid under the ball before
# it arrives, and a slide that would pull a wall from under the ball waits for that ball's hit.
# A ball that gets away shows the failed picture for 1.5 s, so the practice looks at it before and
# after every slide and every fifth of a second of each wait: no gap is long enough to miss it.
watch() {  # watch SECONDS: wait, looking at the failed picture every fifth of a second
    local fifths
    fifths=$(awk -v s="$1" 'BEGIN { printf "%d", s * 5 + 0.5 }')
    for _ in $(seq 1 "$fifths"); do printf 'seconds 0.2\nshow FailedImage\n'; done
}
practice="show FailedImage
drag 180 960 900 960 40
show FailedImage
drag 540 100 540 1900 60
show FailedImage
$(watch 1.2)
drag 900 960 180 960 40
show FailedImage
$(watch 2.6)
drag 540 1900 540 100 60
show FailedImage
$(watch 3)"
play "seed 5
frames 10
press PlayButton
frames 30
show TutorialCanvas
show FingerImage
show VerticalImage
drag 540 500 540 1400 30
drag 540 1400 540 500 30
seconds 1.2
show HorizontalImage
drag 90 960 990 960 30
drag 990 960 90 960 30
seconds 1.2
show DoneImage
seconds 5.4
$practice
seconds 10.5
show TutorialCanvas
tag gameCanvas
store playedBefore"
expect_rc 0 "the tutorial run"
expect_line '^\{"name":"TutorialCanvas",.*"active":true' "Play on a fresh profile shows the tutorial"
expect_line '^\{"name":"FingerImage",.*"active":true.*"sprite":"finger"' "with the animated finger"
expect_line '^\{"name":"VerticalImage",.*"active":true' "the up-and-down step comes first"
expect_line '^\{"name":"HorizontalImage",.*"active":true' "up and down drags pass to the sideways step"
expect_line '^\{"name":"DoneImage",.*"active":true' "sideways drags pass the first stage"
looks=$(grep -c '^{"name":"FailedImage",' "$OUT")
[ "$looks" -ge 30 ] || fail "the practice looked at the failed picture only $looks times"
! grep -q '^{"name":"FailedImage",.*"active":true' "$OUT" || fail "the practice ball got away: $(grep -m1 '"FailedImage".*"active":true' "$OUT")"
expect_line '^\{"name":"TutorialCanvas",.*"active":false' "the tutorial is over"
expect_line '^\{"name":"GameCanvas",.*"active":true' "the first game runs"
expect_line '^\{"key":"playedBefore","int":1\}$' "the player is marked as having played"

# A lost game offers the revive, once. With an extra life owned its button spends one; with none
# the other button stands in for the ad and costs nothing. Pressed, the offer goes, a 3-second
# countdown holds the ball, then the same game plays on with its score kept; the next loss ends
# the game with no second offer. The stock is set in one run and read at the next run's start,
# as after a visit to the shop.
revive() {  # revive OWNED BUTTON LEFT
    local owned="$1" button="$2" left="$3" looks="" at balls scores
    # The seed's game on a new profile, left to itself, is lost at the same moment every time:
    # find it first, then play the same frames on the same new profile up to there.
    own() {
        rm -rf "$DATA/data"
        play $'set playedBefore int 1\nset EXTRA_LIFE_amount int '"$owned"
        expect_rc 0 "owning $owned extra lives"
    }
    own
    for _ in $(seq 1 80); do looks+=$'seconds 0.5\ntag extraLifeCanvas\n'; done
    play "seed 4
frames 5
press PlayButton
$looks"
    at=$(grep -n '^{"name":"ExtraLifeCanvas",.*"active":true' "$OUT" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || { fail "$button: no revive offer within 40 s"; return; }
    local until="" after=""
    for _ in $(seq 1 "$at"); do until+=$'seconds 0.5\n'; done
    for _ in $(seq 1 80); do after+=$'seconds 0.5\nshow GameOverCanvas\n'; done
    own
    play "seed 4
frames 5
press PlayButton
${until}tag extraLifeCanvas
tag extraLifeButton
tag extraLifeButtonAd
tag score
press $button
frames 2
tag extraLifeCanvas
show CountdownCanvas
tag ball
seconds 1
tag ball
store EXTRA_LIFE_amount
seconds 2.5
show CountdownCanvas
tag gameCanvas
tag score
tag ball
frames 6
tag ball
$after
tag extraLifeCanvas
store EXTRA_LIFE_amount"
    expect_rc 0 "the revived game ($button)"
    local offer=$'^\\{"name":"ExtraLifeCanvas","tag":"extraLifeCanvas","active":true'
    [ "$(grep -Ec "$offer" "$OUT")" -eq 1 ] || fail "$button: the revive offer is shown once: $(grep -c ExtraLifeCanvas "$OUT") lines"
    expect_line "^\\{\"name\":\"$button\",.*\"active\":true" "$button: the offer shows this button"
    local other=ExtraLifeButtonAd
    [ "$button" = ExtraLifeButtonAd ] && other=ExtraLifeButton
    expect_line "^\\{\"name\":\"$other\",.*\"active\":false" "$button: and not $other"
    [ "$(grep -Ec '^\{"name":"ExtraLifeCanvas",.*"active":false' "$OUT")" -eq 2 ] ||
        fail "$button: the press takes the offer away and none comes at the second loss"
    [ "$(grep -Ec '^\{"name":"CountdownCanvas",.*"active":true' "$OUT")" -eq 1 ] ||
        fail "$button: the countdown runs after the press and is over 3.5 s later"
    mapfile -t balls < <(grep -E '^\{"name":"Ball","tag":"ball",' "$OUT" | grep -Eo '"position":\[[^]]*\]')
    if [ "${#balls[@]}" -eq 4 ]; then
        [ "${balls[0]}" = "${balls[1]}" ] || fail "$button: the ball moved during the countdown: ${balls[0]} then ${balls[1]}"
        [ "${balls[2]}" != "${balls[3]}" ] || fail "$button: the revived ball does not fly: ${balls[2]}"
    else
        fail "$button: expected four looks at the ball, got ${#balls[@]}"
    fi
    mapfile -t scores < <(grep -E '^\{"name":"ScoreText","tag":"score"' "$OUT" | grep -Eo '"text":"[^"]*"')
    [ "${#scores[@]}" -eq 2 ] && [ "${scores[0]}" = "${scores[1]}" ] && [ "${scores[0]}" != '"text":"0"' ] ||
        fail "$button: the revived game keeps its score: ${scores[*]}"
    expect_line '^\{"name":"GameCanvas","tag":"gameCanvas","active":true' "$button: the game plays on"
    expect_line '^\{"name":"GameOverCanvas",.*"active":true' "$button: the next loss ends the game"
    [ "$(grep -Ec '^\{"key":"EXTRA_LIFE_amount","int":'"$left"'\}$' "$OUT")" -eq 2 ] ||
        fail "$button: $left extra lives left after the revive and at game over: $(grep EXTRA_LIFE "$OUT")"
}
revive 1 ExtraLifeButton 0
revive 0 ExtraLifeButtonAd 0
revive 2 ExtraLifeButton 1

# The challenge screen from the menu's challenge button.
play $'seed 2\nset challenge_progress_hit_bars_all int 37\nframes 5\npress ChallengeButton\nframes 5\nscene\ntag challengeProgressText\ntag challengeGoalText\nshow Challenge_eye/ProgressTrack/ProgressText\nshow Challenge_eye/ChallengeGoalText'
expect_rc 0 "the challenge screen"
expect_line '^\{"scene":"ChallengeScene"\}$' "the challenge button opens the challenge screen"
expect_line '^\{"name":"ProgressText","tag":"challengeProgressText",.*"text":"10 / 10"' "the first panel shows its goal reached"
expect_line '^\{"name":"ChallengeGoalText","tag":"challengeGoalText",.*"text":"x 10"' "and its goal"
expect_line '^\{"name":"ProgressText",.*"text":"0 / 10"' "the watcher, never used, is at nothing"

finish
