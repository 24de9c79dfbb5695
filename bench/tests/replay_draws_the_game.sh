#!/usr/bin/env bash
# The window's CPU is compared with bare_window replaying the game's own recorded drawing: that
# baseline is fair only if it draws every pixel the game draws. The real menu and play are recorded
# for a number of frames and replayed: the replay's last frame must equal the game's screenshot of
# that frame, pixel for pixel.
set -u
QV="$1" BARE="$2" RECORDER="$3" COMPARE="$4"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
DATA="$(mktemp -d "${TMPDIR:-/tmp}/qv-replay-XXXXXX")"
trap 'rm -rf "$DATA"' EXIT
status=0
for case in "menu|--frames 90" "play|--frames 240 --autoplay --seed 3"; do
    what="${case%%|*}" args="${case#*|}"
    frames="${args#--frames }" frames="${frames%% *}"
    # shellcheck disable=SC2086
    LD_PRELOAD="$RECORDER" QV_DRAWS_OUT="$DATA/$what.draws" QV_DRAWS_FRAMES="$frames" \
        "$QV" --screenshot "$DATA/$what.png" $args --data-dir "$DATA/data-$what" \
        --set time_server=https://time.invalid/ >/dev/null 2>"$DATA/err" ||
        { echo "FAIL: the game did not run ($what): $(cat "$DATA/err")"; status=1; continue; }
    [ -s "$DATA/$what.draws" ] || { echo "FAIL: nothing recorded ($what)"; status=1; continue; }
    "$BARE" replay-shot "$DATA/$what.draws" "$DATA/$what-replay.png" ||
        { echo "FAIL: the replay did not run ($what)"; status=1; continue; }
    "$COMPARE" same "$DATA/$what.png" "$DATA/$what-replay.png" || { echo "FAIL: the replay of $what draws otherwise"; status=1; }
done
[ $status -eq 0 ] && echo "PASS"
exit $status
