#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test twice: a plain
# build, and one with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
jobs=$(nproc)

bash tools/check-format.sh

for kind in release sanitize; do
  if [ "$kind" = sanitize ]; then
    flags=(-DCMAKE_BUILD_TYPE=Debug -DVANTRO_SANITIZE=ON)
  else
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  echo "== $kind build"
  cmake -S . -B "out/$kind" "${flags[@]}" >/dev/null
  cmake --build "out/$kind" -j"$jobs"
  echo "== $kind tests"
  ctest --test-dir "out/$kind" --output-on-failure -j"$jobs"
done
