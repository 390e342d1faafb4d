#!/usr/bin/env bash
# Fails when a source file is not formatted as .clang-format says; `--fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The sources git knows; a listing that fails (no git, not a clone) fails the check rather than
# passing it with nothing checked.
listing=$(git ls-files -- '*.h' '*.cpp')
mapfile -t files <<<"$listing"
if [ -z "$listing" ] || [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: no source files found" >&2
  exit 1
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
fi
