#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# Usage: ./run.sh [WORKDIR]   (default: ./work; the database and the program's files live there)
# JOBS=n ./run.sh builds with n parallel steps (default: the number of cores).
# When no rig is linked as WORKDIR/ports/com1, the rig and ergometer simulator is started
# and linked there instead.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
work="${1:-$top/work}"
bash "$top/scripts/install-deps.sh"
# Compiled in batches as ./test.sh compiles, so what the tests built is what runs.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMRIX_UNITY_BUILD=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top/build" --target tamrix408 rigsim seeddb -j"${JOBS:-$(nproc)}"
# A work folder that cannot be written (read-only, another user's) does not
# stop the script: the program starts in it and its own start says what it
# cannot do there. Only a folder that cannot be made or entered at all leaves
# the program nowhere to start.
if ! fehler="$(mkdir -p "$work" 2>&1)" || ! fehler="$(cd "$work" 2>&1)"; then
  echo "The work folder $work cannot be made or entered: $fehler" >&2
  echo "Give a folder you may write to: ./run.sh WORKDIR" >&2
  exit 1
fi
work="$(cd "$work" && pwd)"

sim_pid=""
# The simulator ended at the exit; the script's exit code stays the program's.
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
com1="$work/ports/com1"
# The simulator links its ports in WORKDIR/ports and logs to WORKDIR: where
# these cannot be written, it is not started and the program starts without
# it (its rig routines then say that port 1 cannot be opened).
if ! { mkdir -p "$work/ports" 2>/dev/null && [ -w "$work/ports" ] && [ -w "$work" ]; }; then
  if [ ! -e "$com1" ]; then
    echo "The work folder $work cannot be written: the program starts without the rig simulator." >&2
  fi
elif [ "$(bash "$top/scripts/rig-link.sh" "$work/ports")" = simulator ]; then
  echo "No rig linked at $work/ports/com1: starting the simulator (log: $work/rigsim.log)."
  "$top/build/tools/rigsim/rigsim" --ports "$work/ports" --auto-arm </dev/null >"$work/rigsim.log" 2>&1 &
  sim_pid=$!
  for _ in $(seq 50); do [ -e "$com1" ] && break; sleep 0.1; done
  if [ ! -e "$com1" ]; then
    echo "The simulator did not come up:" >&2
    cat "$work/rigsim.log" >&2
    exit 1
  fi
fi

# A run against the simulator gets the simulator's working standard and a
# lever-arm reference row (tables that hold rows are left alone). A database
# it cannot work with (of a newer program version, damaged, in use, an
# update's swap to finish) it leaves as it is, with a line on stderr: the
# program's own start then says what it finds.
if [ -n "$sim_pid" ]; then
  "$top/build/tools/seeddb/seeddb" "$work" || true
fi

cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No desktop found (DISPLAY unset): starting under a virtual X server."
  xvfb-run -a "$top/build/tamrix408"
else
  "$top/build/tamrix408"
fi
