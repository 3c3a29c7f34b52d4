#!/usr/bin/env bash
# Plays the game in its window on a private Xvfb for a long while at speed 20 and samples the
# program's resident memory once a minute, to show it does not grow as a session goes on.
#
#   scripts/soak.sh [MINUTES] [PROGRAM]     defaults: 30 and build/bin/zaptile3
#
# The player is random: bursts of moves, turns and fast drops, and a fresh game (stop, start)
# every few seconds so that the well is played over and over at the top speed. Prints one
# line a minute (minute, resident KiB, peak resident KiB, key presses so far) and a summary.
# SOAK_SCREENSHOT=FILE.png keeps a picture of the screen at the end.
# Needs Xvfb, xdotool and ImageMagick's import (all in scripts/packages.txt).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-30}
program=$(realpath "${2:-$here/build/bin/zaptile3}")

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
mkdir -p "$XDG_CONFIG_HOME" && chmod 700 "$work"

cd "$(dirname "$program")"
"$program" 2>"$work/game.log" &
game_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^无标题 - zaptile3$' | head -1)
[[ -n "$window" ]] || { echo "soak: the window did not show" >&2; exit 1; }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
focus "$window"

# The speed dialog: the focus starts on OK, two tabs reach the field.
xdotool key ctrl+e
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^zapTILE 3.0 Speed Set$' | head -1)
focus "$dialog"
xdotool key Tab Tab BackSpace 2 0 Return
sleep 0.5
focus "$window"

rss() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$game_pid/status"; }
moves=(Left Right t Down)
presses=0
start=$(date +%s)
next_sample=$start
printf '%6s %12s %12s %10s\n' minute rss_kib peak_kib presses
first_rss=
for ((minute = 0; minute <= minutes; )); do
  now=$(date +%s)
  if ((now >= next_sample)); then
    kill -0 "$game_pid" 2>/dev/null || { echo "soak: the game ended early" >&2; cat "$work/game.log" >&2; exit 1; }
    current=$(rss VmRSS)
    [[ -n "$first_rss" ]] || first_rss=$current
    printf '%6d %12d %12d %10d\n' "$minute" "$current" "$(rss VmHWM)" "$presses"
    ((minute += 1))
    next_sample=$((start + minute * 60))
    ((minute > minutes)) && break
  fi
  # A fresh game at speed 20, then a few seconds of random play.
  xdotool key ctrl+d ctrl+s
  for _ in $(seq 40); do
    xdotool key --delay 20 "${moves[RANDOM % 4]}" "${moves[RANDOM % 4]}" "${moves[RANDOM % 4]}"
    presses=$((presses + 3))
  done
done
last_rss=$(rss VmRSS)
[[ -n "${SOAK_SCREENSHOT:-}" ]] && import -window root "$SOAK_SCREENSHOT"
echo "soak: ${minutes} min at speed 20, ${presses} key presses; resident memory" \
  "${first_rss} KiB at the first minute, ${last_rss} KiB at the end, peak $(rss VmHWM) KiB"
xdotool key ctrl+x
wait "$game_pid"
game_pid=
