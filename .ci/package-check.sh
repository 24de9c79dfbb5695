#!/usr/bin/env bash
# CI: builds the Debian package as scripts/package.sh does (a release of the game alone) and checks
# it: the files it installs are the game, its desktop entry, icon, documents and every baked
# picture and sound, and nothing else; it depends on the libraries the game needs and no
# development package, each known to apt; lintian finds no error; the game inside it starts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
bash "$root/scripts/bootstrap.sh" lintian
scratch="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-package-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "package: $*" >&2
  failures=$((failures + 1))
}

if ! BUILD_DIR="$build" bash "$root/scripts/package.sh" >"$scratch/build.log" 2>&1; then
  tail -n 40 "$scratch/build.log" >&2
  echo "package: scripts/package.sh failed" >&2
  exit 1
fi
deb="$(ls "$build"/quorvane_*.deb)"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# The files: exactly these, plus the baked assets the build made.
{
  printf '%s\n' ./usr/games/quorvane ./usr/share/applications/quorvane.desktop \
    ./usr/share/icons/hicolor/256x256/apps/quorvane.png ./usr/share/doc/quorvane/README.md \
    ./usr/share/doc/quorvane/copyright ./usr/share/doc/quorvane/changelog.gz ./usr/share/lintian/overrides/quorvane
  (cd "$build/assets" && find . -type f ! -name baked.stamp | sed 's|^\./|./usr/share/quorvane/assets/|')
} | sort >"$scratch/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$scratch/files"
[ "$(grep -c '/assets/' "$scratch/expected")" -gt 0 ] || fail "the build baked no assets to compare with"
diff -u "$scratch/expected" "$scratch/files" >"$scratch/files.diff" ||
  fail "the package's files are not the expected ones (- missing, + extra):
$(grep -E '^[-+]\.' "$scratch/files.diff" | head -n 20)"

# Depends: the libraries the game loads, the font it draws with and the certificate authorities
# its https requests trust; never a -dev package; every alternative list has one that apt knows.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: Depends: $depends"
names="$(tr ',|' '\n\n' <<<"$depends" | awk 'NF {print $1}')"
# The C++ runtime is inside the game (QV_STATIC_CXX_RUNTIME), so libstdc++6 need not be among them.
for needed in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libdbus-1-3 libpng16-16 \
  fonts-dejavu-core ca-certificates; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed"
done
# The game's TLS is linked in: it needs no HTTP or TLS library of the system's, neither linked
# (NEEDED) nor named for opening at run time, so the Depends above are all it needs.
needs="$(readelf -d "$build/quorvane" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "package: the game needs $(tr '\n' ' ' <<<"$needs")"
if grep -aqE 'lib(curl|ssl|gnutls|mbedtls)[-a-z0-9]*\.so' "$build/quorvane"; then
  fail "the game names a shared HTTP or TLS library: $(grep -aoE 'lib(curl|ssl|gnutls|mbedtls)[-a-z0-9]*\.so[.0-9]*' "$build/quorvane" | sort -u | tr '\n' ' ')"
fi
if grep -q -- '-dev$' <<<"$names"; then fail "Depends names a development package"; fi
IFS=',' read -ra alternatives <<<"$depends"
for alternative in "${alternatives[@]}"; do
  known=0
  IFS='|' read -ra choices <<<"$alternative"
  for choice in "${choices[@]}"; do
    name="$(awk '{print $1}' <<<"$choice")"
    apt-cache show "$name" >/dev/null 2>&1 && known=1
  done
  [ "$known" -eq 1 ] || fail "no package in '${alternative# }' is known to apt"
done

# lintian: errors fail; warnings are shown.
if ! lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1; then
  fail "lintian found errors"
fi
grep -E '^[EW]:' "$scratch/lintian.txt" || true

# The game from the package, unpacked, starts and finds its pictures and sounds beside it.
dpkg-deb -x "$deb" "$scratch/root"
game="$scratch/root/usr/games/quorvane"
[ "$("$game" --version 2>/dev/null)" = "quorvane $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the packaged game's --version does not say the package's version"
printf 'seed 1\nframes 30\nscene\n' | env -u QV_ASSET_DIR "$game" --headless --data-dir "$scratch/data" \
  >"$scratch/out.txt" 2>"$scratch/err.txt" || fail "the packaged game failed a headless run: $(tail -n 3 "$scratch/err.txt")"
grep -q '"scene"' "$scratch/out.txt" || fail "the packaged game's headless run printed no scene"

[ "$failures" -eq 0 ] || exit 1
echo "package: files, Depends, lintian and a start all check out"
