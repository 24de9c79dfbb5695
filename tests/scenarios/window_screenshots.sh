#!/usr/bin/env bash
# The desktop front end without a display: off-screen it writes screenshots (from a script and
# from --screenshot); asked for a window with no display at all, it says so and points to --headless.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

is_png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

play "frames 3
screenshot $DATA/menu.png"
expect_rc 0 "a script's screenshot off-screen"
is_png "$DATA/menu.png" || fail "the script's screenshot is not a PNG"

"$QV" --screenshot "$DATA/window.png" --frames 3 --window 270x480 --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--screenshot"
is_png "$DATA/window.png" || fail "--screenshot wrote no PNG"

# The start-up benchmark hands the game a pipe in QV_BENCH_SIGNAL_FD: a byte arrives once the
# first frame is on screen and one once the whole menu is (both with the first frame, which shows
# the whole menu). Named anything but a pipe, the number is left alone.
mkfifo "$DATA/signal"
od -An -tx1 <"$DATA/signal" >"$DATA/signal.txt" &
reader=$!
QV_BENCH_SIGNAL_FD=3 "$QV" --screenshot "$DATA/signal.png" --frames 2 --data-dir "$DATA/data" \
    3>"$DATA/signal" >"$OUT" 2>"$ERR"; rc=$?
wait "$reader"
expect_rc 0 "--screenshot with the benchmark's pipe"
[ "$(tr -d ' \n' <"$DATA/signal.txt")" = "0101" ] || fail "the first frame sent $(cat "$DATA/signal.txt"), not two bytes"
QV_BENCH_SIGNAL_FD=3 "$QV" --screenshot "$DATA/signal.png" --frames 2 --data-dir "$DATA/data" \
    3>"$DATA/not-a-pipe" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--screenshot with a file where the pipe would be"
[ ! -s "$DATA/not-a-pipe" ] || fail "the game wrote to a file that is not the benchmark's pipe"

# No display and no off-screen driver asked for: the window cannot be seen.
env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY "$QV" --data-dir "$DATA/data" >"$OUT" 2>"$ERR" </dev/null; rc=$?
[ "$rc" -ne 0 ] || fail "a window with no display exited 0"
expect_err '^quorvane: cannot open a window: .*--headless' "the message points to --headless"

finish
