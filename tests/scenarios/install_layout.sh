#!/usr/bin/env bash
# `cmake --install` puts the game, its baked pictures and sounds, its desktop entry and its icon
# where a desktop finds them, and the installed game starts.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
build="$(dirname "$QV")"
[ -f "$build/CMakeCache.txt" ] || { echo "install_layout: $build is not a build folder" >&2; exit 2; }
cmake --install "$build" --prefix "$DATA/root" >"$OUT" 2>"$ERR" || fail "cmake --install failed: $(tail -n 5 "$ERR")"
for f in bin/quorvane share/applications/quorvane.desktop share/icons/hicolor/256x256/apps/quorvane.png; do
    [ -s "$DATA/root/$f" ] || fail "the install has no $f"
done
[ -n "$(ls -A "$DATA/root/share/quorvane/assets" 2>/dev/null)" ] || fail "the install has no baked pictures and sounds"
grep -qx 'Exec=quorvane' "$DATA/root/share/applications/quorvane.desktop" || fail "the desktop entry should start quorvane"
grep -qx 'Icon=quorvane' "$DATA/root/share/applications/quorvane.desktop" || fail "the desktop entry should name the icon"
head -c 8 "$DATA/root/share/icons/hicolor/256x256/apps/quorvane.png" | od -An -c | grep -q 'P   N   G' ||
    fail "the icon is not a PNG"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$DATA/root/share/applications/quorvane.desktop" || fail "the desktop entry does not validate"
fi
# The baked pictures and sounds go with it, where the installed game looks for them.
for f in share/quorvane/assets/sprites/ball.qva share/quorvane/assets/sounds/music_standard.qva; do
    [ -s "$DATA/root/$f" ] || fail "the install has no $f"
done
[ ! -e "$DATA/root/share/quorvane/assets/baked.stamp" ] || fail "the build's stamp file was installed"
"$DATA/root/bin/quorvane" --version >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "the installed game"
expect_line '^quorvane [0-9]' "the installed game names its version"
finish
