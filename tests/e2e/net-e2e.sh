#!/bin/sh
# Two copies of the game and the game server on 127.0.0.1, each game on a
# virtual X display (1024 x 768) of its own with a settings folder of its
# own, driven with xdotool: both register and log in, Alice chats, offers
# Boris a game from the chat window's player list, Boris accepts; a few
# moves are dragged on the 2D boards and seen on both sides; Boris gives
# up (Ctrl+R, "Give up?"), and the server's "rating" gives Alice +2 and
# Boris -2. The run has a network of its own (a private loopback), so the
# server takes the game's standard port 1301 whatever else runs here.
# Screenshots: net-login.png, net-chat.png, net-offer.png and the two boards.
# Usage: net-e2e.sh <chess> <server-core> <output folder>
set -eu
if [ -z "${CHESS_NET_E2E_INNER:-}" ]; then
    if ! command -v ip >/dev/null || ! unshare -rn true 2>/dev/null; then
        echo "e2e: no private network here (unshare -rn, ip): skipped"
        exit 77
    fi
    CHESS_NET_E2E_INNER=1 exec unshare -rn sh "$0" "$@"
fi
chess=$1
server=$2
out=$3
mkdir -p "$out"
rm -f "$out"/net-*.png "$out"/net-*.log
ip link set lo up

work=$(mktemp -d /tmp/chess-net-e2e-XXXXXX)
mkdir -p "$work/server" "$work/alice" "$work/boris"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy CHESS_TRACE=1

pids=
trap 'cleanup' INT TERM
cleanup() {
    for p in $pids; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
fail() {
    echo "e2e: $*" >&2
    for f in "$out"/net-*.log; do echo "--- $f" >&2; tail -n 40 "$f" >&2; done
    cleanup
    exit 1
}
# Waits until the file holds at least n lines matching the pattern.
waitfor() {
    file=$1
    n=${3:-1}
    i=0
    until [ "$(grep -c -- "$2" "$file" || true)" -ge "$n" ]; do
        i=$((i + 1))
        [ $i -le 300 ] || fail "no \"$2\" (#$n) in $file"
        sleep 0.1
    done
}

"$server" --port 1301 --folder "$work/server" >"$out/net-server.log" 2>&1 &
spid=$!
pids="$pids $spid"

# A virtual display for each game; the X server writes its number itself.
for who in alice boris; do
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/$who.display" >/dev/null 2>"$work/$who.xvfb" &
    pids="$pids $!"
done
for who in alice boris; do
    i=0
    until [ -s "$work/$who.display" ]; do
        i=$((i + 1))
        [ $i -le 100 ] || fail "no display for $who"
        sleep 0.1
    done
done
da=":$(cat "$work/alice.display")"
db=":$(cat "$work/boris.display")"

start() {
    DISPLAY=$2 XDG_CONFIG_HOME="$work/$1" "$chess" >"$out/net-$1.log" 2>&1 &
    pids="$pids $!"
}
start alice "$da"
start boris "$db"
alog="$out/net-alice.log"
blog="$out/net-boris.log"
slog="$out/net-server.log"
# The splash pictures stand for three seconds each.
waitfor "$alog" "^ready"
waitfor "$blog" "^ready"

# The face is centred on the display: its origin is (112, 84); places below
# are on the face, at the middle of what they name.
on() { d=$1; shift; DISPLAY=$d xdotool "$@"; }
click() { on "$1" mousemove $((112 + $2)) $((84 + $3)) sleep 0.1 click 1; }
typein() { on "$1" key --clearmodifiers ctrl+a sleep 0.1 type --delay 40 "$2"; }
shot() { DISPLAY=$1 import -window root "$out/$2.png"; }
# A square of the 2D board: 60 pixels, a8 at (168, 55) unturned.
square() {
    file=$(printf "%s" "$2" | cut -c1 | tr abcdefgh 01234567)
    rank=$(printf "%s" "$2" | cut -c2)
    if [ "$1" = turned ]; then
        file=$((7 - file))
        rank=$((9 - rank))
    fi
    echo $((112 + 168 + 60 * file + 30)) $((84 + 55 + 60 * (8 - rank) + 30))
}
drag() {
    set -- "$1" $(square "$2" "$3") $(square "$2" "$4")
    on "$1" mousemove "$2" "$3" sleep 0.2 mousedown 1 sleep 0.1 \
        mousemove $((($2 + $4) / 2)) $((($3 + $5) / 2)) sleep 0.1 \
        mousemove "$4" "$5" sleep 0.1 mouseup 1
}

# NEW_GAME, then NEWNETWORK; in the login dialog the name, CONNECT; a new
# name registers first, the password typed twice.
login() {
    d=$1
    name=$2
    log=$3
    click "$d" 737 93
    waitfor "$log" "^dialog new_game"
    sleep 0.5
    click "$d" $((80 + 408 + 100)) $((95 + 290 + 18))
    waitfor "$log" "^dialog net_ip"
    sleep 0.5
    click "$d" $((178 + 230)) $((130 + 97))
    typein "$d" "$name"
    sleep 0.3
    [ "$name" = Alice ] && shot "$d" net-login
    click "$d" $((178 + 85 + 65)) $((130 + 264 + 17))
    waitfor "$log" "^dialog registerdlg"
    sleep 0.5
    click "$d" $((178 + 230)) $((105 + 165))
    typein "$d" secret
    click "$d" $((178 + 230)) $((105 + 233))
    typein "$d" secret
    click "$d" $((178 + 85 + 65)) $((105 + 312 + 17))
}
login "$da" Alice "$alog"
waitfor "$slog" "New name Alice"
login "$db" Boris "$blog"
waitfor "$slog" "New name Boris"
sleep 1

# Alice says hello to everybody, Boris answers: both chat pages show both.
click "$da" $((144 + 150)) $((30 + 109))
typein "$da" "Hello from Alice"
on "$da" key Return
click "$db" $((144 + 150)) $((30 + 109))
typein "$db" "Hi Alice"
on "$db" key Return
sleep 1
shot "$da" net-chat

# Alice clicks Boris's game icon (the first row of her player list).
click "$da" $((144 + 334 + 120)) $((30 + 32 + 8))
waitfor "$alog" "^dialog net_error"
waitfor "$blog" "^dialog net_new"
sleep 0.5
shot "$db" net-offer
click "$db" $((198 + 55 + 70)) $((205 + 118 + 17))
waitfor "$alog" "^message You play White"
waitfor "$blog" "^message You play Black"
sleep 2.5

# Both look at the 2D board (the chat window stays in 3D).
click "$da" 74 358
click "$db" 74 358
sleep 1
shot "$da" net-board-alice-start
drag "$da" plain e2 e4
waitfor "$blog" "^info 1 e2-e4"
drag "$db" turned e7 e5
waitfor "$alog" "^info 2 e7-e5"
drag "$da" plain g1 f3
waitfor "$blog" "^info 3 g1-f3"
drag "$db" turned b8 c6
waitfor "$alog" "^info 4 b8-c6"
sleep 1
shot "$da" net-board-alice
shot "$db" net-board-boris
[ "$(grep -c "(Alice vs Boris)" "$slog")" -eq 2 ] || fail "Alice's moves did not all pass the server"
[ "$(grep -c "(Boris vs Alice)" "$slog")" -eq 2 ] || fail "Boris's moves did not all pass the server"

# Boris gives up: Ctrl+R, and OK in "Give up?".
on "$db" key ctrl+r
sleep 1
on "$db" key Return
waitfor "$alog" "^message Your opponent have given up"
# Each side reports its own result.
waitfor "$slog" "изменился" 2
sleep 1

# The server saves "rating" when it is stopped.
kill -TERM "$spid"
wait "$spid" || true
rating="$work/server/rating"
[ -f "$rating" ] || fail "no rating file"
grep -q "^Alice=2=" "$rating" || fail "Alice's rating: $(grep Alice "$rating" || true)"
grep -q "^Boris=-2=" "$rating" || fail "Boris's rating: $(grep Boris "$rating" || true)"
cleanup
echo "e2e: passed"
