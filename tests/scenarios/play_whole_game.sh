#!/usr/bin/env bash
# A whole game, played headless by the real binary: a player who finished the tutorial before
# presses Play, slides the walls, lets the ball get away; the game pays its diamonds and keeps the
# high score, and a second run of the game on the same data still has both.
# Usage: play_whole_game.sh /path/to/quorvane
set -euo pipefail
game=${1:?the quorvane binary}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "play_whole_game: $*" >&2; exit 1; }
# No screenshots here: without the off-screen video driver the run keeps the headless clock's speed.
run() { env -u SDL_VIDEODRIVER "$game" --headless --script - --data-dir "$data"; }
# The number after "KEY": in a JSON line of the runner's output.
field() { sed -n "s/.*\"$2\":\"\{0,1\}\([-0-9]*\).*/\1/p" <<<"$1" | head -n 1; }
line_of() { grep -m 1 "\"$2\"" <<<"$1" || true; }

first=$(run <<'SCRIPT'
seed 4
set playedBefore int 1
store coins
press PlayButton
seconds 4
drag 540 900 760 900 20
drag 540 900 540 1150 20
drag 760 900 320 700 30
seconds 150
scene
show GameOverCanvas
show EndScoreText
show CoinsGained
store coins
store highscore
SCRIPT
) || fail "the first run failed"

grep -q '{"key":"coins","absent":true}' <<<"$first" || fail "a fresh profile should hold no diamonds: $first"
grep -q '"name":"GameOverCanvas".*"active":true' <<<"$first" || fail "the game did not end: $first"
score=$(field "$(line_of "$first" EndScoreText)" text)
[ -n "$score" ] || fail "no final score shown: $first"
coins=$(field "$(grep '"key":"coins","int"' <<<"$first")" int)
best=$(field "$(grep '"key":"highscore"' <<<"$first")" int)
# The standard design and ball add nothing: the total is the score, a tenth of it is paid, at least one.
expected=$((score / 10)); [ "$expected" -ge 1 ] || expected=1
[ "$coins" = "$expected" ] || fail "score $score should pay $expected diamonds, the store holds $coins"
[ "$best" = "$score" ] || fail "the high score should be $score, the store holds $best"
[ "$score" -gt 0 ] || fail "the ball scored nothing"
grep -q "\"name\":\"CoinsGained\".*\"text\":\"+ $expected\"" <<<"$first" || fail "the result screen should show + $expected diamonds: $first"

second=$(run <<'SCRIPT'
frames 5
store coins
store highscore
show HighscoreText
SCRIPT
) || fail "the second run failed"

grep -q "{\"key\":\"coins\",\"int\":$coins}" <<<"$second" || fail "the second run lost the diamonds: $second"
grep -q "{\"key\":\"highscore\",\"int\":$score}" <<<"$second" || fail "the second run lost the high score: $second"
grep -q "\"name\":\"HighscoreText\".*\"text\":\"$score\"" <<<"$second" || fail "the menu should show the high score $score: $second"
echo "play_whole_game: score $score; diamonds paid and kept: $coins; high score kept: $best"
