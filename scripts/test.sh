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
# other step that fails (installing the packages, finding the compilers) stops it at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests

sanitized=$(command -v "${CXX:-g++}") || { echo "No compiler named ${CXX:-g++}" >&2; exit 1; }
if "$sanitized" --version | grep -qi clang; then other=$(command -v g++); else other=$(command -v clang++); fi

# A build folder keeps the compiler of its first configuration (CMake's rule), so one kept from a run
# with another compiler is configured afresh.
configure() {
  local dir=$1 cxx=$2
  shift 2
  local compiler=(-DCMAKE_CXX_COMPILER="$cxx")
  if [ -f "$dir/CMakeCache.txt" ]; then
    local cached
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
    if [ "$(readlink -f "$cached")" = "$(readlink -f "$cxx")" ]; then compiler=(); else compiler+=(--fresh); fi
  fi
  cmake "${compiler[@]}" -S . -B "$dir" -G Ninja "$@"
}

# What failed in each build, for the end.
failed=()
build_and_test() {
  local dir=$1 what=$2
  shift 2
  if ! configure "$dir" "$@"; then
    failed+=("$dir ($what): its configuration failed")
  elif ! cmake --build "$dir"; then
    failed+=("$dir ($what): it did not compile")
  elif ! (cd "$dir" && ctest --output-on-failure -j "$(nproc)"); then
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
