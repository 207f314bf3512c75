#!/bin/sh
# Drives the game on a virtual X display (1024 x 768) with xdotool, from a
# fresh settings folder holding only a shallow search limit and the 2D view:
# a new game as White, a move dragged on the board and the engine's answer,
# UNDO and REDO, a hint shown and accepted, PAUSE, ROTATE_BOARD and
# 2D_3D_VIEW, the exit confirmation left with CANCEL_EXIT and with Escape and
# then ended with OK_EXIT (status 0, the board's settings saved); then a
# second run ended by SIGTERM, the same way. The program's trace (CHESS_TRACE)
# says what it has done; screenshots go to the output folder.
# Usage: chess-e2e.sh <chess> <output folder>
set -eu
chess=$1
out=$2
mkdir -p "$out"
rm -f "$out"/*.png "$out"/run*.log
export chess out
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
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
    echo "e2e: $*" >&2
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
start() {
    log="$out/run$1.log"
    "$chess" >"$log" 2>&1 &
    pid=$!
    # The splash pictures stand for three seconds each.
    waitfor "^ready"
    win=$(xdotool search --name "^Tarsellon\$" | head -n 1)
    [ -n "$win" ] || fail "window not found"
}
setting() { grep -F "\"$1\"" "$store/settings.txt" | sed "s/.*\" //"; }

# The face is centred: its origin is (112, 84). Places below are on the
# face: buttons are clicked in their middle; a square of the 2D board,
# unturned, is 60 pixels, a8 at (168, 55).
ox=112
oy=84
at() { echo $((ox + $1)) $((oy + $2)); }
click() { xdotool mousemove $(at "$1" "$2") sleep 0.1 click 1; }
button() {
    case $1 in
    NEW_GAME) click 737 93 ;;
    EXIT) click 737 141 ;;
    UNDO) click 713 369 ;;
    REDO) click 768 369 ;;
    SHOW_HINT|ACCEPT) click 737 413 ;;
    PAUSE) click 74 289 ;;
    2D_3D_VIEW) click 74 358 ;;
    ROTATE_BOARD) click 74 374 ;;
    *) fail "no button $1" ;;
    esac
}
# Buttons of the dialogs: the place of the dialog on the face plus that of the
# button in the dialog, to its middle.
WHITE="80+408+100 95+158+18"
OK_EXIT="238+25+65 215+104+17"
CANCEL_EXIT="238+185+65 215+104+17"
dialog() {
    set -- $1
    click $(($1)) $(($2))
}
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
shot() { import -window root "$out/$1.png"; }

start 1
button NEW_GAME
waitfor "^dialog new_game"
sleep 0.5
dialog "$WHITE"
waitfor "^turn White 1"

# A move, and the engine answers.
drag e2 e4
waitfor "^info 1 e2-e4"
waitfor "^info 2 "
shot move

# UNDO takes back both half-moves: the next move is the first again.
button UNDO
sleep 0.5
drag d2 d4
waitfor "^info 1 d2-d4"
waitfor "^info 2 " 2
# UNDO and REDO: the next move is the third.
button UNDO
sleep 0.5
button REDO
sleep 0.5
drag g1 f3
waitfor "^info 3 g1-f3"
waitfor "^info 4 "

# A hint, shown and accepted: it is played as the fifth half-move.
button SHOW_HINT
waitfor "^button 2040 shown"
sleep 0.5
shot hint
button ACCEPT
waitfor "^info 5 "
waitfor "^info 6 "

# PAUSE stops the clocks with a message that fades by itself.
button PAUSE
waitfor "^message Clock Paused"
sleep 2.5
button PAUSE
waitfor "^message" 2
sleep 2.5

# The board turned and seen in 3D; both are kept when the game ends.
button ROTATE_BOARD
sleep 0.5
shot turned
button 2D_3D_VIEW
sleep 0.5
shot 3d

# The exit confirmation: CANCEL_EXIT and Escape keep the game; OK_EXIT ends it.
button EXIT
waitfor "^dialog exit"
sleep 0.5
shot exit
dialog "$CANCEL_EXIT"
sleep 0.5
kill -0 "$pid" || fail "CANCEL_EXIT ended the game"
button EXIT
waitfor "^dialog exit" 2
sleep 0.5
xdotool key Escape
sleep 0.5
kill -0 "$pid" || fail "Escape ended the game"
[ "$(count "^exit")" -eq 0 ] || fail "the game ended without OK_EXIT"
button EXIT
waitfor "^dialog exit" 3
sleep 0.5
dialog "$OK_EXIT"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "OK_EXIT ended with status $status"
[ "$(setting turned)" = 1 ] || fail "the turned board was not saved"
[ "$(setting d2view)" = 0 ] || fail "the 3D view was not saved"

# SIGTERM ends the game as OK_EXIT does, with the settings saved.
start 2
button 2D_3D_VIEW
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "SIGTERM ended with status $status"
[ "$(setting d2view)" = 1 ] || fail "the settings were not saved at SIGTERM"
rm -rf "$XDG_CONFIG_HOME"
echo "e2e: passed"
'
