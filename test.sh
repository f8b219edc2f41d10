#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/install-deps.sh"
# SANITIZE=1 ./test.sh builds with AddressSanitizer and UBSan into build-asan/.
if [ "${SANITIZE:-0}" = 1 ]; then
  build="$top/build-asan"; extra=(-DTAMRIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
else
  # No debug information and the libraries compiled in batches: the test run
  # needs neither per-file units nor debug information, and they are most of
  # what a clean build costs (TAMRIX_DEBUGINFO=ON ./test.sh to have it).
  build="$top/build-test"
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMRIX_DEBUGINFO="${TAMRIX_DEBUGINFO:-OFF}" -DTAMRIX_UNITY_BUILD=ON)
fi
# A compiler warning fails the test build (TAMRIX_WERROR; ./run.sh builds without it).
cmake -S "$top" -B "$build" -G Ninja "${extra[@]}" -DBUILD_TESTING=ON -DTAMRIX_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
export QT_QPA_PLATFORM=offscreen
# Most tests wait on the rig's time (a frame a second, time-outs), not on
# the processor: three tests per core keep the cores busy, while more make
# the slowest tests miss the rig's pace on a loaded machine. Under the
# sanitizers the same tests compute rather than wait (every access is
# checked): one per core, since more only share the cores and take longer.
# TAMRIX_TEST_JOBS=n ./test.sh runs n at a time.
if [ "${SANITIZE:-0}" = 1 ]; then je_kern=1; else je_kern=3; fi
ctest --output-on-failure -j"${TAMRIX_TEST_JOBS:-$(( $(nproc) * je_kern ))}" --timeout 300
