#!/bin/sh
# Drives the game on a virtual X display (1024 x 768) with xdotool: SAVE_GAME
# opens the position editor (nothing chosen yet), where a king each and a
# White rook on a1 are set up and played (a1-a7, then the engine's answer);
# SAVE_GAME again, the current game taken into the editor and QUICSAVE'd into
# the third board slot under a typed title. The program ends; started again,
# LOAD_GAME loads that slot back, and the rook, still on a7, moves to a1.
# Screenshots of the editor, the slot dialogs and the loaded position go to
# the output folder.
# Usage: slots-e2e.sh <chess> <output folder>
set -eu
chess=$1
out=$2
mkdir -p "$out"
rm -f "$out"/slots-*.png "$out"/slots-run*.log
lib=$(cd "$(dirname "$0")" && pwd)/game-run.sh
export chess out lib
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
run=slots-e2e
. "$lib"
start() {
    log="$out/slots-run$1.log"
    "$chess" >"$log" 2>&1 &
    pid=$!
    waitfor "^ready"
}
stop() {
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# The dialogs stand at the face origin, so their places are face places
# too. A click waits for what it does.
tap() { click "$1" "$2"; sleep 0.3; }
LOAD_GAME="737 109"
SAVE_GAME="737 125"
# The editor: its buttons, and its board of 34 x 34.5 pixel cells at (102, 69).
CLEARALL="238 405"
CURRGAME="152 405"
START="626 347"
QUICSAVE="323 567"
W1E="747 83"
W5E="587 83"
B1E="747 127"
cell() {
    file=$(printf "%s" "$1" | cut -c1 | tr abcdefgh 01234567)
    rank=$(printf "%s" "$1" | cut -c2)
    echo $((102 + 34 * file + 17)) $((69 + (69 * (8 - rank) + 34) / 2))
}
# The slot dialogs: the third slot'"'"'s title and load_cancel.
EDIT3="430 235"
SLOT_CANCEL="400 487"
shot() { import -window root "$out/slots-$1.png"; }

start 1
# Nothing chosen yet: SAVE_GAME opens the editor.
tap $SAVE_GAME
waitfor "^dialog gameposition"
sleep 0.5
tap $CLEARALL
tap $W1E
tap $(cell e1)
tap $B1E
tap $(cell e8)
tap $W5E
tap $(cell a1)
sleep 0.3
shot editor
turns=$(count "^turn White 1")
tap $START
waitfor "^turn White 1" $((turns + 1))
# a1-a7 is a move of the edited position only.
drag a1 a7
waitfor "^info 1 a1-a7"
waitfor "^info 2 "
shot played

# The editor again (START chose it), the game taken in and stored.
tap $SAVE_GAME
waitfor "^dialog gameposition" 2
sleep 0.5
tap $CURRGAME
tap $QUICSAVE
waitfor "^dialog saveboard"
sleep 0.5
tap $EDIT3
xdotool type --delay 30 "Rook ending"
xdotool key Return
sleep 2.5
shot saveboard
tap $SLOT_CANCEL
sleep 0.5
grep -q "^binary \"board2\" " "$store/settings.txt" || fail "the third slot was not stored"
stop

# The program again: the slot loads back, with the rook on a7.
start 2
tap $LOAD_GAME
waitfor "^dialog loadboard"
sleep 0.5
shot loadboard
turns=$(count "^turn White 1")
tap $EDIT3
xdotool key Return
waitfor "^turn White 1" $((turns + 1))
sleep 0.3
shot loaded
drag a7 a1
waitfor "^info 1 a7-a1"
stop
rm -rf "$XDG_CONFIG_HOME"
echo "slots-e2e: passed"
'
