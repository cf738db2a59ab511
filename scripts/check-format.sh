#!/usr/bin/env bash
# Checks that every C++ file git knows is formatted with the committed .clang-format.
# scripts/check-format.sh --fix formats them in place instead.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
command -v "$CLANG_FORMAT" >/dev/null || { echo "check-format: $CLANG_FORMAT not found"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.cc' '*.h' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${JOBS:-4}" "$CLANG_FORMAT" -i
  exit 0
fi
# clang-format names each file it would change in its report ("FILE:LINE:COLUMN: error: ...").
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 20 -P "${JOBS:-4}" "$CLANG_FORMAT" --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "Not formatted with .clang-format (${#unformatted[@]} files):"
  printf '  %s\n' "${unformatted[@]}"
  echo "Fix them with: bash scripts/check-format.sh --fix"
  exit 1
fi
echo "formatting: ${#files[@]} files clean"
