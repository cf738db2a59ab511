#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [DIR [extra cmake args...]]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DIR="${1:-$ROOT/build}"
shift || true
JOBS="${JOBS:-$(nproc)}"
if [ ! -f "$DIR/build.ninja" ]; then
  cmake -S "$ROOT" -B "$DIR" -G Ninja "$@"
else
  cmake "$DIR" "$@" >/dev/null
fi
cmake --build "$DIR" -j "$JOBS" ${TARGET:+--target $TARGET}
