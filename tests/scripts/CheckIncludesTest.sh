#!/usr/bin/env bash
# The include check on small sample trees in a temporary folder: each case writes one file with
# one include and expects the check to pass or to name that file's line.
# Usage: CheckIncludesTest.sh <path of scripts/check-includes.sh>
set -uo pipefail
script=${1:?the path of check-includes.sh}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# check <ok|wrong> <file below src/> <include>
check() {
    local want=$1 file=$2 target=$3 out status
    rm -rf "$dir/src"
    mkdir -p "$dir/src/$(dirname "$file")"
    printf '#pragma once\n#include <vector>\n#include "%s"\n' "$target" >"$dir/src/$file"
    out=$(bash "$script" "$dir" 2>&1)
    status=$?
    if [ "$want" = ok ] && [ "$status" -eq 0 ]; then
        echo "ok: $file may include $target"
    elif [ "$want" = wrong ] && [ "$status" -ne 0 ] && grep -q "^src/$file:3: " <<<"$out"; then
        echo "ok: $file may not include $target"
    else
        echo "FAILED: $file including $target should be $want (exit $status)"
        sed 's/^/    /' <<<"$out"
        failures=$((failures + 1))
    fi
}

# Between the layers.
check ok engine/model/ModelBuild.h store/setup/People.h
check wrong store/setup/People.h engine/MonthSession.h
check wrong shell/Shell.h screens/setup/frmPeople.h

# Inside the store.
check ok store/statistics/Rebuild.h store/requests/RequestGrid.h
check ok store/db/Db.h store/DataStore.h
check wrong store/requests/RequestGrid.h store/schedule/ScheduleRows.h
check wrong store/setup/People.h store/OpenDataStore.h

# Inside the engine, in the order model <- assign <- run <- checks <- choose <- generate, analysis.
check ok engine/model/ModelBuild.h engine/MonthSession.h
check ok engine/assign/Placement.cpp engine/model/ModelBuild.h
check ok engine/choose/PersonChoice.cpp engine/checks/LinkCheck.h
check ok engine/generate/PlacementPass.cpp engine/choose/PersonChoice.h
check ok engine/analysis/PreSchedule.cpp engine/run/RunServices.h
check ok engine/checks/SetupCheck.cpp engine/checks/DemandCheck.h
check wrong engine/MonthSession.h engine/choose/RatioCache.h
check wrong engine/assign/PlacementStatistics.cpp engine/choose/RatioCache.h
check wrong engine/checks/SetupCheck.cpp engine/choose/PersonChoice.h
check wrong engine/model/ModelBuild.h engine/assign/Placement.h
check wrong engine/generate/PlacementPass.cpp engine/analysis/PreSchedule.h
check wrong engine/analysis/PreSchedule.cpp engine/generate/PlacementPass.h
check wrong engine/search/Search.cpp engine/model/ModelBuild.h
check wrong engine/generate/Run.cpp engine/search/Search.h

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
