#!/usr/bin/env bash
# The include rules of the layers: includes point down only.
#   src/platform/    includes only platform
#   src/kernel/      platform and kernel
#   a subsystem      platform, kernel and the subsystems below it; the layers
#                    run from the bottom up: texts, devices, masterdata,
#                    recipes, calibration, measurement, reports, protocols,
#                    inspection, maintenance (so every window may use the texts)
#   src/shell/       everything but app: the top, it wires every subsystem in
#   src/app/         everything
# A folder of src/ that has no place in this order is an error too.
#
# Usage: check_includes.sh <src folder>   prints each offending include, exits 1
#        check_includes.sh --selbsttest   checks that wrong includes are found
set -u

reihe=(platform kernel texts devices masterdata recipes calibration measurement reports protocols
       inspection maintenance shell app)

pruefen() {
    local src=${1%/}
    find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
        xargs -0 awk -v src="$src/" -v reihe="${reihe[*]}" '
            BEGIN { n = split(reihe, r, " "); for (i = 1; i <= n; i++) rang[r[i]] = i; fehler = 0 }
            FNR == 1 {
                pfad = substr(FILENAME, length(src) + 1)
                schicht = substr(pfad, 1, index(pfad, "/") - 1)
                if (!(schicht in rang)) {
                    print FILENAME ": the folder src/" schicht "/ has no place in the layers" \
                          " (tests/layers/check_includes.sh)"
                    fehler = 1
                    nextfile
                }
            }
            /^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]/ {
                ziel = $0
                sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", ziel)
                sub(/[">].*/, "", ziel)
                if (index(ziel, "/") == 0)
                    next
                oben = substr(ziel, 1, index(ziel, "/") - 1)
                if (!(oben in rang))   # not a folder of src/ (Qt, the libraries, ...)
                    next
                if (rang[oben] > rang[schicht]) {
                    print FILENAME ":" FNR ": " $0 "   <- " schicht " may not include " oben
                    fehler = 1
                }
            }
            END { exit fehler }'
}

selbsttest() {
    local tmp ausgabe status erwartet
    tmp=$(mktemp -d) || exit 2
    trap 'rm -rf "$tmp"' RETURN
    mkdir -p "$tmp"/src/{platform/ui,kernel,texts,devices,masterdata/ui,shell,app,neu}
    printf '#include "platform/errors.h"\n#include <QString>\n#include <QtWidgets/QWidget>\n' >"$tmp/src/platform/gut.h"
    printf '#include "devices/modcom.h"\n#include "texts/ui/textapply.h"\n// #include "shell/frmDesktop.h"\n' \
        >"$tmp/src/masterdata/ui/gut.cpp"
    printf '#include "maintenance/frmSort.h"\n#include "masterdata/frmKunden.h"\n' >"$tmp/src/shell/gut.cpp"
    printf '#include "shell/frmSplash.h"\n' >"$tmp/src/app/gut.cpp"
    printf '#include "platform/ui/window.h"\n#include "kernel/state.h"\n' >"$tmp/src/platform/ui/schlecht.cpp"
    printf '#include "texts/texttable.h"\n' >"$tmp/src/kernel/schlecht.h"
    printf '#include "masterdata/frmKunden.h"\n' >"$tmp/src/texts/schlecht.cpp"
    printf '#include "kernel/state.h"\n  #  include <recipes/frmRezepte.h>\n' >"$tmp/src/devices/schlecht.cpp"
    printf '#include "shell/frmDesktop.h"\n' >"$tmp/src/masterdata/schlecht.cpp"
    printf '#include "app/main.h"\n' >"$tmp/src/shell/schlecht.cpp"
    printf '#include "platform/errors.h"\n' >"$tmp/src/neu/datei.cpp"
    ausgabe=$(pruefen "$tmp/src")
    status=$?
    echo "$ausgabe"
    if ((status == 0)); then
        echo "SELF-TEST FAILED: wrong includes were not reported"
        return 1
    fi
    for erwartet in 'platform/ui/schlecht.cpp:2: #include "kernel/state.h"' \
               'kernel/schlecht.h:1: #include "texts/texttable.h"' \
               'texts/schlecht.cpp:1: #include "masterdata/frmKunden.h"' \
               'devices/schlecht.cpp:2:   #  include <recipes/frmRezepte.h>' \
               'masterdata/schlecht.cpp:1: #include "shell/frmDesktop.h"' \
               'shell/schlecht.cpp:1: #include "app/main.h"' \
               'src/neu/ has no place'; do
        if ! grep -qF -- "$erwartet" <<<"$ausgabe"; then
            echo "SELF-TEST FAILED: not reported: $erwartet"
            return 1
        fi
    done
    if [[ $(grep -c . <<<"$ausgabe") -ne 7 ]]; then
        echo "SELF-TEST FAILED: a sound include was reported"
        return 1
    fi
    echo "self-test passed"
}

if [[ ${1:-} == --selbsttest ]]; then
    selbsttest
    exit $?
fi
if [[ $# -ne 1 || ! -d $1 ]]; then
    echo "usage: $0 <src folder> | --selbsttest" >&2
    exit 2
fi
pruefen "$1" && echo "include rules hold"
