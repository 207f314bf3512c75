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
lib=$(cd "$(dirname "$0")" && pwd)/game-run.sh
export chess out lib
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
run=e2e
. "$lib"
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

# Places below are on the face: buttons are clicked in their middle.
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
