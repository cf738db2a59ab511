#!/usr/bin/env bash
# Builds and runs every test: the formatting check, a normal build (warnings are errors), then
# AddressSanitizer with UndefinedBehaviorSanitizer, then ThreadSanitizer for the threaded tests, then a
# short run of every fuzz target. The build trees and the sanitizers' options are the presets of
# CMakePresets.json (`cmake --preset NAME` makes the same trees by hand).
# The ASan options hold intercept_tls_get_addr=0: this libasan misreads the dynamic TLS of the OpenGL
# driver's threads and its leak checker then crashes at exit; our own thread-locals are static TLS.
# scripts/test.sh --quick runs the formatting check and the normal build only.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
QUICK=0
[ "${1:-}" = "--quick" ] && QUICK=1

bash "$ROOT/scripts/install-deps.sh"
cd "$ROOT"

# The four build trees take about 6 GB; a full disk shows up as compiler errors deep in the log, so
# say it plainly first.
free_gb=$(( $(df -Pk "$ROOT" | awk 'NR==2 {print $4}') / 1024 / 1024 ))
if [ "$free_gb" -lt 8 ]; then
  echo "warning: only ${free_gb} GB free beside $ROOT; the full run needs about 6 GB (--quick about 2 GB)"
fi

# build_and_test PRESET: configures, builds and runs the tests of one preset.
build_and_test() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$JOBS"
  ctest --preset "$1" -j "$JOBS"
}

echo "== formatting"
bash "$ROOT/scripts/check-format.sh"

echo "== normal build"
build_and_test normal
[ "$QUICK" = 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
build_and_test asan

echo "== ThreadSanitizer build (threaded tests)"
build_and_test tsan

echo "== fuzz targets (short runs)"
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-10}"
