#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds: scripts/fuzz.sh [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECONDS_EACH="${1:-10}"
DIR="$ROOT/build-fuzz"
# The tree is the "fuzz" preset of CMakePresets.json.
(cd "$ROOT" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "${JOBS:-$(nproc)}")
[ -s "$DIR/fuzz-targets.txt" ] || { echo "fuzz: no targets"; exit 0; }
while read -r target; do
  [ -n "$target" ] || continue
  exe="$(find "$DIR/fuzz" -type f -name "$target" -perm -u+x | head -1)"
  corpus="$DIR/corpus/$target"
  mkdir -p "$corpus"
  seed_dir="$ROOT/fuzz/corpus/$target"
  echo "fuzz: $target for ${SECONDS_EACH}s"
  args=("$corpus")
  [ -d "$seed_dir" ] && args+=("$seed_dir")
  "$exe" -max_total_time="$SECONDS_EACH" -print_final_stats=0 "${args[@]}" 2>"$DIR/$target.log" \
    || { tail -50 "$DIR/$target.log"; echo "fuzz: $target failed"; exit 1; }
done < "$DIR/fuzz-targets.txt"
echo "fuzz: all targets ran clean"
