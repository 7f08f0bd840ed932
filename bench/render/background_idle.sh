#!/bin/bash
# The game sent to the background: its window unmapped (Xvfb has no window manager to minimise it;
# the shell takes a hidden window as the app going away), then the process's CPU over SECONDS from
# /proc/PID/stat, as a share of one core. Prints "cpu_pct N"; fails when no window appears.
#
#   background_idle.sh GAME ASSETS SECONDS
set -u
. "$(dirname "$0")/cpu_share.sh"
game=$1 assets=$2 seconds=$3
"$game" --assets "$assets" >/dev/null 2>&1 &
pid=$!
# SIGTERM, not SIGINT: a background job of a script ignores SIGINT, and SDL leaves it ignored.
trap 'kill -TERM $pid 2>/dev/null; sleep 2; kill -KILL $pid 2>/dev/null' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[ -n "$window" ] || { echo "background_idle: no window" >&2; exit 1; }
sleep 1  # start-up and the first screen's music
xdotool windowunmap "$window"
sleep 0.5
cpu_share "$pid" "$seconds"
# Back on screen before it quits, so that a game that cannot come back shows as a failed run.
xdotool windowmap "$window"
sleep 0.5
kill -TERM "$pid"
wait "$pid"
status=$?
trap - EXIT
exit $status
