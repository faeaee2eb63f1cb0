#!/usr/bin/env bash
# Printing end to end: starts a private cupsd (own config, spool and port) with one raw queue
# whose backend copies each job into a folder, as the default printer on Letter paper; runs each case of
# print_cups_tests against it and checks what arrived: the job's pages and page size, and
# that a cancelled dialog sent nothing.
# Usage: print_test.sh PRINT_CUPS_TESTS
set -euo pipefail
tests="$1"
work="$(mktemp -d)"
chmod 755 "$work"
cupsd_pid=""
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/log/error_log" ] && tail -n 20 "$work/log/error_log" >&2
    exit 1
}
mkdir -p "$work"/{spool,cache,state,log,run,out,bin/backend}
chmod 1777 "$work/out"  # the backend runs as the cupsd's user
# The server's programs are the system's, but for the one backend: it copies the job (the
# file named by its sixth argument, else standard input) to out/job-ID.pdf.
for d in /usr/lib/cups/*; do [ "$(basename "$d")" = backend ] || ln -s "$d" "$work/bin/"; done
cat >"$work/bin/backend/petcaretest" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct petcaretest "Unknown" "Pet Care test output"'; exit 0; }
out="${DEVICE_URI#petcaretest:}"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$out/job-$1.pdf"
BACKEND
chmod 755 "$work/bin/backend/petcaretest"

# A port nobody listens on.
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 20000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
done
cat >"$work/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
{
    echo "ServerRoot $work"
    echo "RequestRoot $work/spool"
    echo "CacheDir $work/cache"
    echo "StateDir $work/state"
    echo "TempDir $work/spool"
    echo "AccessLog $work/log/access_log"
    echo "ErrorLog $work/log/error_log"
    echo "PageLog $work/log/page_log"
    echo "Printcap $work/run/printcap"
    echo "ServerBin $work/bin"
    if [ "$(id -u)" = 0 ]; then echo "User lp"; echo "Group lp"; echo "SystemGroup root"; fi
} >"$work/cups-files.conf"

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="127.0.0.1:$port"
for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || fail "cupsd did not start"
queue=petcare-test
lpadmin -p "$queue" -E -v "petcaretest:$work/out" -m raw -o media-default=na_letter_8.5x11in \
    2>/dev/null || fail "lpadmin"
lpadmin -d "$queue"
export PETCARE_TEST_PRINTER="$queue"

completed() { lpstat -W completed -o "$queue" 2>/dev/null | wc -l; }
# run CASE JOBS_BEFORE: one test case; waits until the queue has no job left.
run() {
    "$tests" --gtest_filter="PrintToCups.$1" >"$work/log/$1.out" 2>&1 ||
        { cat "$work/log/$1.out" >&2; fail "$1"; }
    for _ in $(seq 100); do [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break; sleep 0.1; done
}
# arrived CASE ID: job ID arrived holding 2 Letter pages.
arrived() {
    local job="$work/out/job-$2.pdf"
    [ -s "$job" ] || fail "$1: no job arrived ($(ls "$work/out"))"
    info=$(pdfinfo "$job")
    grep -Eq '^Pages: +2$' <<<"$info" || fail "$1: pages: $(grep Pages <<<"$info")"
    grep -Eq '^Page size: +612 x 792 pts' <<<"$info" || fail "$1: $(grep 'Page size' <<<"$info")"
}

run TheAppsOwnDialogSendsToThePickedPrinterOnItsPage
arrived "app's own dialog" 1
run ZenitysListSendsToThePickedPrinter
arrived "zenity's list" 2
run ACancelledDialogSendsNothing
sleep 0.5
[ "$(ls "$work/out")" = "$(printf 'job-1.pdf\njob-2.pdf')" ] || fail "a cancelled dialog printed"
[ "$(completed)" = 2 ] || fail "expected two completed jobs, have $(completed)"
echo "print path ok: jobs arrive with 2 Letter pages; a cancel sends nothing"
