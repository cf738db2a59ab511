#!/usr/bin/env bash
# Runs the product: the game in a window where there is a display, headless otherwise. Without
# arguments it starts the whole game from the beginning; headless, it runs the start for a few
# seconds and leaves a screenshot of the last frame in build/run.png. Arguments go to the game
# (brimvale --help lists them). Only when no game binary could be built does it fall back to the
# slot-math simulator's report.
#
# It prints a few lines; the game's log goes to build/brimvale.log. With --verbose first (or
# VERBOSE=1) the log is printed as well.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
VERBOSE="${VERBOSE:-}"
if [ "${1:-}" = "--verbose" ]; then
  VERBOSE=1
  shift
fi
LOG="$ROOT/build/brimvale.log"
mkdir -p "$ROOT/build"
SETUP_LOG="$ROOT/build/run-setup.log"
echo "brimvale: building (a first build takes minutes; its output goes to $SETUP_LOG)"
if ! { bash "$ROOT/scripts/install-deps.sh" && bash "$ROOT/scripts/build.sh" "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } \
  >"$SETUP_LOG" 2>&1; then
  echo "brimvale: the build failed; its output is in $SETUP_LOG" >&2
  tail -n 20 "$SETUP_LOG" >&2
  exit 1
fi
GAME="$ROOT/build/app/desktop/brimvale"

# The game with its log in the file (unless the arguments name one), stderr kept out of the terminal.
play() {
  if [ -n "$VERBOSE" ]; then
    exec "$GAME" "$@"
  fi
  local logArgs=(--log "$LOG")
  case " $* " in *" --log "* | *" --log="*) logArgs=() ;; esac
  local rc=0
  "$GAME" "$@" "${logArgs[@]}" 2>>"$LOG.stderr" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "brimvale: ended with exit code $rc; the log's last lines:" >&2
    { tail -n 5 "$LOG.stderr"; } >&2 2>/dev/null || true
  fi
  return "$rc"
}

if [ -x "$GAME" ]; then
  : >"$LOG.stderr"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "brimvale: the game opens in a window (960 x 640; --size WxH for another)"
    echo "brimvale: Escape is the back key; close the window to quit"
    echo "brimvale: the log goes to $LOG (scripts/run.sh --verbose prints it here)"
    play "$@"
    exit $?
  fi
  if [ "$#" -eq 0 ]; then
    SHOT="$ROOT/build/run.png"
    echo "brimvale: no display: running the start headless for 5 s; the log goes to $LOG"
    # The configuration loading scene hands over after its first one-second check.
    play --headless --seed 1 --seconds 5 --screenshot "$SHOT"
    echo "brimvale: the last frame is in $SHOT"
    exit 0
  fi
  echo "brimvale: no display: running headless; the log goes to $LOG"
  case " $* " in *" --headless "*) play "$@" ;; *) play --headless "$@" ;; esac
  exit $?
fi
echo "no game binary; the slot-math simulator's report instead" >&2
for machine in 0 1 2 3 4 5 6; do
  "$ROOT/build/tools/slotsim/slotsim" --machine "$machine" --spins "${SPINS:-1000000}" "$@"
done
