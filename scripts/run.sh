#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program: no tests, no benchmarks) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
VELTRANO_BUILD_TARGET=veltrano bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo
BUILD_DIR=${VELTRANO_BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display found; starting Veltrano under a virtual X server (xvfb-run)" >&2
    exec xvfb-run -a "$BUILD_DIR/veltrano" "$@"
fi
exec "$BUILD_DIR/veltrano" "$@"
