#!/bin/sh
# The server with its window on a virtual X display, stopped from outside:
# SIGTERM (then, in a second run, SIGINT) must save "rating" and end the
# program with status 0, as its EXIT button does. The files folder's "rating"
# holds a password in clear text, which a save replaces by its hash.
# Usage: stop-e2e.sh <server> <work folder>
set -eu
bin=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config" "$work/files"
export bin work
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
export SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$work/config"
fail() { echo "stop-e2e: $*" >&2; cat "$work/log" >&2 2>/dev/null || true; exit 1; }
for signal in TERM INT; do
    printf "Al=7=secret\r\n" >"$work/files/rating"
    "$bin" --port 0 --folder "$work/files" >"$work/log" 2>&1 &
    pid=$!
    # Up when its window is on the display.
    i=0
    until xdotool search --pid $pid >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -le 200 ] || fail "no window"
        sleep 0.05
    done
    sleep 0.3
    kill -$signal $pid
    status=0
    wait $pid || status=$?
    [ $status -eq 0 ] || fail "exit status $status after SIG$signal"
    line=$(cat "$work/files/rating")
    case "$line" in
    Al=7=secret*) fail "rating not saved after SIG$signal: $line" ;;
    Al=7=*) ;;
    *) fail "rating lost after SIG$signal: $line" ;;
    esac
done
echo "stop-e2e: ok"
'
