#!/usr/bin/env bash
# Start-up, memory and idle CPU of the game against the Qt floor program beside it, in one
# interleaved run: each round starts both (in turns, the order swapping every round) under
# their own private X server, and the medians of all rounds are compared as ratios.
#
# usage: bench/startup/startup-bench.sh [-n ROUNDS] [--idle SECONDS] [--audio] [--chinese-floor]
#                                       [BUILD_DIR]
#   BUILD_DIR  a build of this repository with -DZAPTILE_BENCHMARKS=ON (default: build)
#   --audio    runs a private PulseAudio server (a null sink) for the whole run, so that the
#              game opens a real audio device, as it does on a desktop; without it the game
#              finds no audio server and stays silent
#   --chinese-floor  the floor shows the Chinese characters of the game's window in the same
#              places, so that the pages of the CJK font they need count on both sides
# Needs guibench, the X11 benchmark driver that each round runs (not in this repository),
# named by $GUIBENCH or found on PATH, and what guibench needs: Xvfb, xdotool, cc with
# libx11-dev and libxext-dev, libxtst6 (all in scripts/packages*.txt), dbus-daemon if a
# private session bus is wanted. --audio needs pulseaudio and pactl (in packages-test.txt).
# The game gets Ctrl+S (a game runs during the idle window) and its key latency is taken
# with Left/Right; the floor program runs its timer. Not a test: nothing here passes or fails.

set -euo pipefail

ROUNDS=5 IDLE=20 AUDIO=0 FLOOR_ARGS=()
while (($#)); do
  case $1 in
    -n) ROUNDS=$2; shift 2;;
    --idle) IDLE=$2; shift 2;;
    --audio) AUDIO=1; shift;;
    --chinese-floor) FLOOR_ARGS=(--chinese); shift;;
    -h|--help) sed -n '2,/^$/{s/^# \{0,1\}//;p}' "$0"; exit 0;;
    -*) echo "startup-bench: unknown option $1" >&2; exit 2;;
    *) break;;
  esac
done
BUILD=$(cd "${1:-build}" && pwd)
GAME=$BUILD/bin/zaptile3
FLOOR=$BUILD/bench/startup/zaptile3-floor
GUIBENCH=${GUIBENCH:-$(command -v guibench || true)}
[[ -x $GUIBENCH ]] || { echo "startup-bench: guibench not found: put it on PATH or name it in GUIBENCH" >&2; exit 2; }
[[ -x $GAME && -x $FLOOR ]] || { echo "startup-bench: build $GAME and $FLOOR first" >&2; exit 2; }

LOG=$(mktemp -d)
AUDIO_PID=
cleanup() {
  [[ -n $AUDIO_PID ]] && kill "$AUDIO_PID" 2>/dev/null && wait "$AUDIO_PID" 2>/dev/null
  rm -rf "$LOG"
}
trap cleanup EXIT

ENVS=()
if ((AUDIO)); then
  socket=$LOG/pulse.socket
  pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --disallow-exit --realtime=no --log-target=stderr --load="module-null-sink sink_name=bench" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" 2>"$LOG/pulse.log" &
  AUDIO_PID=$!
  for ((try = 0; try < 100; ++try)); do
    pactl --server="unix:$socket" info >/dev/null 2>&1 && break
    sleep 0.1
  done
  pactl --server="unix:$socket" info >/dev/null 2>&1 \
    || { echo "startup-bench: pulseaudio did not start:" >&2; cat "$LOG/pulse.log" >&2; exit 2; }
  ENVS=(--env "PULSE_SERVER=unix:$socket")
fi

run_floor() {
  "$GUIBENCH" -n 1 --idle "$IDLE" "${ENVS[@]}" --name floor -w '^startup floor$' \
    -- "$FLOOR" "${FLOOR_ARGS[@]}" | grep '^RESULT' >> "$LOG/floor"
}
run_game() {
  # In its runtime folder, where it finds its sounds.
  (cd "$BUILD/bin" && "$GUIBENCH" -n 1 --idle "$IDLE" "${ENVS[@]}" --name zaptile3 -w 'zaptile3' \
      --keys 'ctrl+s' --latency 'Left Right' -- "$GAME") | grep '^RESULT' >> "$LOG/game"
}

LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= ROUNDS; ++round)); do
  echo "round $round of $ROUNDS" >&2
  if ((round % 2)); then run_floor; run_game; else run_game; run_floor; fi
done

# The median, lowest and highest value of one figure over all rounds of one program.
stats() {
  grep -o " $2=[0-9.]*" "$LOG/$1" | cut -d= -f2 | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "NA NA NA"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print m, v[1], v[NR] }'
}
# The median over the rounds of the game's figure divided by the floor's in the same round:
# the rounds are interleaved, so this follows a load that changes during the run.
round_ratio() {
  paste -d' ' <(grep -o " $1=[0-9.NA]*" "$LOG/floor" | cut -d= -f2) \
    <(grep -o " $1=[0-9.NA]*" "$LOG/game" | cut -d= -f2) \
    | awk '$1 + 0 > 0 && $2 != "NA" { print $2 / $1 }' | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"
      else printf "%.2f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load average at the start: $LOAD_BEFORE; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians of $ROUNDS rounds (lowest-highest); the floor's texts: ${FLOOR_ARGS[*]:-Latin}"
printf '%-11s %20s %20s %6s %12s\n' figure floor zaptile3 ratio round-ratio
for figure in startup_ms stable_ms rss_mib cpu_pct key_ms; do
  read -r fm flo fhi < <(stats floor $figure)
  read -r gm glo ghi < <(stats game $figure)
  awk -v n="$figure" -v fm="$fm" -v flo="$flo" -v fhi="$fhi" -v gm="$gm" -v glo="$glo" \
    -v ghi="$ghi" -v rr="$(round_ratio $figure)" 'BEGIN {
    r = (fm + 0 > 0 && gm != "NA") ? sprintf("%.2f", gm / fm) : "-"
    f = (fm == "NA") ? "-" : sprintf("%s (%s-%s)", fm, flo, fhi)
    g = (gm == "NA") ? "-" : sprintf("%s (%s-%s)", gm, glo, ghi)
    printf "%-11s %20s %20s %6s %12s\n", n, f, g, r, rr }'
done
read -r f _ < <(stats floor rss_mib)
read -r g _ < <(stats game rss_mib)
awk -v f="$f" -v g="$g" 'BEGIN { printf "peak RSS over the floor: %+.1f MiB\n", g - f }'
echo "every round:"; cat "$LOG/floor" "$LOG/game"
