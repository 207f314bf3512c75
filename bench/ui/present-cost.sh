#!/bin/sh
# What showing the window costs: ui-sample on a virtual X display at 1024x768,
# animating its strip every 30 ms and standing still, through each present
# path (SDL_FRAMEBUFFER_ACCELERATION unset: the program's choice; 0: the X11
# framebuffer, shared-memory puts of the changed rectangle; 1: a texture drawn
# by SDL's renderer). For each: the program's CPU share over the measured
# seconds, summed over its threads, and its resident memory at the end.
# Usage: present-cost.sh <ui-sample> [seconds]
set -eu
bin=$1
seconds=${2:-10}
export bin seconds
exec xvfb-run -a -s '-screen 0 1024x768x24' sh -eu -c '
export SDL_VIDEODRIVER=x11
# Nanoseconds on a CPU, summed over the threads (a renderer runs its own).
cpu() { cat /proc/$1/task/*/schedstat | awk "{ t += \$1 } END { printf \"%d\", t }"; }
run() {
    path=$1 mode=$2
    if [ "$path" = "default" ]; then unset SDL_FRAMEBUFFER_ACCELERATION; else export SDL_FRAMEBUFFER_ACCELERATION=$path; fi
    flag=""
    [ "$mode" = "still" ] && flag=--still
    "$bin" $flag >/dev/null 2>&1 &
    pid=$!
    sleep 2
    t0=$(cpu $pid)
    sleep "$seconds"
    t1=$(cpu $pid)
    rss=$(awk "/^VmRSS/ { print \$2 }" /proc/$pid/status)
    kill -TERM $pid
    wait $pid || true
    awk -v p="$path" -v m="$mode" -v t0="$t0" -v t1="$t1" -v s="$seconds" -v r="$rss" \
        "BEGIN { printf \"%-8s %-10s cpu %6.2f %%  resident %4d MB\\n\", p, m, (t1 - t0) / s / 1e7, r / 1024 }"
}
for path in default 0 1; do
    for mode in animating still; do
        run $path $mode
    done
done
'
