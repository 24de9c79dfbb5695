#!/usr/bin/env bash
# Builds the game (only the game and its pictures and sounds, not the tests) and starts it.
# Arguments go to the game (try --help). What the build prints goes to standard error, so the
# game's standard output is its own: `scripts/play.sh --headless --autoplay --games 5 | jq`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_TARGETS=quorvane bash "$root/scripts/build.sh" >&2
exec "${BUILD_DIR:-$root/build}/quorvane" "$@"
