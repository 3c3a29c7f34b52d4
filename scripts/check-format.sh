#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project is not formatted as .clang-format
# says. usage: scripts/check-format.sh [CLANG_FORMAT]   (fix with: the same clang-format -i)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format=${1:-clang-format}
command -v "$format" >/dev/null || { echo "check-format: $format is not installed" >&2; exit 2; }
mapfile -d '' sources < <(find app bench cli dialogs engine platform player replay res scores tests tools window \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
"$format" --dry-run --Werror "${sources[@]}"
