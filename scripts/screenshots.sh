#!/usr/bin/env bash
# Pictures of a game in play, for a person to look at or for docs/ (run after a build):
#   scripts/screenshots.sh board OUT.png    the board (460 x 660), as a replay paints it
#   scripts/screenshots.sh window OUT.png   the whole window, on a private Xvfb
#   scripts/screenshots.sh colour OUT.png   the colour dialog over the window (openbox frames)
#   scripts/screenshots.sh colour-unfolded OUT.png   ... with its custom-colour part unfolded
# ZAPTILE_BUILD names the build folder (build/ unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=${1:-}
out=${2:-}
if [[ -z "$mode" || -z "$out" ]]; then
  echo "usage: $0 board|window|colour|colour-unfolded OUT.png" >&2
  exit 2
fi
out=$(realpath -m "$out")
build=${ZAPTILE_BUILD:-build}
program=$build/bin/zaptile3
[[ -x "$program" ]] || { echo "$0: build first: no $program" >&2; exit 1; }

# The first visible window whose name matches, within 20 seconds. A search can fail while the
# window manager reparents windows, so it is tried again.
find_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "$0: no window named '$1'" >&2
  return 1
}

# A private X server on a display of its own, for this script and what it starts; $xvfb is
# its process.
start_xvfb() {
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 800x800x24 -nolisten tcp &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# The first piece dropped to the floor on the left, the second turned and steered.
moves=(Left Left Left Left Down Down Down Down Down t Right Right)

case "$mode" in
board)
  script=$(mktemp --suffix=.zts)
  trap 'rm -f "$script"' EXIT
  printf 'start\nkey 37 4\nkey 40 5\nkey 84\nkey 39 2\n' >"$script"
  "$program" --replay "$script" --screenshot "$out"
  ;;
window)
  start_xvfb
  (cd "$build/bin" && exec ./zaptile3) &
  game=$!
  trap 'kill "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --name zaptile3 | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+s
  for key in "${moves[@]}"; do xdotool key --window "$window" "$key"; done
  # Before the next tick moves the second piece.
  import -window "$window" "$out"
  ;;
colour | colour-unfolded)
  start_xvfb
  # A plain desktop where the dialog reaches past the window.
  xsetroot -solid grey60 2>/dev/null || true
  openbox --sm-disable 2>/dev/null &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
  # A window mapped while the window manager starts may never be framed.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  (cd "$build/bin" && exec ./zaptile3) &
  game=$!
  trap 'kill "$game" 2>/dev/null || true; kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true' EXIT
  window=$(find_window zaptile3)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+s
  for key in "${moves[@]}"; do xdotool key --window "$window" "$key"; done
  # Paused, so that the board behind the dialog holds still.
  xdotool key --window "$window" ctrl+p ctrl+c
  dialog=$(find_window '^(颜色|Colour)$')
  if [[ "$mode" == colour-unfolded ]]; then
    width() { xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^WIDTH=//p'; }
    folded=$(width)
    xdotool key --window "$dialog" alt+d
    for _ in $(seq 100); do [[ "$(width)" != "$folded" ]] && break; sleep 0.1; done
  fi
  sleep 0.5 # the last repaint reaches the screen
  # The part of the screen that holds the frames of both windows (openbox puts each client
  # into a frame window of its own: its parent).
  frame() {
    local parent
    parent=$(xwininfo -tree -id "$1" | awk '/Parent window id:/ {print $4}')
    xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x = $NF}
      /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF}
      END {print x, y, x + w, y + h}'
  }
  read -r ax ay ar ab < <(frame "$dialog")
  read -r bx by br bb < <(frame "$window")
  left=$((ax < bx ? ax : bx)) top=$((ay < by ? ay : by))
  left=$((left < 0 ? 0 : left)) top=$((top < 0 ? 0 : top))
  right=$((ar > br ? ar : br)) bottom=$((ab > bb ? ab : bb))
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
  ;;
*)
  echo "$0: unknown picture '$mode'" >&2
  exit 2
  ;;
esac
echo "wrote $out"
