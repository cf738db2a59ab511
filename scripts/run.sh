#!/usr/bin/env bash
# Runs the product: the game in a window where there is a display (headless otherwise);
# until the game binary exists, the slot-math simulator's report over every machine.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
GAME="$ROOT/build/app/desktop/brimvale"
if [ -x "$GAME" ]; then
  if [ -n "${DISPLAY:-}" ]; then exec "$GAME" "$@"; fi
  exec "$GAME" --headless "$@"
fi
for machine in 0 1 2 3 4 5 6; do
  "$ROOT/build/tools/slotsim/slotsim" --machine "$machine" --spins "${SPINS:-1000000}" "$@"
done
