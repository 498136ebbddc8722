#!/bin/bash
# Configures and builds into build/ (or $GALLERIX_BUILD_DIR). GALLERIX_WERROR=ON
# makes every compiler warning an error (CI builds so).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GALLERIX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${GALLERIX_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${GALLERIX_WERROR:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
