#!/usr/bin/env bash
# What a clean build of the test configuration costs: CPU seconds (user + system
# of the compiler and linker processes), wall time, and the ten dearest steps
# from ninja's log.
#
#   scripts/build-cost.sh [BUILD_DIR] [CMAKE_ARGS...]   clean build into BUILD_DIR
#                                                      (default build-cost/, removed first)
#   scripts/build-cost.sh --log BUILD_DIR               only the ten dearest steps of
#                                                      the last build in BUILD_DIR
#
# The build runs without a compiler cache (CMAKE_CXX_COMPILER_LAUNCHER is unset),
# with JOBS parallel steps (default: the number of cores). On a machine shared
# with other work the wall time varies; the CPU seconds hardly do.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

dearest() {
  local log="$1/.ninja_log"
  [ -f "$log" ] || { echo "no $log" >&2; return 1; }
  echo "ten dearest steps (wall seconds each, from $log):"
  # v5 lines: start end mtime output hash; the last entry of an output counts.
  awk -F'\t' '!/^#/ { t[$4] = ($2 - $1) / 1000 } END { for (o in t) printf "%8.1f  %s\n", t[o], o }' "$log" |
    sort -rn | head -10
}

if [ "${1:-}" = "--log" ]; then
  dearest "${2:?build directory}"
  exit 0
fi

build="${1:-$top/build-cost}"
[ $# -gt 0 ] && shift
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
jobs="${JOBS:-$(nproc)}"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
rm -rf "$build"
# Configured as ./test.sh configures; later arguments override.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DTAMRIX_DEBUGINFO=OFF -DTAMRIX_UNITY_BUILD=ON -DTAMRIX_WERROR=ON "$@" >/dev/null

TIMEFORMAT='%R %U %S'
{ time cmake --build "$build" -j"$jobs" >"$build/build-cost.log" 2>&1; } 2>"$build/build-cost.time" || {
  tail -20 "$build/build-cost.log"; exit 1; }
read -r wall user sys <"$build/build-cost.time"
steps=$(grep -c . "$build/.ninja_log" || true)
awk -v w="$wall" -v u="$user" -v s="$sys" -v j="$jobs" -v n="$((steps - 1))" 'BEGIN {
  printf "clean build: %d steps, %.0f CPU seconds (user %.0f + system %.0f), %.0f s wall with -j%d\n", n, u + s, u, s, w, j
  printf "  on 2 free cores that is about %.0f s (CPU seconds / 2)\n", (u + s) / 2 }'
dearest "$build"
