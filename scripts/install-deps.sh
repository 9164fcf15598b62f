#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, skipping what is already there;
# with --tests, also the second compiler the test command builds with and the X servers and window
# managers of the real-X suite.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libsqlite3-dev
          libgtest-dev libbenchmark-dev fonts-liberation fonts-dejavu-core)
# The test command builds with Clang as well as GCC (scripts/test.sh); libclang-rt-dev holds Clang's
# sanitizer runtimes, and llvm its llvm-symbolizer, which names the frames of a leak (tests/lsan.supp).
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang libclang-rt-dev llvm)
  # The real-X suite (tests/realx) runs the game's windows on a virtual X server under each of these
  # window managers, on a D-Bus session bus of the run's own (dbus-daemon; its clean-up test talks on it
  # with dbus-send), and types into them through the XTest extension.
  packages+=(xvfb openbox xfwm4 icewm fluxbox dbus-daemon dbus-bin libxcb-xtest0-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
