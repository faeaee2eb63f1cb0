#!/usr/bin/env bash
# The desktop window under a private virtual X server: its title, class and icon; the size
# remembered between runs in the user's config folder (a bad file ignored); Escape quits,
# unless quit = no.
# Usage: window_test.sh PETCARE
set -uo pipefail
petcare="$1"
work="$(mktemp -d)"
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The server picks a free display number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no virtual X server"
export DISPLAY=":$(head -n 1 "$work/display")" HOME="$work" XDG_CONFIG_HOME=""
export PETCARE_SYSTEM_SETTINGS=/nonexistent SDL_AUDIODRIVER=dummy

# start ARGS...: the app in the background; $wid is its window.
start() {
    "$petcare" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    # The shown window, once the same one has stayed shown for half a second (SDL may make
    # and drop a window first, slowly under the sanitizers).
    local seen="" same=0
    wid=""
    for _ in $(seq 300); do
        seen=$(xdotool search --onlyvisible --class petcare 2>/dev/null | tail -n 1)
        if [ -n "$seen" ] && [ "$seen" = "$wid" ] && xwininfo -id "$seen" >/dev/null 2>&1; then
            same=$((same + 1))
            [ $same -ge 5 ] && break
        else
            wid="$seen" same=0
        fi
        sleep 0.1
    done
    if [ $same -lt 5 ]; then
        local server="virtual X server running"
        kill -0 "$xvfb_pid" 2>/dev/null || server="virtual X server gone"
        fail "no window ($server; $(tail -n 3 "$work/app.log"))"
    fi
    sleep 0.5
}
stop() {  # a polite end (SDL turns it into the window's close), then waits
    kill -TERM "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=""
}
size() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
gone() {  # whether the app ended within four seconds
    for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

start --size 900x600
xprop -id "$wid" WM_NAME | grep -q '"Pet Care Trio"' || fail "title: $(xprop -id "$wid" WM_NAME)"
xprop -id "$wid" WM_CLASS | grep -q '"petcare"' || fail "class: $(xprop -id "$wid" WM_CLASS)"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail "no window icon"
[ "$(size)" = 900x600 ] || fail "size $(size)"
xdotool windowsize "$wid" 1000 700
sleep 0.5
stop
grep -qx 'size = 1000x700' "$work/.config/petcare/window.conf" ||
    fail "remembered: $(cat "$work/.config/petcare/window.conf" 2>&1)"

start  # no size given: the remembered one
[ "$(size)" = 1000x700 ] || fail "the remembered size was not used: $(size)"
xdotool windowfocus "$wid" key Escape
gone || fail "Escape did not quit"
app_pid=""

echo "size = 5x5" >"$work/.config/petcare/window.conf"
start --no-quit  # a bad file: the default size
[ "$(size)" = 1280x720 ] || fail "a bad size file was used: $(size)"
xdotool windowfocus "$wid" key Escape
gone && fail "Escape quit with --no-quit"
stop
echo "window ok"
