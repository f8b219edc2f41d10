#!/usr/bin/env bash
# The start script's handling of its work folder, with the build, the
# program, the simulator and the seeding replaced by stand-ins that note
# where and whether they ran: a folder it may write gets the simulator and
# the program; a read-only one still gets the program (its own start says
# what it cannot do there) but no simulator; one that cannot be made stops
# the script with a line of its own, not the shell's error at a mkdir.
# File permissions do not stop root: as root the checks run as "nobody".
set -u
run_sh="$1"; rig_link="$2"
if [ "$(id -u)" = 0 ] && [ -z "${CHECK_RUN_WORKDIR_CHILD:-}" ]; then
  kopie=$(mktemp -d); trap 'rm -rf "$kopie"' EXIT
  cp "$0" "$run_sh" "$rig_link" "$kopie/"
  chmod 755 "$kopie"; chmod 644 "$kopie"/*
  CHECK_RUN_WORKDIR_CHILD=1 runuser -u nobody -- bash "$kopie/$(basename "$0")" \
    "$kopie/$(basename "$run_sh")" "$kopie/$(basename "$rig_link")"
  exit $?
fi
tmp=$(mktemp -d); trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
top="$tmp/top"; log="$tmp/log"
mkdir -p "$top/scripts" "$top/build/tools/rigsim" "$top/build/tools/seeddb" "$tmp/bin"
cp "$run_sh" "$top/run.sh"; cp "$rig_link" "$top/scripts/rig-link.sh"
printf '#!/bin/sh\nexit 0\n' >"$top/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$tmp/bin/cmake"
printf '#!/bin/sh\necho "program in $PWD" >>"%s"\n' "$log" >"$top/build/tamrix408"
printf '#!/bin/sh\necho "simulator" >>"%s"\nln -s /dev/null "$2/com1"\nexec sleep 30\n' "$log" >"$top/build/tools/rigsim/rigsim"
printf '#!/bin/sh\necho "seeding $1" >>"%s"\n' "$log" >"$top/build/tools/seeddb/seeddb"
chmod +x "$top/scripts/install-deps.sh" "$tmp/bin/cmake" "$top/build/tamrix408" \
  "$top/build/tools/rigsim/rigsim" "$top/build/tools/seeddb/seeddb"

fails=0
# name, folder, expected exit code, expected log, a part of stderr ("" none)
check() {
  local rc err
  : >"$log"
  err=$(PATH="$tmp/bin:$PATH" QT_QPA_PLATFORM=offscreen bash "$top/run.sh" "$2" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" != "$3" ] || [ "$(cat "$log")" != "$4" ] || { [ -n "$5" ] && [[ "$err" != *"$5"* ]]; } \
     || [[ "$err" == *"run.sh: line"* ]]; then
    printf 'FAIL %s: exit %s (want %s), ran:\n%s\n(want:\n%s)\nstderr:\n%s\n' "$1" "$rc" "$3" "$(cat "$log")" "$4" "$err"
    fails=1
  else
    echo "ok   $1"
  fi
}
check "a new folder" "$tmp/neu" 0 "simulator
seeding $tmp/neu
program in $tmp/neu" ""
mkdir "$tmp/nur-lesen"; chmod 555 "$tmp/nur-lesen"
check "a read-only folder" "$tmp/nur-lesen" 0 "program in $tmp/nur-lesen" "cannot be written"
mkdir -p "$tmp/rig/ports"; ln -s /dev/null "$tmp/rig/ports/com1"; chmod 555 "$tmp/rig/ports" "$tmp/rig"
check "a read-only folder with a rig linked" "$tmp/rig" 0 "program in $tmp/rig" ""
mkdir "$tmp/gesperrt"; chmod 555 "$tmp/gesperrt"
check "a folder that cannot be made" "$tmp/gesperrt/work" 1 "" "cannot be made"
touch "$tmp/datei"
check "a file in the folder's path" "$tmp/datei/work" 1 "" "cannot be made"
exit $fails
