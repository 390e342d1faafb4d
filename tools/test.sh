#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs the tests three times: a
# plain optimised build; one with the address, undefined-behaviour and float-to-integer overflow
# sanitizers and the standard library's assertions; and one with the thread sanitizer for the
# tests that run other threads (the audio output, the CD reader, the terminal's reader and the
# network connection). Every build folder builds its tests, and a run in which no test ran fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
jobs=$(nproc)

bash tools/check-format.sh

configure() {
  local folder=$1
  shift
  cmake -S . -B "out/$folder" -DVANTRO_TESTS=ON "$@" >/dev/null
}

run_tests() {
  ctest --test-dir "out/$1" --output-on-failure --no-tests=error -j"$jobs" "${@:2}"
}

echo "== release build"
configure release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=OFF
cmake --build out/release -j"$jobs"
echo "== release tests"
run_tests release

echo "== sanitize build"
configure sanitize -DCMAKE_BUILD_TYPE=Debug -DVANTRO_SANITIZE=ON -DVANTRO_TSAN=OFF
cmake --build out/sanitize -j"$jobs"
echo "== sanitize tests"
run_tests sanitize

echo "== thread sanitizer build"
configure tsan -DCMAKE_BUILD_TYPE=Debug -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=ON
cmake --build out/tsan -j"$jobs" --target media_tests line_tests cd_tests irc_tests e2e_tests
echo "== thread sanitizer tests"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
run_tests tsan -L '^media$'
run_tests tsan -L '^cd$' -R 'RealCdPlayer'
run_tests tsan -L '^line$' -R 'TerminalFrontEnd'
run_tests tsan -L '^(irc|e2e)$' -R 'Connection'
