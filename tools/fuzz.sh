#!/usr/bin/env bash
# Fuzzes every target under tests/fuzz/targets/ for SECONDS each (default 60), or until it has run
# RUNS inputs when that comes first (`tools/fuzz.sh 3600 10000000`: ten million each, an hour at
# most). Names after RUNS fuzz only those targets, in that order (`tools/fuzz.sh 3600 10000000
# mp3_length ini_profile`); the slowest first lets the two lanes end together. Installs clang and
# its fuzzer runtime when missing, builds the targets with libFuzzer and the address and
# undefined-behaviour sanitizers in out/fuzz, runs each on a scratch copy of its seeds (so the
# repository's corpus is not flooded), two targets at a time on a machine with two cores or more,
# and prints the executions of each. An input that crashes a target is copied into
# tests/fuzz/regressions/NAME/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
source tools/configure.sh
vantro_install_missing "${vantro_build_packages[@]}" clang libclang-rt-14-dev

seconds=${1:-60}
runs=${2:--1}
shift $(($# < 2 ? $# : 2))
build=out/fuzz
work=$build/runs
jobs=$(nproc)
jobs=$((jobs > 2 ? 2 : jobs))

vantro_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTRO_FUZZ=ON -DVANTRO_TESTS=OFF
names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  for source in tests/fuzz/targets/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
for name in "${names[@]}"; do
  if [ ! -f "tests/fuzz/targets/$name.cpp" ]; then
    echo "no fuzz target $name (tests/fuzz/targets/$name.cpp)" >&2
    exit 2
  fi
done
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# Longest input per target: what the real input can be, with room to spare (a tag is 128 bytes,
# a room line a few hundred; settings, lists and scenarios a few kilobytes; songs and disc images
# are cut short, an image to a sheet and a few sectors).
max_len_of() {
  case "$1" in
    id3v1) echo 160 ;;
    command_line) echo 512 ;;
    html_to_*) echo 1024 ;;
    ini_profile) echo 2048 ;;
    mp3_length) echo 8192 ;;
    disc_image) echo 12288 ;;
    *) echo 4096 ;;
  esac
}

# Fuzzes one target; its row of the table goes to $work/NAME/row.
fuzz_one() {
  local name=$1
  local corpus=$work/$name/corpus
  local artifacts=$work/$name/crashes
  mkdir -p "$corpus" "$artifacts"
  if [ -d "tests/fuzz/corpus/$name" ]; then cp -r "tests/fuzz/corpus/$name/." "$corpus/"; fi
  if [ -d "tests/fuzz/regressions/$name" ]; then cp -r "tests/fuzz/regressions/$name/." "$corpus/"; fi
  echo "== $name ($seconds s$([ "$runs" -ge 0 ] && echo " or $runs runs"))" >&2
  local log=$work/$name/log.txt
  local status=0
  # libcdio leaves a little unfreed when an image fails to open (tools/lsan-libcdio.supp).
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tools/lsan-libcdio.supp \
    "$build/bin/fuzz_$name" "$corpus" \
    -max_total_time="$seconds" -runs="$runs" -max_len="$(max_len_of "$name")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 ||
    status=$?
  local executions rate verdict=ok
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts")" ]; then
    verdict=CRASH
    mkdir -p "tests/fuzz/regressions/$name"
    for crash in "$artifacts"/*; do
      [ -e "$crash" ] || continue
      cp "$crash" "tests/fuzz/regressions/$name/"
      echo "   saved tests/fuzz/regressions/$name/$(basename "$crash")" >&2
    done
    grep -m1 -A12 -E '^==[0-9]+==ERROR|^SUMMARY|deadly signal' "$log" >&2 || tail -20 "$log" >&2
  fi
  echo "$name|${executions:-?}|${rate:-?}|$verdict" >"$work/$name/row"
}

rm -rf "$work"
mkdir -p "$work"
# One target per core at a time (two at most), each fuzzer being single-threaded.
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$name" &
done
wait

failed=()
rows=()
for name in "${names[@]}"; do
  row=$(cat "$work/$name/row" 2>/dev/null || echo "$name|?|?|CRASH")
  rows+=("$row")
  if [[ "$row" == *"|CRASH" ]]; then failed+=("$name"); fi
done

format="%-20s %14s %12s %10s %8s\n"
# The goal: ten million executions in a minute.
goal_rate=166667
printf "$format" target executions "exec/s" "10M/min" result
for row in "${rows[@]}"; do
  IFS='|' read -r name executions rate verdict <<<"$row"
  met=-
  if [[ "$rate" =~ ^[0-9]+$ ]]; then met=$([ "$rate" -ge "$goal_rate" ] && echo yes || echo no); fi
  # The format string is the table's layout.
  # shellcheck disable=SC2059
  printf "$format" "$name" "$executions" "$rate" "$met" "$verdict"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "crashed: ${failed[*]} (inputs saved under tests/fuzz/regressions/)" >&2
  exit 1
fi
