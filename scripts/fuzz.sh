#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each on its seed corpus for a bounded time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   defaults: 20 seconds, every target
#
# A long run is the same command with more time, e.g. scripts/fuzz.sh 3600 for an hour each.
# What a run finds that is new goes to build-fuzz/corpus/TARGET/, never into the repository.
# A crash stops the target, keeps the input as build-fuzz/crash-TARGET-* and fails the run:
# fix it, then add the input to tests/fuzz/corpus/TARGET/ so that every run tries it again.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(game_script game_replay command_line settings_file score_table
  sound_size)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAPTILE_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"

status=0
for target in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/${target//_/-}
  found=build-fuzz/corpus/$target
  log=build-fuzz/fuzz_$target.log
  mkdir -p "$found"
  echo "== fuzz_$target: ${seconds} s on $seeds"
  if build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$target-" \
      "$found" "$seeds" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" | tr '\n' ' '
    echo
  else
    tail -n 60 "$log"
    echo "fuzz_$target FAILED; its input is in build-fuzz/crash-$target-*" >&2
    status=1
  fi
done
exit $status
