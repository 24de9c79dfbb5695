#!/usr/bin/env bash
# What the command line and a script say when they are wrong: a clear line and exit code 2.
QV="$1"
source "$(dirname "$0")/lib/common.bash"
unset SDL_VIDEODRIVER

play $'scene\nframes 1 # fine\nframes often\nscene'
expect_rc 2 "a malformed line"
expect_err '^line 3: .*"often"' "the message names the line and the word"
[ "$(grep -c scene "$OUT")" -eq 1 ] || fail "lines after the malformed one ran"

play $'press NoSuchButton'
expect_rc 2 "pressing a missing button"
expect_err '^line 1: no object "NoSuchButton"' "the message names the button"

play $'screenshot menu.png'
expect_rc 2 "a screenshot without a window front end"
expect_err '^line 1: screenshot needs the window front end' "the message says why"

"$QV" --no-such-option >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "an unknown option"
expect_err 'unknown option --no-such-option' "the message names the option"
expect_err "quorvane --help" "the message points to --help"

for bad in "--seed minus" "--window 540" "--window 0x960" "--frames 5" "--set no_such_setting=1" "--script" \
    "--games 5" "--autoplay --games 0" "--autoplay --skill 101" "--skill 50" "--autoplay --script x.txt"; do
    # shellcheck disable=SC2086
    "$QV" $bad --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
    expect_rc 2 "bad option $bad"
    [ "$(wc -l <"$ERR")" -le 2 ] || fail "bad option $bad: more than a short message"
done

"$QV" --headless --script "$DATA/missing.txt" --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "a script that cannot be read"
expect_err "cannot read the script" "the message says so"

mkdir -p "$DATA/a-folder"
"$QV" --headless --script "$DATA/a-folder" --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "a folder given as the script"
expect_err "cannot read the script .*a-folder: it is a folder" "the message says it is a folder"

"$QV" --headless --set foo=bar --data-dir "$DATA/data" </dev/null >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "--set of an unknown setting"
expect_err "^quorvane: --set foo=bar: unknown setting 'foo'$" "the message names the argument once"

# Escape sequences in an argument reach the terminal escaped.
"$QV" --headless --script $'\e[2J\e]0;x\a' --data-dir "$DATA/data" >"$OUT" 2>"$ERR"; rc=$?
expect_rc 2 "a script name of escape sequences"
expect_err 'cannot read the script \\x1b\[2J' "the escape byte is written as text"
! grep -q $'\e' "$ERR" || fail "a raw escape byte reached the terminal: $(cat -v "$ERR")"

"$QV" --help >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--help"
expect_line '--headless' "--help lists --headless"
"$QV" --version >"$OUT" 2>"$ERR"; rc=$?
expect_rc 0 "--version"
expect_line '^quorvane [0-9]' "--version names the program and its version"

finish
