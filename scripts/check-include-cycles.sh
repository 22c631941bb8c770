#!/usr/bin/env bash
# Fails when an include cycle runs through two folders of src/: a unit (a header and its .cpp) whose
# includes lead, through other units, back to itself, with units of two folders on the way. Units
# of one folder may use each other both ways. Prints each cycle with the include lines behind it
# (see scripts/include-cycles.awk for how units and their uses are read).
#
# The store's state (store/DataStore.h) holds the statistics and the month's active flags, whose
# folders stand above setup while setup's code works on the state: those two includes are the one
# sanctioned way up and are passed over. Every other include of the state header counts, so that a
# member of the state whose code leads back to the state is a cycle.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include "' src --include='*.h' --include='*.cpp' |
    grep -vE '^src/store/DataStore\.h:[0-9]+:[[:space:]]*#[[:space:]]*include "store/(statistics/StatisticsArray|schedule/MonthActiveFlags)\.h"' |
    LC_ALL=C sort || true)
if ! find src -name '*.h' -o -name '*.cpp' | awk -f "$scripts/include-cycles.awk" - <(echo "$includes"); then
    echo "check-include-cycles: no include cycle may run through two folders (see scripts/check-include-cycles.sh)" >&2
    exit 1
fi
echo "check-include-cycles: no include cycle runs through two folders"
