# What the end-to-end runs of the game share, sourced inside the virtual
# display by chess-e2e.sh and slots-e2e.sh (which set $run, the name their
# messages carry): the environment, a fresh settings folder ($store) holding
# only a shallow search limit and the 2D view, the wait on the program's
# trace, and the places of the face (origin (112, 84) on a 1024 x 768 screen)
# and of the unturned 2D board (60-pixel squares, a8 at (168, 55) on the face).
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy CHESS_TRACE=1
export XDG_CONFIG_HOME=$(mktemp -d)
store="$XDG_CONFIG_HOME/Tolvane/Chess 2.5"
mkdir -p "$store"
{
    echo "string \"Primary Time Control/Search Type\" \"Ply\""
    echo "int \"Primary Time Control/ply\" 1"
    echo "int \"d2view\" 1"
} > "$store/settings.txt"

log=
pid=
fail() {
    echo "$run: $*" >&2
    [ -n "$log" ] && cat "$log" >&2
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$XDG_CONFIG_HOME"
    exit 1
}
# Waits until the trace holds at least n lines matching the pattern.
waitfor() {
    n=${2:-1}
    i=0
    until [ "$(grep -c -- "$1" "$log" || true)" -ge "$n" ]; do
        i=$((i + 1))
        [ $i -le 600 ] || fail "no \"$1\" (#$n) from the game"
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
        sleep 0.1
    done
}
count() { grep -c -- "$1" "$log" || true; }

ox=112
oy=84
at() { echo $((ox + $1)) $((oy + $2)); }
click() { xdotool mousemove $(at "$1" "$2") sleep 0.1 click 1; }
square() {
    file=$(printf "%s" "$1" | cut -c1 | tr abcdefgh 01234567)
    rank=$(printf "%s" "$1" | cut -c2)
    echo $((168 + 60 * file + 30)) $((55 + 60 * (8 - rank) + 30))
}
drag() {
    set -- $(square "$1") $(square "$2")
    xdotool mousemove $(at "$1" "$2") sleep 0.1 mousedown 1 sleep 0.1 \
        mousemove $(at $((($1 + $3) / 2)) $((($2 + $4) / 2))) sleep 0.1 \
        mousemove $(at "$3" "$4") sleep 0.1 mouseup 1
}
