#!/usr/bin/env bash
# Installs what building and running the program needs when any of it is missing, builds vantro
# alone (Ninja, lld and ccache) and starts it. Without arguments it runs in the terminal on the
# built-in simulated chat client; any arguments are passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
source tools/configure.sh
vantro_install_missing "${vantro_build_packages[@]}"
vantro_configure out/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRO_TESTS=OFF \
  -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=OFF
cmake --build out/release --target vantro
exec out/release/bin/vantro "$@"
