#!/usr/bin/env bash
# The desktop front end without a display: off-screen it writes screenshots (from a script and
# from --screenshot); asked for a window with no display at all, it says so in one line and points
# to --headless.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

is_png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

play "frames 3
screenshot $DATA/menu.png"
expect_rc 0 "a script's screenshot off-screen"
is_png "$DATA/menu.png" || fail "the script's screenshot is not a PNG"

# The script resizes the off-screen window: the next screenshot has the new size, and the walls
# stand at its new edges.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
play "set playedBefore int 1
press PlayButton
seconds 1
window 1280 720
frames 2
tag barRight
screenshot $DATA/wide.png"
expect_rc 0 "a script's resize off-screen"
[ "$(png_size "$DATA/wide.png")" = 1280x720 ] || fail "the resized window's screenshot is $(png_size "$DATA/wide.png")"
expect_line '^\{"name":"barRight",.*"position":\[(8\.|9\.)' "the right wall moved out to the wide window's edge"

"$QV" --screenshot "$DATA/window.png" --frames 3 --window 270x480 --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--screenshot"
is_png "$DATA/window.png" || fail "--screenshot wrote no PNG"

# The start-up benchmark hands the game a pipe in QV_BENCH_SIGNAL_FD: a byte arrives once the
# first frame (the backdrop and the title) is on screen and one once the whole menu is (the second
# frame); before its last frame is kept for the screenshot, the run tells its peak memory so far
# in a line "peak_kib=N". Named anything but a pipe, the number is left alone.
mkfifo "$DATA/signal"
cat <"$DATA/signal" >"$DATA/signal.bin" &
reader=$!
QV_BENCH_SIGNAL_FD=3 "$QV" --screenshot "$DATA/signal.png" --frames 2 --data-dir "$DATA/data" \
    3>"$DATA/signal" >"$OUT" 2>"$ERR"; rc=$?
wait "$reader"
expect_rc 0 "--screenshot with the benchmark's pipe"
[ "$(head -c 2 "$DATA/signal.bin" | od -An -tx1 | tr -d ' \n')" = "0101" ] ||
    fail "the frames sent $(od -An -tx1 <"$DATA/signal.bin"), not two bytes first"
peak="$(tail -c +3 "$DATA/signal.bin")"
[[ "$peak" =~ ^peak_kib=[0-9]+$ ]] || fail "after the bytes came '$peak', not the peak memory"
[ "${peak#peak_kib=}" -gt 4096 ] || fail "a peak of ${peak#peak_kib=} KiB is not the game's"
QV_BENCH_SIGNAL_FD=3 "$QV" --screenshot "$DATA/signal.png" --frames 2 --data-dir "$DATA/data" \
    3>"$DATA/not-a-pipe" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--screenshot with a file where the pipe would be"
[ ! -s "$DATA/not-a-pipe" ] || fail "the game wrote to a file that is not the benchmark's pipe"

# No display and no off-screen driver asked for: the window cannot be seen. As on a machine with
# no desktop session (no sound card, session bus or runtime folder either), the game says so in
# one line and nothing else speaks up: not the sound, the notifications, or Wayland's own library.
mkdir -p "$DATA/runtime"
no_display_cases=(
    "nothing set|"
    "a runtime folder without a compositor|XDG_RUNTIME_DIR=$DATA/runtime"
    "a relative runtime folder|XDG_RUNTIME_DIR=runtime"
    "a Wayland socket that is not there|WAYLAND_DISPLAY=$DATA/no-compositor"
    "an X display that is not there|DISPLAY=unix:$DATA/no-x-server"
)
# Under the sanitizers LeakSanitizer would add its table of the known leaks it let pass (the system
# libraries' own, in .ci/lsan.supp): not the game's words. A leak it does not know still shows.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
for case in "${no_display_cases[@]}"; do
    what="${case%%|*}" setting="${case#*|}"
    # From the scratch folder: a relative runtime folder is taken from where the game starts.
    (cd "$DATA" && exec env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET \
        -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS ${setting:+"$setting"} "$QV" --data-dir "$DATA/data") \
        >"$OUT" 2>"$ERR" </dev/null
    rc=$?
    expect_rc 1 "a window with no display ($what)"
    [ "$(wc -l <"$ERR")" -eq 1 ] || fail "no display ($what) should say one line, said: $(cat "$ERR")"
    expect_err '^quorvane: cannot open a window: .*--headless' "the message points to --headless ($what)"
    [ ! -s "$OUT" ] || fail "no display ($what) printed on standard output: $(cat "$OUT")"
done

finish
