#!/usr/bin/env bash
# Installs what is missing, builds Veltrano with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-includes.sh
export VELTRANO_BUILD_DIR=${VELTRANO_BUILD_DIR:-build-test}
bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_WERROR=ON
cd "$VELTRANO_BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
