#!/usr/bin/env bash
# Runs the product: the game in a window where there is a display, headless otherwise. Without
# arguments it starts the whole game from the beginning; headless, it runs the start for a few
# seconds and leaves a screenshot of the last frame in build/run.png. Arguments go to the game
# (brimvale --help lists them). Only when no game binary could be built does it fall back to the
# slot-math simulator's report.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
GAME="$ROOT/build/app/desktop/brimvale"
if [ -x "$GAME" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$GAME" "$@"
  fi
  if [ "$#" -eq 0 ]; then
    SHOT="$ROOT/build/run.png"
    # The configuration loading scene hands over after its first one-second check.
    "$GAME" --headless --seed 1 --seconds 5 --screenshot "$SHOT"
    echo "no display: ran headless; the last frame is in $SHOT"
    exit 0
  fi
  case " $* " in *" --headless "*) exec "$GAME" "$@" ;; esac
  exec "$GAME" --headless "$@"
fi
echo "no game binary; the slot-math simulator's report instead" >&2
for machine in 0 1 2 3 4 5 6; do
  "$ROOT/build/tools/slotsim/slotsim" --machine "$machine" --spins "${SPINS:-1000000}" "$@"
done
