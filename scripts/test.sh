#!/usr/bin/env bash
# Builds the game, its tools, tests and benchmarks with both compilers the game supports, and runs
# every test in each build:
#   build/test          the sanitizer (ASan+UBSan) debug build, made with $CXX (g++ when CXX is unset);
#   build/test-release  the optimised build made with the other compiler (clang++, or g++ when CXX names
#                       a Clang), with the benchmarks built too so that they are known to compile.
# So `bash scripts/test.sh` runs the sanitizers under GCC and the optimised tests under Clang, and
# `CXX=clang++ bash scripts/test.sh` the other way round. CI runs it as it stands (.ci/run). Each build
# is made and tested even when the other fails to configure, to compile or to pass its tests, so that
# both compilers' results are seen; the script then fails, naming each build that failed and how. Any
# other step that fails (installing the packages, finding the compilers) stops it at once. So does a
# signal (Ctrl+C, SIGTERM, SIGHUP), sent to the script's process group or to the script alone: the step
# running (cmake, the build, ctest and its tests) is stopped with it, no later step starts, and the
# script says that it was interrupted and where, and exits with the signal's code (130, 143, 129).
set -euo pipefail
cd "$(dirname "$0")/.."

# A build's steps each run in a process group of their own (setsid), to which a signal to the script
# is passed on whole: ctest stopped alone would leave its tests running. Each is waited for in the
# background, so that a signal is handled at once rather than once the step has ended, and starts with
# SIGINT and SIGQUIT at their defaults, which bash ignores in a background command. Nor does a step
# outlive a script killed outright (SIGKILL, as a CI job's end may send to the script's group, which
# the step's group is not): the group's first process is sent SIGTERM the moment the script is gone
# (setpriv --pdeathsig) and passes it to the whole group. running is set while a step runs, its group
# then $!, and doing says what it does.
running="" doing=""
run_step() {
  doing=$1
  shift
  running=1
  # shellcheck disable=SC2016 # expanded by the step's own shell
  setsid setpriv --pdeathsig TERM bash -c 'trap "trap - TERM; kill -TERM 0" TERM
    env --default-signal=INT,QUIT "$@" &
    wait $!' step "$@" &
  local code=0
  wait "$!" || code=$?
  running="" doing=""
  return "$code"
}

# What failed in each build, for the end.
failed=()
interrupted() {
  local signal=$1 step=${!:-}
  trap '' INT TERM HUP
  if [ -n "$running" ]; then
    # A step just started may not yet have its group: it is ended before it runs anything.
    kill "-$signal" -- "-$step" 2> /dev/null || kill -KILL "$step" 2> /dev/null || true
    # A bound only for a step that ignores the signal.
    for _ in $(seq 300); do
      kill -0 -- "-$step" 2> /dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$step" 2> /dev/null || true
    wait "$step" 2> /dev/null || true
  fi
  echo "scripts/test.sh was interrupted (SIG$signal)${doing:+ while $doing} and stopped there" >&2
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Before that:" >&2
    printf '  %s\n' "${failed[@]}" >&2
  fi
  exit $((128 + $(kill -l "$signal")))
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM
trap 'interrupted HUP' HUP

# In the foreground, as it is: sudo may ask for a password on the terminal. A signal to the script
# alone is handled once it has ended (on a machine that has every package, at once).
doing="installing the packages"
bash scripts/install-deps.sh --tests
doing=""

sanitized=$(command -v "${CXX:-g++}") || { echo "No compiler named ${CXX:-g++}" >&2; exit 1; }
if "$sanitized" --version | grep -qi clang; then other=$(command -v g++); else other=$(command -v clang++); fi

# A build folder keeps the compiler of its first configuration (CMake's rule), so one kept from a run
# with another compiler is configured afresh.
configure() {
  local dir=$1 what=$2 cxx=$3
  shift 3
  local compiler=(-DCMAKE_CXX_COMPILER="$cxx")
  if [ -f "$dir/CMakeCache.txt" ]; then
    local cached
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
    if [ "$(readlink -f "$cached")" = "$(readlink -f "$cxx")" ]; then compiler=(); else compiler+=(--fresh); fi
  fi
  run_step "configuring $dir ($what)" cmake "${compiler[@]}" -S . -B "$dir" -G Ninja "$@"
}

build_and_test() {
  local dir=$1 what=$2
  shift 2
  if ! configure "$dir" "$what" "$@"; then
    failed+=("$dir ($what): its configuration failed")
  elif ! run_step "building $dir ($what)" cmake --build "$dir"; then
    failed+=("$dir ($what): it did not compile")
  elif ! run_step "testing $dir ($what)" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"; then
    failed+=("$dir ($what): its tests failed")
  fi
}

build_and_test build/test "sanitizers, $(basename "$sanitized")" "$sanitized" -DCMAKE_BUILD_TYPE=Debug \
  -DTARVELLO_SANITIZE=ON -DTARVELLO_TESTS=ON -DTARVELLO_BENCH=OFF
build_and_test build/test-release "optimised, $(basename "$other")" "$other" -DCMAKE_BUILD_TYPE=Release \
  -DTARVELLO_SANITIZE=OFF -DTARVELLO_TESTS=ON -DTARVELLO_BENCH=ON
if [ ${#failed[@]} -gt 0 ]; then
  echo "scripts/test.sh failed:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "scripts/test.sh: both builds pass every test"
