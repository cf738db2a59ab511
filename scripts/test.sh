#!/usr/bin/env bash
# Builds and runs every test: a normal build, then AddressSanitizer with UndefinedBehaviorSanitizer,
# then ThreadSanitizer for the threaded tests, then a short run of every fuzz target.
# scripts/test.sh --quick runs the normal build only.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
QUICK=0
[ "${1:-}" = "--quick" ] && QUICK=1

bash "$ROOT/scripts/install-deps.sh"

run_ctest() {
  local dir="$1"; shift
  (cd "$dir" && ctest -j "$JOBS" --output-on-failure --no-tests=ignore "$@")
}

echo "== normal build"
bash "$ROOT/scripts/build.sh" "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_ctest "$ROOT/build"
[ "$QUICK" = 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
bash "$ROOT/scripts/build.sh" "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DBRIMVALE_SANITIZE=address,undefined -DBRIMVALE_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1
# intercept_tls_get_addr=0: this libasan misreads the dynamic TLS of the OpenGL driver's threads and
# its leak checker then crashes at exit; our own thread-locals are static TLS and still scanned.
(
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  run_ctest "$ROOT/build-asan"
)

echo "== ThreadSanitizer build (threaded tests)"
TARGET=tsan_tests bash "$ROOT/scripts/build.sh" "$ROOT/build-tsan" -DCMAKE_BUILD_TYPE=Debug \
  -DBRIMVALE_SANITIZE=thread -DBRIMVALE_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1
(
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:suppressions=$ROOT/tests/sanitizers/tsan.supp}"
  run_ctest "$ROOT/build-tsan" -L tsan
)

echo "== fuzz targets (short runs)"
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-10}"
