#!/usr/bin/env bash
# The parent settings through the runner: each from a flag, the user file (a temporary HOME)
# or the system file, a flag over a file, and a bad line reported and skipped.
# Usage: settings_test.sh PETCARE PACKAGES
set -uo pipefail
petcare="$1" packages="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# The lion's result screen, where the save and print buttons are.
result_screen='wait 100
tap stage/icon113
wait 200
goto finalPage
wait 2000'

# run NAME SYSTEM_FILE_TEXT USER_FILE_TEXT "ARGS" SCRIPT: runs with a fresh HOME holding the
# files (empty text: no file); output and standard error land in $out and $err.
run() {
    local name="$1" system="$2" user="$3" args="$4" script="$5"
    home="$work/$name"
    mkdir -p "$home/.config/petcare"
    [ -n "$system" ] && printf '%s\n' "$system" >"$home/system.conf"
    [ -n "$user" ] && printf '%s\n' "$user" >"$home/.config/petcare/settings.conf"
    # shellcheck disable=SC2086
    (cd "$home" && HOME="$home" XDG_CONFIG_HOME="" PETCARE_SYSTEM_SETTINGS="$home/system.conf" \
        "$petcare" --headless --packages "$packages" $args) <<<"$script" >"$home/out" 2>"$home/err"
    status=$?
    out="$(cat "$home/out")" err="$(cat "$home/err")"
}

fail() {  # fail NAME WHAT: reports a case that did not hold
    echo "FAIL $1: $2"
    echo "  status $status; stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
}
has() { grep -qF -- "$1" <<<"$2"; }
jobs() { grep -o '"pageWidth"' <<<"$1" | wc -l; }

# print = no: the print button is not shown; a scripted answer waits unused, no job is logged.
for source in flag user system; do
    case $source in
    flag) run no-print-flag "" "" "--no-print" "$result_screen
dialog print 576x720
expect game/printBut.visible == 0
expect game/saveBut.visible == 1
log" ;;
    user) run no-print-user "" "print = no" "" "$result_screen
dialog print 576x720
expect game/printBut.visible == 0
expect game/saveBut.visible == 1
log" ;;
    system) run no-print-system "print = no" "" "" "$result_screen
dialog print 576x720
expect game/printBut.visible == 0
expect game/saveBut.visible == 1
log" ;;
    esac
    [ $status = 0 ] && ! has '"print"' "$out" || fail "no-print ($source)" "no print job"
done

# print-delay: ten taps inside the delay make one job; after it, the next tap prints again.
taps=$(printf 'tap game/printBut\n%.0s' {1..10})
run delay "" "print-delay = 30" "" "$result_screen
dialog print 576x720
dialog print 576x720
$taps
log
wait 29000
tap game/printBut
log
wait 1000
tap game/printBut
log"
[ $status = 0 ] && [ "$(jobs "$(sed -n 1p <<<"$out")")" = 1 ] && [ "$(jobs "$(sed -n 2p <<<"$out")")" = 0 ] &&
    [ "$(jobs "$(sed -n 3p <<<"$out")")" = 1 ] || fail delay "one job, none at 29 s, one at 30 s"
# A flag overrides the file: no delay.
run delay-flag "" "print-delay = 30" "--print-delay 0" "$result_screen
dialog print 576x720
dialog print 576x720
tap game/printBut
tap game/printBut
log"
[ $status = 0 ] && [ "$(jobs "$out")" = 2 ] || fail delay-flag "two jobs"

# save = no: no save button, nothing written; save-folder: a scripted name lands in the folder.
run no-save "" "save = no" "" "$result_screen
dialog save kept.jpg
expect game/saveBut.visible == 0
expect game/printBut.visible == 1
log"
[ $status = 0 ] && [ ! -e "$work/no-save/kept.jpg" ] && ! has '"save"' "$out" || fail no-save "no file, no save logged"
mkdir -p "$work/pictures"
run save-folder "save-folder = $work/pictures" "" "" "$result_screen
dialog save lion.jpg
tap game/saveBut
log"
[ $status = 0 ] && [ -s "$work/pictures/lion.jpg" ] || fail save-folder "saved into the folder"

# quit = no: no exit button, and the back key leaves the app running.
run no-quit "" "quit = no" "" "wait 100
expect stage/Q.visible == 0
key back
expect stage.exists == 1
state"
[ $status = 0 ] && ! has '"quit"' "$out" || fail no-quit "still running"
run no-quit-tap "" "" "--no-quit" "wait 100
tap stage/Q"
[ $status = 2 ] || fail no-quit-tap "the hidden button cannot be tapped"

# sound = no: nothing plays.
run no-sound "" "" "--no-sound" "wait 100
tap stage/icon113
wait 3000
sounds"
[ $status = 0 ] && has '{"sounds":[]}' "$out" || fail no-sound "no sounds"

# A bad line is reported with its file and line and skipped; the good lines still apply.
run bad-line "" "sound = no
print == maybe
colour = blue
loud" "" "wait 100
tap stage/icon113
wait 3000
sounds"
[ $status = 0 ] && has "settings.conf:2: print is yes or no" "$err" &&
    has "settings.conf:3: unknown setting 'colour'" "$err" && has "settings.conf:4: expected" "$err" &&
    has '{"sounds":[]}' "$out" || fail bad-line "reported, rest applied"

# A bad flag value stops the program before anything runs.
run bad-flag "" "" "--print-delay soon" ""
[ $status = 2 ] && has "--print-delay" "$err" || fail bad-flag "exit 2 naming the flag"

[ "$failures" = 0 ] && echo "all settings cases passed"
exit $((failures > 0))
