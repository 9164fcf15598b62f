#!/usr/bin/env bash
# Builds the game, its tools, tests and benchmarks with both compilers the game supports, and runs
# every test in each build:
#   build/test          the sanitizer (ASan+UBSan) debug build, made with $CXX (g++ when CXX is unset);
#   build/test-release  the optimised build made with the other compiler (clang++, or g++ when CXX names
#                       a Clang), with the benchmarks built too so that they are known to compile.
# So `bash scripts/test.sh` runs the sanitizers under GCC and the optimised tests under Clang, and
# `CXX=clang++ bash scripts/test.sh` the other way round. CI runs it as it stands (.ci/run). The script
# stops at the first step that fails.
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

build_and_test() {
  local dir=$1
  shift
  configure "$dir" "$@"
  cmake --build "$dir"
  (cd "$dir" && ctest --output-on-failure -j "$(nproc)")
}

build_and_test build/test "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DTARVELLO_SANITIZE=ON -DTARVELLO_TESTS=ON \
  -DTARVELLO_BENCH=OFF
build_and_test build/test-release "$other" -DCMAKE_BUILD_TYPE=Release -DTARVELLO_SANITIZE=OFF \
  -DTARVELLO_TESTS=ON -DTARVELLO_BENCH=ON
