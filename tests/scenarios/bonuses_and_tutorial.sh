#!/usr/bin/env bash
# The real game, headless: a new player's first Play shows the tutorial and is played through with
# drags (no skip) into the first game; a lost game with an extra life owned offers the revive;
# the challenge button opens the challenge screen with each panel's progress and goal.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless: no drawing at all

# The tutorial on a fresh profile. The practice ball's flights are fixed (it aims at the four
# spots at a fixed speed), so the slides can be timed: each wall is slid under the ball before
# it arrives, and a slide that would pull a wall from under the ball waits for that ball's hit.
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
drag 180 960 900 960 40
drag 540 150 540 1750 60
seconds 1.2
drag 900 960 180 960 40
seconds 2.6
drag 540 1750 540 150 60
seconds 3
show FailedImage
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
expect_line '^\{"name":"FailedImage",.*"active":false' "the practice ball never got away"
expect_line '^\{"name":"TutorialCanvas",.*"active":false' "the tutorial is over"
expect_line '^\{"name":"GameCanvas",.*"active":true' "the first game runs"
expect_line '^\{"key":"playedBefore","int":1\}$' "the player is marked as having played"

# A lost game with one extra life owned: the revive offer comes up, with the owned-life button.
# The stock is bought in one run and read at the next run's start, as after a visit to the shop.
play $'set playedBefore int 1\nset EXTRA_LIFE_amount int 1'
expect_rc 0 "owning an extra life"
script=$'seed 4\nframes 5\npress PlayButton'
for _ in $(seq 1 40); do script+=$'\nseconds 1\ntag extraLifeCanvas\ntag extraLifeButton'; done
play "$script"
expect_rc 0 "the lost game"
expect_line '^\{"name":"ExtraLifeCanvas","tag":"extraLifeCanvas","active":true' "the revive offer is shown"
expect_line '^\{"name":"ExtraLifeButton","tag":"extraLifeButton","active":true' "with the owned extra life's button"

# The challenge screen from the menu's challenge button.
play $'seed 2\nset challenge_progress_hit_bars_all int 37\nframes 5\npress ChallengeButton\nframes 5\nscene\ntag challengeProgressText\ntag challengeGoalText\nshow Challenge_eye/ProgressTrack/ProgressText\nshow Challenge_eye/ChallengeGoalText'
expect_rc 0 "the challenge screen"
expect_line '^\{"scene":"ChallengeScene"\}$' "the challenge button opens the challenge screen"
expect_line '^\{"name":"ProgressText","tag":"challengeProgressText",.*"text":"10 / 10"' "the first panel shows its goal reached"
expect_line '^\{"name":"ChallengeGoalText","tag":"challengeGoalText",.*"text":"x 10"' "and its goal"
expect_line '^\{"name":"ProgressText",.*"text":"0 / 10"' "the watcher, never used, is at nothing"

finish
