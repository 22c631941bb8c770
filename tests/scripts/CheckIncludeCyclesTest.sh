#!/usr/bin/env bash
# The include-cycle check on small sample trees in a temporary folder: each case writes a few files,
# each with the includes it names, and expects the check to pass or to refuse a cycle.
# Usage: CheckIncludeCyclesTest.sh <path of scripts/check-include-cycles.sh>
set -uo pipefail
script=${1:?the path of check-include-cycles.sh}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# check <ok|cycle> <what the case is> <file below src/>=<include>,<include>... ...
# A cycle must be refused with the first file's include line named.
check() {
    local want=$1 what=$2 entry file includes target out status first=""
    shift 2
    rm -rf "$dir/src"
    for entry in "$@"; do
        file=${entry%%=*}
        includes=${entry#*=}
        mkdir -p "$dir/src/$(dirname "$file")"
        printf '#include <vector>\n' >"$dir/src/$file"
        IFS=, read -ra targets <<<"$includes"
        for target in "${targets[@]}"; do
            printf '#include "%s"\n' "$target" >>"$dir/src/$file"
        done
        [ -n "$first" ] || first="src/$file:2: #include \"${targets[0]}\""
    done
    out=$(bash "$script" "$dir" 2>&1)
    status=$?
    if [ "$want" = ok ] && [ "$status" -eq 0 ]; then
        echo "ok: passes: $what"
    elif [ "$want" = cycle ] && [ "$status" -ne 0 ] && grep -q "^include cycle through two folders: " <<<"$out" &&
        grep -qF "$first" <<<"$out"; then
        echo "ok: refused: $what"
    else
        echo "FAILED: $what should be $want (exit $status)"
        sed 's/^/    /' <<<"$out"
        failures=$((failures + 1))
    fi
}

check cycle "two units of two folders that include each other" \
    store/setup/People.h=store/db/Db.h store/setup/People.cpp=store/setup/People.h \
    store/db/Db.cpp=store/setup/People.h store/db/Db.h=common/Result.h
check cycle "a member of the state whose .cpp leads back to the state, through a unit of another folder" \
    store/db/FolderLock.cpp=store/db/DatabaseFile.h store/db/FolderLock.h=common/Result.h \
    store/DataStore.h=store/db/FolderLock.h,store/setup/Calendar.h \
    store/db/DatabaseFile.cpp=store/DataStore.h store/db/DatabaseFile.h=common/Result.h \
    store/setup/Calendar.cpp=store/DataStore.h store/setup/Calendar.h=common/Result.h
check cycle "a cycle through three folders, one step through a header of no unit" \
    engine/model/Model.cpp=engine/run/Run.h engine/model/Model.h=common/Result.h \
    engine/run/Run.cpp=engine/Session.h engine/run/Run.h=common/Result.h \
    engine/Session.h=engine/checks/Check.h \
    engine/checks/Check.cpp=engine/model/Model.h engine/checks/Check.h=common/Result.h
check ok "units of one folder that include each other" \
    store/setup/People.cpp=store/setup/CallTypes.h store/setup/People.h=common/Result.h \
    store/setup/CallTypes.cpp=store/setup/People.h store/setup/CallTypes.h=common/Result.h
check ok "the state that includes its members' headers, whose .cpp include the state" \
    store/DataStore.h=store/db/FolderLock.h,store/setup/Calendar.h \
    store/db/FolderLock.cpp=store/db/FolderLock.h store/db/FolderLock.h=common/Result.h \
    store/db/DatabaseFile.cpp=store/DataStore.h store/db/DatabaseFile.h=common/Result.h \
    store/setup/Calendar.cpp=store/DataStore.h store/setup/Calendar.h=common/Result.h
check ok "includes that run one way through three folders" \
    engine/checks/Check.cpp=engine/run/Run.h engine/run/Run.cpp=engine/model/Model.h \
    engine/run/Run.h=engine/model/Model.h engine/model/Model.cpp=common/Result.h engine/model/Model.h=common/Result.h

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
