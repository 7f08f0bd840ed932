#!/bin/bash
# The game left alone on one screen in its window: the way there clicked and dragged with the mouse
# (xdotool, as a user would), a pause for the screen to settle, then the process's CPU over SECONDS
# from /proc/PID/stat, as a share of one core. Prints "cpu_pct N"; fails when no window appears or
# the screen was not reached.
#
#   foreground_idle.sh GAME ASSETS SECONDS SCREEN
#   foreground_idle.sh BARE_IDLE - SECONDS bare
#
# With SHOT=FILE.png set, the window as it stands at the end is captured there (ImageMagick's
# import), to see that a screen whose frames were held back still shows what it should.
#
# SCREEN: title (its Play button pulses), characters, activities (the strip at rest), makeup (the
# studio with its tool panel open and settled), makeup-tried (two looks tried, their sparkles
# over), dressup, dressup-tried (a dress tried, its sparkles over), drum-menu (the drum stage at
# rest), drum-demo (the first lesson's demonstration playing: a pad pulses every second, the
# measured time starting just before the first); bare: the plain SDL program that presents a
# cleared frame 60 times a second, measured the same way.
set -u
. "$(dirname "$0")/cpu_share.sh"
game=$1 assets=$2 seconds=$3 screen=$4
out=$(mktemp)
if [ "$screen" = bare ]; then
  "$game" >/dev/null 2>&1 &
else
  "$game" --assets "$assets" --verbose >"$out" 2>/dev/null &
fi
pid=$!
trap 'kill -TERM $pid 2>/dev/null; sleep 2; kill -KILL $pid 2>/dev/null; rm -f "$out"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
[ -n "$window" ] || { echo "foreground_idle: no window" >&2; exit 1; }
sleep 1  # start-up and the first screen's music

# Points of the 1024 x 768 design grid (y up), in a window of the default size.
to_window() { echo "$1 $((768 - $2))"; }
tap() {
  xdotool mousemove --window "$window" $(to_window "$1" "$2") click 1
  sleep 0.5
}
# A slow sweep of the strip to the left, held still at its end so that it does not glide on.
sweep() {
  xdotool mousemove --window "$window" $(to_window 950 384) mousedown 1
  for x in 900 700 500 300 75; do
    sleep 0.1
    xdotool mousemove --window "$window" $(to_window "$x" 384)
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
expect=home
settle=1.5  # the screen's own start (slides, spins, the strip's bounce) is over
case $screen in
  bare) expect= ;;
  title) ;;
  characters) tap 629 120; expect=levelscreen ;;
  activities) tap 629 120; tap 200 351; expect=viewselected1 ;;
  makeup) tap 629 120; tap 200 351; tap 475 57; tap 115 54; expect=makeup_view ;;
  makeup-tried)
    tap 629 120; tap 200 351; tap 475 57; tap 115 54; tap 56 380; tap 176 600
    expect=makeup_view settle=4 ;;
  dressup) tap 629 120; tap 200 351; sweep; tap 725 57; expect=dressup_view ;;
  dressup-tried) tap 629 120; tap 200 351; sweep; tap 725 57; sleep 1; tap 75 280; expect=dressup_view settle=4 ;;
  drum-menu) tap 629 120; tap 200 351; sweep; sweep; tap 1000 45; expect=drumview ;;
  drum-demo) tap 629 120; tap 200 351; sweep; sweep; tap 1000 45; sleep 1; tap 429 552; expect=drumview settle=0.3 ;;
  *) echo "foreground_idle: no screen '$screen'" >&2; exit 2 ;;
esac
sleep "$settle"
last=$(grep '^scene ' "$out" | tail -n 1)
[ -z "$expect" ] || [ "$last" = "scene $expect" ] ||
  { echo "foreground_idle: on '$last', not on $expect" >&2; exit 1; }
cpu_share "$pid" "$seconds"
[ -z "${SHOT:-}" ] || import -window "$window" "$SHOT"
kill -TERM "$pid"
wait "$pid"
status=$?
trap 'rm -f "$out"' EXIT
exit $status
