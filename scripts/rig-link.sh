#!/usr/bin/env bash
# rig-link.sh PORTSDIR: decides whether the rig simulator is to be started.
# Prints "simulator" when nothing is linked as PORTSDIR/com1, else "rig".
# A link left by an earlier simulator run points to a pseudo-terminal that is
# gone: it is removed (with its ergometer twin com4) and the simulator takes
# its place. A link to anything else that points nowhere is the rig's adapter
# unplugged: it stays, so that the program reports the missing port instead of
# talking to a device nobody chose.
set -euo pipefail
ports="$1"
com1="$ports/com1"
if [ -L "$com1" ] && [ ! -e "$com1" ]; then
  case "$(readlink "$com1")" in
    /dev/pts/*) rm -f "$com1" "$ports/com4" ;;
    *) echo "Rig link $com1 points to $(readlink "$com1"), which is not there (adapter unplugged?)." >&2 ;;
  esac
fi
if [ ! -e "$com1" ] && [ ! -L "$com1" ]; then
  echo simulator
else
  echo rig
fi
