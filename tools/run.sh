#!/usr/bin/env bash
# Installs what is missing, builds vantro and starts it. Without arguments it runs in the terminal
# on the built-in simulated chat client; any arguments are passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
cmake -S . -B out/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build out/release -j"$(nproc)" --target vantro
exec out/release/src/vantro "$@"
