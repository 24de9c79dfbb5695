# Shared by the scenario tests: run the real quorvane binary on a scratch data folder and check
# what it prints. Source it after setting QV to the binary ($1 of the test).

set -uo pipefail

[ -x "${QV:-}" ] || { echo "usage: $0 path/to/quorvane" >&2; exit 2; }
DATA="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-scenario-XXXXXX")"
trap 'rm -rf "$DATA"' EXIT
OUT="$DATA/out.txt"
ERR="$DATA/err.txt"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# play SCRIPT [OPTIONS...]: runs SCRIPT headless on the scratch data folder; sets $rc.
play() {
    local script="$1"
    shift
    printf '%s\n' "$script" | "$QV" --headless --script - --data-dir "$DATA/data" "$@" >"$OUT" 2>"$ERR"
    rc=$?
}

expect_rc() {
    [ "$rc" -eq "$1" ] || fail "$2: exit code $rc, expected $1 (stderr: $(tail -n 3 "$ERR"))"
}

# expect_line PATTERN WHAT: some line of the output matches the extended regex PATTERN.
expect_line() {
    grep -Eq -- "$1" "$OUT" || fail "$2: no output line matches $1 (got: $(cat "$OUT"))"
}

expect_err() {
    grep -Eq -- "$1" "$ERR" || fail "$2: stderr does not match $1 (got: $(cat "$ERR"))"
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# start_time_server DATE: serves DATE (an HTTP date, changed later by writing "$DATA/date") from a
# local time server on a free port; sets $port, and stops the server with the script. Skips the
# whole test (exit 0) where there is no python3 to run it.
start_time_server() {
    command -v python3 >/dev/null || { echo "SKIP: no python3 for the local time server"; exit 0; }
    echo "$1" >"$DATA/date"
    python3 "$(dirname "${BASH_SOURCE[0]}")/time_server.py" "$DATA/date" >"$DATA/port" &
    time_server_pid=$!
    trap 'kill $time_server_pid 2>/dev/null; rm -rf "$DATA"' EXIT
    for _ in $(seq 100); do [ -s "$DATA/port" ] && break; sleep 0.05; done
    port="$(head -n 1 "$DATA/port")"
    [ -n "$port" ] || { fail "the time server did not start"; finish; }
}
