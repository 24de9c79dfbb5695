#!/usr/bin/env bash
# The shops with the real binary: a player with diamonds buys the first ball, then the balls up to
# the seventh and every design, plays a game whose payout carries both bonuses, and finds the
# purchases on the next start.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER  # pure headless: no drawing at all

num() { sed -n "s/.*\"$2\":\"\{0,1\}+\{0,1\} \{0,1\}\([-0-9]*\).*/\1/p" <<<"$(grep -m 1 "\"$1\"" "$OUT")"; }

play $'set coins int 20000\nset playedBefore int 1\nframes 2'
expect_rc 0 "give the player diamonds"

play "seed 7
frames 5
press ShopButton
seconds 1
show Content/BALL_1/BuyButton
press Content/BALL_1/BuyButton
frames 2
store coins
store BALL_1_owned
store BALL_active
show Content/BALL_2/BuyButton
press Content/BALL_2/BuyButton
press Content/BALL_3/BuyButton
press Content/BALL_4/BuyButton
press Content/BALL_5/BuyButton
press Content/BALL_6/BuyButton
press Content/BALL_7/BuyButton
frames 2
store BALL_active
press ExitButton
seconds 1
press BackgroundButton
seconds 1.5
show ArrowRight
show ArrowLeft
show BuyButton
press BuyButton
frames 2
store coins
store BACKGROUND_1_owned
store BACKGROUND_active
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
press ArrowRight
press BuyButton
frames 2
store BACKGROUND_active
show ArrowRight
store coins
press ExitButton
seconds 1
press PlayButton
seconds 4
drag 540 900 760 900 20
drag 540 900 540 1150 20
seconds 150
show GameOverCanvas
show EndScoreText
show ScoreTextBall
show ScoreTextBackground
show CoinsGained
store coins"
expect_rc 0 "shop, design shop and a game"
expect_line '^\{"key":"coins","int":19900\}$' "ball 1 costs 100 of the 20000 diamonds"
expect_line '^\{"key":"BALL_1_owned","int":1\}$' "ball 1 is owned"
expect_line '^\{"key":"BALL_active","int":1\}$' "ball 1 is the chosen ball"
expect_line '^\{"name":"BuyButton",.*"active":true.*"interactable":true' "ball 2 can be bought now"
expect_line '^\{"name":"ArrowRight",.*"active":true' "the design shop shows the right arrow on design 1"
expect_line '^\{"name":"ArrowLeft",.*"active":false' "and no left arrow"
expect_line '^\{"name":"ArrowRight",.*"active":false' "the last design shows no right arrow"
expect_line '^\{"key":"coins","int":15450\}$' "design 1 costs 150 more"
expect_line '^\{"key":"BALL_active","int":7\}$' "the last ball bought is the chosen one"
expect_line '^\{"key":"BACKGROUND_active","int":8\}$' "the last design bought is the chosen one"
expect_line '^\{"key":"coins","int":7700\}$' "balls 1 to 7 and designs 1 to 8 cost 12300"
expect_line '^\{"key":"BACKGROUND_1_owned","int":1\}$' "design 1 is owned"
expect_line '^\{"key":"BACKGROUND_active","int":1\}$' "design 1 is the chosen design"
expect_line '^\{"name":"GameOverCanvas",.*"active":true' "the game ended"

total=$(num EndScoreText text); ball=$(num ScoreTextBall text); design=$(num ScoreTextBackground text)
gained=$(num CoinsGained text)
final=$(grep '"key":"coins","int"' "$OUT" | tail -n 1 | sed -E 's/.*"int":([0-9]+).*/\1/')
[ -n "$total" ] && [ -n "$ball" ] && [ -n "$design" ] && [ -n "$gained" ] || fail "no results shown: $(cat "$OUT")"
score=$((total - ball - design))
[ "$score" -gt 0 ] || fail "the game scored nothing"
# Ball 7 adds 40 %, design 8 50 % of the score, each rounded to a whole number.
near() { [ "$1" -ge $(($2 - 1)) ] && [ "$1" -le $(($2 + 1)) ]; }
near "$ball" $(( (score * 40 + 50) / 100 )) || fail "ball bonus $ball for score $score"
near "$design" $(( (score * 50 + 50) / 100 )) || fail "design bonus $design for score $score"
[ "$ball" -gt 0 ] && [ "$design" -gt 0 ] || fail "both bonuses are paid: ball $ball, design $design"
paid=$((total / 10)); [ "$paid" -ge 1 ] || paid=1
# A diamond burst during the game adds its diamonds to the payout.
[ "$gained" -ge "$paid" ] || fail "a total of $total pays at least $paid diamonds, the screen says $gained"
[ "$final" -eq $((7700 + gained)) ] || fail "the store holds $final diamonds, expected $((7700 + gained))"

play "frames 5
store BALL_1_owned
store BACKGROUND_8_owned
store BALL_active
store BACKGROUND_active
show BackgroundCanvas/Background_8
press ShopButton
seconds 1
show Content/BALL_7/OwnState
show Content/BALL_8/BuyButton"
expect_rc 0 "the next start"
expect_line '^\{"key":"BALL_1_owned","int":1\}$' "ball 1 is still owned"
expect_line '^\{"key":"BACKGROUND_8_owned","int":1\}$' "design 8 is still owned"
expect_line '^\{"key":"BALL_active","int":7\}$' "ball 7 is still chosen"
expect_line '^\{"key":"BACKGROUND_active","int":8\}$' "design 8 is still chosen"
expect_line '^\{"name":"Background_8",.*"active":true' "the game scene shows design 8"
expect_line '^\{"name":"OwnState",.*"active":true.*"color":\[0,1,0,1\]' "the shop shows ball 7 owned and chosen"
expect_line '^\{"name":"BuyButton",.*"active":true.*"interactable":true' "and ball 8 for sale"

finish
