#!/usr/bin/env bash
# Installs what is missing, checks that includes run one way, then builds Veltrano twice with
# warnings as errors and runs every test in both: a plain build ($VELTRANO_BUILD_DIR, default
# build-test) and one with AddressSanitizer and UBSan ($VELTRANO_ASAN_BUILD_DIR, default
# build-asan), where any finding fails the test that made it. The two suites run side by side.
# Before them, the ThreadSanitizer lane (scripts/tsan.sh, $VELTRANO_TSAN_BUILD_DIR, default build-tsan)
# builds the search for the fewest violations with its tests alone and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh
bash scripts/check-include-cycles.sh

# The sanitizers' settings, also for the test discovery that runs each test program while building.
# The leak suppression file is set on the sanitized tests themselves (cmake/VeltranoTargets.cmake).
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

PLAIN_DIR=${VELTRANO_BUILD_DIR:-build-test}
ASAN_DIR=${VELTRANO_ASAN_BUILD_DIR:-build-asan}
JOBS=$(nproc)

# A compiler cache, when Debian's ccache is installed and no launcher is chosen already: a second
# run compiles only what changed. (A fresh machine starts with an empty cache.)
LAUNCHER=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The plain build optimises the program as its own build does (-O2: its warnings come from the
# optimiser too) and the test programs' own files at -O1, which compiles them in about half the
# time; line tables (-g1) are enough for a backtrace and cost far less than full debug information.
VELTRANO_BUILD_DIR=$PLAIN_DIR bash scripts/build.sh "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVELTRANO_TEST_OPTIMIZE=-O1 -DVELTRANO_WERROR=ON
# -O1 keeps the sanitized suite quick; line tables still give each finding's file and line. Its
# test programs run whole, one process each: every test case still runs (the plain suite runs each
# case in a process of its own), without the sanitizers' start-up cost for each case.
VELTRANO_BUILD_DIR=$ASAN_DIR bash scripts/build.sh "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DVELTRANO_WERROR=ON -DVELTRANO_ASAN=ON -DVELTRANO_BUILD_BENCH=OFF -DVELTRANO_TEST_PER_PROGRAM=ON

# The ThreadSanitizer lane before the two suites, so that the suites' summaries close the output.
TSAN_DIR=${VELTRANO_TSAN_BUILD_DIR:-build-tsan}
mkdir -p "$TSAN_DIR"
tsan=0
echo "==== the search on worker threads under ThreadSanitizer, in $TSAN_DIR"
if VELTRANO_TSAN_BUILD_DIR=$TSAN_DIR bash scripts/tsan.sh "${LAUNCHER[@]}" >"$TSAN_DIR/tsan.log" 2>&1; then
    tail -n 3 "$TSAN_DIR/tsan.log"
else
    cat "$TSAN_DIR/tsan.log"
    echo "test: the ThreadSanitizer lane failed" >&2
    tsan=4
fi

# Each suite gets half the cores; both logs are shown whole when a suite fails.
half=$(((JOBS + 1) / 2))
run_suite() {
    (cd "$1" && ctest --output-on-failure --parallel "$half" --timeout 600) >"$1/ctest.log" 2>&1
}
run_suite "$PLAIN_DIR" &
plain=$!
run_suite "$ASAN_DIR" &
asan=$!
status=$tsan
wait "$plain" || status=$((status | 1))
wait "$asan" || status=$((status | 2))

for dir in "$PLAIN_DIR" "$ASAN_DIR"; do
    echo "==== tests in $dir"
    if [ $((status & 3)) -ne 0 ]; then cat "$dir/ctest.log"; else tail -n 3 "$dir/ctest.log"; fi
done
[ $((status & 1)) -eq 0 ] || echo "test: the plain suite failed" >&2
[ $((status & 2)) -eq 0 ] || echo "test: the sanitizer suite failed" >&2

exit "$status"
