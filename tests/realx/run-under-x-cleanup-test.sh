#!/usr/bin/env bash
# Nothing run-under-x.sh starts outlives it when it is killed outright (SIGKILL), alone or with its
# whole process group (as when CTest's group is killed): its X server, window manager, D-Bus daemon and
# program all end, and its temporary folder goes.
#   run-under-x-cleanup-test.sh RUN_UNDER_X WM...
# A run's processes are those whose environment holds a mark of that run, so that the real-X tests
# running beside this one are never looked at. Its temporary folder is made in a folder of its own.
set -uo pipefail
run_under_x=$1
shift
source "$(dirname "$0")/../support/shell-test.sh"

# The processes whose environment holds the mark, as "PID NAME: COMMAND LINE".
marked() {
  local environ pid
  for environ in $(grep -lsF "TARVELLO_REALX_CLEANUP_MARK=$1" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null): $(tr '\0' ' ' 2>/dev/null < "/proc/$pid/cmdline")"
  done
}

# Waits up to 30 s (a bound for a loaded machine; this checks the clean-up, not its speed) until the
# command succeeds.
within_30s() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

for wm in "$@"; do
  for killed in script group; do
    case=$wm/$killed
    mark=$$-$wm-$killed-$RANDOM
    tmp=$work/$wm-$killed
    mkdir -p "$tmp"
    # In a session of its own, so that its process group is its own to kill.
    # The program is known by its command line: the script runs sleep as well, while it waits.
    TMPDIR=$tmp TARVELLO_REALX_CLEANUP_MARK=$mark setsid bash "$run_under_x" "$wm" sleep 612 \
      > "$tmp.out" 2>&1 &
    pid=$!
    # Started once the window manager and the program run.
    started() {
      local running
      running=$(marked "$mark")
      grep -q " sleep: sleep 612 $" <<< "$running" && { [ "$wm" = none ] || grep -q " $wm: " <<< "$running"; }
    }
    if ! within_30s started; then
      fail "$case: did not start: $(cat "$tmp.out") $(marked "$mark")"
      kill -KILL -- "-$pid" 2> /dev/null
      continue
    fi
    before=$(marked "$mark" | tr '\n' ';')
    if [ "$killed" = script ]; then kill -KILL "$pid"; else kill -KILL -- "-$pid"; fi
    wait "$pid" 2> /dev/null
    gone() {
      [ -z "$(marked "$mark")" ] && [ -z "$(ls -A "$tmp")" ]
    }
    within_30s gone ||
      fail "$case: left $(marked "$mark" | tr '\n' ';') (of $before) and in its temporary folder: $(ls -A "$tmp")"
    # Whatever is left is ended here, so that no failure leaves it running.
    for left in $(marked "$mark" | cut -d' ' -f1); do kill -KILL "$left" 2> /dev/null; done
  done
done

finish "run-under-x.sh: nothing outlives a killed run"
