#!/bin/sh
# Drives ui-sample on a virtual X display: click the colour button, open the
# dialog, type into it, close it with Enter, take a screenshot and check its
# pixels, then stop the program with SIGTERM, which must end it with status 0.
# Usage: e2e.sh <ui-sample> <output folder>
set -eu
bin=$1
out=$2
mkdir -p "$out"
rm -f "$out/log" "$out/shot.png"
export bin out
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
export SDL_VIDEODRIVER=x11
log="$out/log"
"$bin" >"$log" 2>&1 &
pid=$!

fail() { echo "e2e: $*" >&2; cat "$log" >&2; kill -9 $pid 2>/dev/null || true; exit 1; }
waitfor() {
    i=0
    until grep -q "$1" "$log"; do
        i=$((i + 1))
        [ $i -le 400 ] || fail "no \"$1\" from the program"
        sleep 0.05
    done
}

waitfor "^ready"
waitfor "^animating"
win=$(xdotool search --name "^ui-sample\$" | head -n 1)
[ -n "$win" ] || fail "window not found"

xdotool mousemove --window "$win" 120 65 click 1
waitfor "^color 1"
xdotool mousemove --window "$win" 120 145 click 1
waitfor "^dialog open"
xdotool type --delay 30 e2e4
waitfor "^text e2e4"
# The dialog is open: take the first screenshot with it above the main window.
import -window "$win" "$out/dialog.png"
xdotool key Return
waitfor "^dialog closed 1 e2e4"
sleep 0.3
import -window "$win" "$out/shot.png"

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
expect() {
    got=$(pixel "$1" "$2" "$3")
    case "$got" in
    *"$4"*) ;;
    *) fail "$1 at ($2,$3): $got, expected $4" ;;
    esac
}
# Panel blue after the colour click, result strip green after OK, background.
expect "$out/shot.png" 400 140 "(0,0,255)"
expect "$out/shot.png" 310 305 "(0,200,0)"
expect "$out/shot.png" 600 20 "(20,30,40)"
# While the dialog stood: its face, its white text box, and the panel beside it.
expect "$out/dialog.png" 260 210 "(200,200,200)"
expect "$out/dialog.png" 500 250 "(255,255,255)"
expect "$out/dialog.png" 400 60 "(0,0,255)"

# The standard controls: type a name, pick a list row, press the owner-drawn
# button, then open the message box, the save chooser and the folder chooser.
xdotool mousemove --window "$win" 120 225 click 1
waitfor "^controls open"
xdotool mousemove --window "$win" 300 102 click 1
xdotool type --delay 30 Ivan
waitfor "^name Ivan"
xdotool mousemove --window "$win" 250 191 click 1
waitfor "^list 0"
xdotool key Down Down
waitfor "^list 2"
xdotool mousemove --window "$win" 555 239 click 1
waitfor "^owner clicked"
sleep 0.3
import -window "$win" "$out/controls.png"
xdotool mousemove --window "$win" 555 103 click 1
waitfor "^message open"
sleep 0.3
import -window "$win" "$out/messagebox.png"
xdotool key Return
waitfor "^message 6"
xdotool mousemove --window "$win" 555 171 click 1
waitfor "^file open"
sleep 0.3
import -window "$win" "$out/filesave.png"
xdotool key Escape
waitfor "^file 2"
xdotool mousemove --window "$win" 555 205 click 1
waitfor "^folder open"
sleep 0.3
import -window "$win" "$out/folder.png"
xdotool key Escape
waitfor "^folder 2"
xdotool key Escape
waitfor "^controls closed 2 Ivan"
# A white edit, the read-only one on the dialog face, the selected row, the
# owner-drawn button at rest; the caption bar of the box; the list of the chooser.
expect "$out/controls.png" 440 102 "(255,255,255)"
expect "$out/controls.png" 440 166 "(212,208,200)"
expect "$out/controls.png" 400 231 "(10,36,106)"
expect "$out/controls.png" 485 232 "(0,90,0)"
expect "$out/messagebox.png" 470 214 "(10,36,106)"
expect "$out/filesave.png" 500 300 "(255,255,255)"

kill -TERM $pid
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "exit status $status after SIGTERM"
grep -q "^closing" "$log" || fail "main window was not closed"
echo "e2e: ok"
'
