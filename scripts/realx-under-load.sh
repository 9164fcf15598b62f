#!/usr/bin/env bash
# Runs the real-X suite again and again on a busy machine and tallies the runs, to show that it fails
# only when the game does:
#   bash scripts/realx-under-load.sh [--load pinned|every-core|niced] [RUNS] [BUILD_FOLDER]
# RUNS defaults to 20; BUILD_FOLDER to build/test (any build folder of the checkout with the tests built
# will do; a relative one is taken from the checkout).
# Each run is `ctest -L realx -j 5` (every window manager's test, all at once), under one of these loads:
#   pinned      (the default) pinned with taskset onto the cores TARVELLO_LOAD_CORES names (taskset's
#               list, default 0,1), which busy loops keep loaded meanwhile (two a core);
#   every-core  beside busy loops on every core of the machine (six a core);
#   niced       as every-core, with the suite and the game (ctest and all it starts) niced to 10.
# TARVELLO_LOAD_LOOPS sets how many busy loops run in all. A failing run's output and screens are kept
# in BUILD_FOLDER/realx-under-load/run-N; the tally is printed at the end, and the script fails if any
# run did.
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [--load pinned|every-core|niced] [RUNS] [BUILD_FOLDER]" >&2
  exit 2
}
load=pinned
if [ "${1:-}" = --load ]; then
  [ $# -ge 2 ] || usage
  load=$2
  shift 2
fi
case $load in
  pinned) cores=${TARVELLO_LOAD_CORES:-0,1} per_core=2 ;;
  every-core | niced) cores=0-$(($(nproc) - 1)) per_core=6 ;;
  *) usage ;;
esac
runs=${1:-20}
build=${2:-build/test}
[[ $runs =~ ^[1-9][0-9]*$ ]] || usage
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "realx-under-load: $build is not a build folder with tests (bash scripts/test.sh makes build/test)" >&2
  exit 2
fi
for tool in taskset ctest nproc; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "realx-under-load: $tool is not installed" >&2
    exit 2
  fi
done
build=$(cd "$build" && pwd)

# The cores taskset's list names, one a line: "0,2-3" gives 0, 2 and 3.
core_count=0
IFS=, read -ra ranges <<<"$cores"
for range in "${ranges[@]}"; do
  if [[ $range =~ ^([0-9]+)-([0-9]+)$ ]]; then
    core_count=$((core_count + BASH_REMATCH[2] - BASH_REMATCH[1] + 1))
  elif [[ $range =~ ^[0-9]+$ ]]; then
    core_count=$((core_count + 1))
  else
    echo "realx-under-load: TARVELLO_LOAD_CORES is not a list of cores: $cores" >&2
    exit 2
  fi
done
loops=${TARVELLO_LOAD_LOOPS:-$((core_count * per_core))}
run_ctest=(taskset -c "$cores" ctest)
[ "$load" = niced ] && run_ctest=(taskset -c "$cores" nice -n 10 ctest)

# Each run's ctest is a job in a process group of its own, waited for in the background, so that a
# signal to this script ends at once: the run (ctest and the tests it started, which clean up after
# themselves on SIGTERM) and then the busy loops.
busy=()
run_group=""
stop_all() {
  local pid
  if [ -n "$run_group" ]; then
    kill -TERM -- "-$run_group" 2>/dev/null
    wait "$run_group" 2>/dev/null
    run_group=""
  fi
  for pid in "${busy[@]}"; do
    kill "$pid" 2>/dev/null
  done
  wait "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq "$loops"); do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  busy+=($!)
done

kept=$build/realx-under-load
rm -rf "$kept"
mkdir -p "$kept"
declare -A failed_wm=()
failing=0
echo "realx-under-load: $runs runs of ctest -L realx in $build under the $load load: on cores $cores" \
  "with $loops busy loops"
for run in $(seq "$runs"); do
  rm -rf "$build/realx-screens"
  log=$kept/run-$run.log
  started=$SECONDS
  set -m
  (cd "$build" && exec "${run_ctest[@]}" -L realx -j 5 --output-on-failure) >"$log" 2>&1 &
  run_group=$!
  set +m
  wait "$run_group"
  status=$?
  run_group=""
  took=$((SECONDS - started))
  if [ $status -eq 0 ]; then
    echo "run $run: passed (${took} s)"
    rm -f "$log"
    continue
  fi
  failing=$((failing + 1))
  mkdir -p "$kept/run-$run"
  mv "$log" "$kept/run-$run/ctest.log"
  [ -d "$build/realx-screens" ] && mv "$build/realx-screens" "$kept/run-$run/screens"
  tests=$(sed -n 's/^[[:space:]]*[0-9]* - \(realx\.[a-z0-9]*\) .*/\1/p' "$kept/run-$run/ctest.log" | tr '\n' ' ')
  for test in $tests; do
    failed_wm[$test]=$((${failed_wm[$test]:-0} + 1))
  done
  echo "run $run: FAILED: ${tests:-ctest itself} (${took} s; kept in $kept/run-$run)"
done

echo "realx-under-load: $runs runs, $((runs - failing)) passing, $failing failing"
for test in "${!failed_wm[@]}"; do
  echo "  $test failed in ${failed_wm[$test]} runs"
done
[ $failing -eq 0 ]
