#!/usr/bin/env bash
# Peak resident memory of `zaptile3 --replay` (and of --replay --dump-state) against the
# number of events in the script: 10^3 and 10^7 presses of the rotate key after a start, each
# asking for a sound, written one event a line and as counted lines (key 84 1000000). The
# memory a replay takes must not grow with the events.
#
#   bench/replay-memory.sh [PROGRAM]     default: build/bin/zaptile3
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

program=${1:-build/bin/zaptile3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# write FILE EVENTS FORM: a start, then EVENTS - 1 presses of the rotate key.
write() {
  local file=$1 events=$2 form=$3 left
  left=$((events - 1))
  {
    echo start
    if [[ $form == lines ]]; then
      awk -v n="$left" 'BEGIN { for (i = 0; i < n; ++i) print "key 84" }'
    else
      while ((left > 0)); do
        local n=$((left > 1000000 ? 1000000 : left))
        echo "key 84 $n"
        left=$((left - n))
      done
    fi
  } >"$file"
}

# The peak resident memory of one run, in KiB.
peak() {
  /usr/bin/time -f %M -o "$work/time" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work" "$program" "$@" >/dev/null
  cat "$work/time"
}

printf '%-10s %-8s %10s %12s %14s\n' events form bytes "replay KiB" "dump-state KiB"
for events in 1000 10000000; do
  for form in lines counted; do
    script=$work/$events-$form.zts
    write "$script" "$events" "$form"
    printf '%-10s %-8s %10s %12s %14s\n' "$events" "$form" "$(stat -c %s "$script")" \
      "$(peak --replay "$script")" "$(peak --replay "$script" --dump-state)"
  done
done
