#!/bin/sh
# The server window on a virtual X display: two protocol-level players log in,
# chat and play through it; a click on SERVIP must reach both as a ping; MIN,
# a drag of the caption strip, then EXIT, which must save the rating file and
# end the program with status 0. Leaves the screenshot server.png.
# Usage: e2e.sh <server> <server-e2e-clients> <output folder>
set -eu
server=$1
clients=$2
out=$3
mkdir -p "$out"
work=$(mktemp -d /tmp/server-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
rm -f "$out/server.png"
export server clients out work
xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
export SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$work/config"
port=$(( 20000 + $$ % 20000 ))
log="$work/server.log"
clog="$work/clients.log"
mkdir -p "$work/files"
"$server" --port $port --folder "$work/files" >"$log" 2>&1 &
pid=$!
cpid=

fail() {
    echo "server e2e: $*" >&2
    cat "$log" "$clog" >&2 2>/dev/null || true
    kill -9 $pid $cpid 2>/dev/null || true
    exit 1
}
waitfor() {
    i=0
    until grep -q "$1" "$clog" 2>/dev/null; do
        i=$((i + 1))
        [ $i -le 400 ] || fail "no \"$1\" from the players"
        sleep 0.05
    done
}

i=0
until win=$(xdotool search --name "^server\$" 2>/dev/null | head -n 1) && [ -n "$win" ]; do
    i=$((i + 1))
    [ $i -le 200 ] || fail "window not found"
    sleep 0.05
done
# The window is its face, at the corner of the screen.
geometry=$(xdotool getwindowgeometry "$win")
echo "$geometry" | grep -q "Position: 0,0" || fail "window not at the corner: $geometry"
echo "$geometry" | grep -q "Geometry: 242x486" || fail "window not the face size: $geometry"

sleep 0.3
"$clients" $port >"$clog" 2>&1 &
cpid=$!
waitfor "^played"
# SERVIP (12,454), 74 x 22.
xdotool mousemove --window "$win" 49 465 click 1
waitfor "^ping Al"
waitfor "^ping Bob"
sleep 0.5
import -window "$win" "$out/server.png"

# A drag by the caption strip moves the window on the screen.
xdotool mousemove --window "$win" 100 8 mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((100 + step * 20)) $((8 + step * 20))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
geometry=$(xdotool getwindowgeometry "$win")
echo "$geometry" | grep -q "Position: 200,200" || fail "caption drag did not move the window: $geometry"

# MIN (153,454), then back, then EXIT (193,454).
xdotool mousemove --window "$win" 171 465 click 1
sleep 0.3
kill -0 $pid 2>/dev/null || fail "MIN ended the program"
xdotool windowmap "$win" 2>/dev/null || true
sleep 0.3
xdotool mousemove --window "$win" 211 465 click 1
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "exit status $status after EXIT"
waitfor "^closed"
wait $cpid || fail "the players failed"
grep -q "^Al=2=" "$work/files/rating" || fail "rating not saved: $(cat "$work/files/rating" 2>/dev/null)"
grep -q "^Bob=-2=" "$work/files/rating" || fail "rating not saved"
echo "server e2e: ok"
'
