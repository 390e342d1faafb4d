#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs the tests three times: a
# plain optimised build; one with the address, undefined-behaviour and float-to-integer overflow
# sanitizers and the standard library's assertions, which alone also replays the fuzz targets'
# seeds and past crashes; and one with the thread sanitizer, of only the tests that run other
# threads (the audio output, the CD reader, the terminal's reader, the network connection and the
# event loop's posting). Benchmarks are not built here (tools/bench.sh does). A run in which no
# test ran fails. Prints how long each phase took, and the total.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

phase_names=()
phase_seconds=()
phases_started=$EPOCHREALTIME
current_phase=
# Runs "$@" as the phase named $1 and notes how long it took.
phase() {
  local name=$1 start=$EPOCHREALTIME
  shift
  echo "== $name"
  current_phase=$name
  "$@"
  current_phase=
  phase_names+=("$name")
  phase_seconds+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')")
}
print_phases() {
  local status=$? i
  echo "== time per phase"
  for i in "${!phase_names[@]}"; do printf '%-28s %8s s\n' "${phase_names[$i]}" "${phase_seconds[$i]}"; done
  if [ -n "$current_phase" ]; then echo "failed: $current_phase"; fi
  printf '%-28s %8s s\n' "total$([ "$status" -eq 0 ] || echo " (failed)")" \
    "$(awk -v a="$phases_started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')"
}
trap print_phases EXIT

source tools/deps.sh
source tools/configure.sh
phase install vantro_install_missing "${vantro_build_packages[@]}" "${vantro_test_packages[@]}"
phase "format check" bash tools/check-format.sh

run_tests() {
  ctest --test-dir "out/$1" --output-on-failure --no-tests=error -j"$jobs" "${@:2}"
}

common=(-DVANTRO_TESTS=ON -DVANTRO_BENCH=OFF)
phase "release configure" vantro_configure out/release "${common[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=OFF -DVANTRO_FUZZ_REPLAY=OFF
phase "release build" cmake --build out/release
phase "release tests" run_tests release

phase "sanitize configure" vantro_configure out/sanitize "${common[@]}" \
  -DCMAKE_BUILD_TYPE=Debug -DVANTRO_SANITIZE=ON -DVANTRO_TSAN=OFF -DVANTRO_FUZZ_REPLAY=ON
phase "sanitize build" cmake --build out/sanitize
# The slowest real-server tests run in the release build only: the second IRC server's, the
# channel's and the pacing's. What they add is how a server answers and how long the bot waits,
# which the sanitizers do not change (the same code runs under them in the virtual-time tests),
# and real-clock tests run one at a time.
phase "sanitize tests" run_tests sanitize -E '/inspircd|ServicesSignOn|ChannelTest|AtTheDefaultPacing'


phase "tsan configure" vantro_configure out/tsan "${common[@]}" \
  -DCMAKE_BUILD_TYPE=Debug -DVANTRO_SANITIZE=OFF -DVANTRO_TSAN=ON -DVANTRO_FUZZ_REPLAY=OFF
phase "tsan build" cmake --build out/tsan --target threaded_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
phase "tsan tests" run_tests tsan
