#!/usr/bin/env bash
# Start-up, memory and idle CPU of the game against the Qt floor program beside it, in one
# interleaved run: each round starts both (in turns, the order swapping every round) under
# their own private X server, and the medians of all rounds are compared as ratios.
#
# usage: bench/startup/startup-bench.sh [-n ROUNDS] [--idle SECONDS] [BUILD_DIR]
#   BUILD_DIR  a build of this repository (default: build)
# Needs guibench (named by $GUIBENCH, or found on PATH) and what it needs: Xvfb, xdotool,
# a C compiler with libx11-dev and libxext-dev, libxtst6, dbus-daemon.
# The game gets Ctrl+S (a game runs during the idle window) and its key latency is taken
# with Left/Right; the floor program runs its timer. Not a test: nothing here passes or fails.

set -euo pipefail

ROUNDS=5 IDLE=20
while (($#)); do
  case $1 in
    -n) ROUNDS=$2; shift 2;;
    --idle) IDLE=$2; shift 2;;
    -h|--help) sed -n '2,/^$/{s/^# \{0,1\}//;p}' "$0"; exit 0;;
    -*) echo "startup-bench: unknown option $1" >&2; exit 2;;
    *) break;;
  esac
done
BUILD=$(cd "${1:-build}" && pwd)
GAME=$BUILD/bin/zaptile3
FLOOR=$BUILD/bench/startup/zaptile3-floor
GUIBENCH=${GUIBENCH:-$(command -v guibench || true)}
[[ -x $GUIBENCH ]] || { echo "startup-bench: set GUIBENCH to the guibench script" >&2; exit 2; }
[[ -x $GAME && -x $FLOOR ]] || { echo "startup-bench: build $GAME and $FLOOR first" >&2; exit 2; }

LOG=$(mktemp -d)
trap 'rm -rf "$LOG"' EXIT

run_floor() {
  "$GUIBENCH" -n 1 --idle "$IDLE" --name floor -w '^startup floor$' -- "$FLOOR" | grep '^RESULT' >> "$LOG/floor"
}
run_game() {
  # In its runtime folder, where it finds its sounds.
  (cd "$BUILD/bin" && "$GUIBENCH" -n 1 --idle "$IDLE" --name zaptile3 -w 'zaptile3' \
      --keys 'ctrl+s' --latency 'Left Right' -- "$GAME") | grep '^RESULT' >> "$LOG/game"
}

for ((round = 1; round <= ROUNDS; ++round)); do
  echo "round $round of $ROUNDS" >&2
  if ((round % 2)); then run_floor; run_game; else run_game; run_floor; fi
done

# The median of one figure over all rounds of one program.
median() {
  grep -o " $2=[0-9.]*" "$LOG/$1" | cut -d= -f2 | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) print "NA"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s %10s %10s %10s\n' figure floor zaptile3 ratio
for figure in startup_ms stable_ms rss_mib cpu_pct key_ms; do
  f=$(median floor $figure) g=$(median game $figure)
  awk -v n="$figure" -v f="$f" -v g="$g" 'BEGIN {
    r = (f + 0 > 0 && g != "NA") ? sprintf("%.2f", g / f) : "-"
    printf "%-12s %10s %10s %10s\n", n, f, g, r }'
done
f=$(median floor rss_mib) g=$(median game rss_mib)
awk -v f="$f" -v g="$g" 'BEGIN { printf "peak RSS over the floor: %+.1f MiB\n", g - f }'
echo "every round:"; cat "$LOG/floor" "$LOG/game"
