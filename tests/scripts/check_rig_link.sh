#!/usr/bin/env bash
# The start script's choice between the rig and the simulator, per link state:
# no link, a simulator's stale pseudo-terminal link, an unplugged adapter's
# link (it must stay, never be replaced), and a link to a present device.
set -u
script="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fails=0
check() {  # name, expected output, expected: com1 kept (1) or gone (0)
  local out kept=0
  out=$(bash "$script" "$tmp/ports" 2>/dev/null)
  { [ -L "$tmp/ports/com1" ] || [ -e "$tmp/ports/com1" ]; } && kept=1
  if [ "$out" != "$2" ] || [ "$kept" != "$3" ]; then
    echo "FAIL $1: printed '$out' (want '$2'), com1 kept $kept (want $3)"; fails=1
  else
    echo "ok   $1"
  fi
  rm -rf "$tmp/ports"
}
mkdir -p "$tmp/ports"; check "no link" simulator 0
mkdir -p "$tmp/ports"; ln -s /dev/pts/987654 "$tmp/ports/com1"; ln -s /dev/pts/987655 "$tmp/ports/com4"
check "stale simulator link" simulator 0
mkdir -p "$tmp/ports"; ln -s /dev/ttyUSB-unplugged-987 "$tmp/ports/com1"; check "unplugged adapter" rig 1
mkdir -p "$tmp/ports"; ln -s /dev/null "$tmp/ports/com1"; check "present device" rig 1
exit $fails
