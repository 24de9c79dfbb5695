#!/usr/bin/env bash
# Formats the C++ sources with the checked-in .clang-format. With --check it changes nothing and
# fails, naming the files, when one would change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
    echo "format.sh: clang-format is not installed (apt-get install clang-format)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '/node_modules/')
if [[ "${1:-}" == "--check" ]]; then
    changed=()
    for f in "${files[@]}"; do
        clang-format --style=file "$f" | cmp -s - "$f" || changed+=("$f")
    done
    if ((${#changed[@]})); then
        printf '%s\n' "${changed[@]}"
        echo "format.sh: ${#changed[@]} files would change; run scripts/format.sh" >&2
        exit 1
    fi
    exit 0
fi
[[ $# -eq 0 ]] || { echo "usage: scripts/format.sh [--check]" >&2; exit 2; }
clang-format --style=file -i "${files[@]}"
