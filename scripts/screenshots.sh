#!/usr/bin/env bash
# Pictures of a game in play, for a person to look at or for docs/ (run after a build):
#   scripts/screenshots.sh board OUT.png    the board (460 x 660), as a replay paints it
#   scripts/screenshots.sh window OUT.png   the whole window, on a private Xvfb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=${1:-}
out=${2:-}
if [[ -z "$mode" || -z "$out" ]]; then
  echo "usage: $0 board|window OUT.png" >&2
  exit 2
fi
out=$(realpath -m "$out")
program=build/bin/zaptile3
[[ -x "$program" ]] || { echo "$0: build first: no $program" >&2; exit 1; }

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
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 800x800x24 -nolisten tcp &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  (cd build/bin && exec ./zaptile3) &
  game=$!
  trap 'kill "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
  window=$(timeout 20 xdotool search --sync --onlyvisible --name zaptile3 | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --window "$window" ctrl+s
  for key in "${moves[@]}"; do xdotool key --window "$window" "$key"; done
  # Before the next tick moves the second piece.
  import -window "$window" "$out"
  ;;
*)
  echo "$0: unknown picture '$mode'" >&2
  exit 2
  ;;
esac
echo "wrote $out"
