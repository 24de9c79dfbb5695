#!/usr/bin/env bash
# Installs the Debian packages Quorvane builds and tests with, only those that are missing, plus any
# named as arguments (CI adds lintian to check the package). Runs apt-get as root directly,
# otherwise through sudo; a user with neither is told what to run once as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config file
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-dejavu-core
  libsqlite3-dev libmbedtls-dev ca-certificates libdbus-1-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
  dbus-daemon dbus-bin python3-dbusmock
  clang libclang-rt-14-dev llvm clang-format
  emscripten libstb-dev python3-fonttools dpkg-dev chromium
  "$@"
)
# The web version's tests drive chromium through npm's puppeteer-core; node comes with emscripten.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  # A Debian installed with a root password has no sudo: root installs them once, then every
  # script works as this user.
  command=(bash "$(cd "$(dirname "$0")" && pwd)/bootstrap.sh" "$@")
  echo "bootstrap: the build needs Debian packages that are not installed (${missing[*]})." >&2
  echo "bootstrap: install them once as root with: su -c '$(printf '%q ' "${command[@]}" | sed 's/ $//')'" >&2
  echo "bootstrap: then run this again" >&2
  exit 1
fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
