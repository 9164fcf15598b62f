#!/usr/bin/env bash
# Nothing run-under-x.sh starts outlives it, however it is stopped: by SIGTERM, SIGINT (Ctrl+C) or
# SIGKILL, to the script alone or to its whole process group (as when CTest's group is killed), or by
# the end of whatever started it (as when CTest alone is stopped), or with every process it started (as
# CTest ends a test past its time limit). Its X server, window manager, D-Bus session bus and program all
# end, and its temporary folder goes, with the folders the program made for itself.
#   run-under-x-cleanup-test.sh RUN_UNDER_X WM...
# Runs under the first window manager named are stopped by each signal, the others' by SIGKILL (the
# other signals take the script's own clean-up, the same under every window manager).
# A run's processes are those whose environment holds a mark of that run, so that the real-X tests
# running beside this one are never looked at. Its temporary folder is made in a folder of its own.
set -uo pipefail
# Ended with whatever started it, as run-under-x.sh is (CTest stopped by a signal of its own leaves its
# tests running): its parent's death comes as a SIGTERM, and the run it has going, run-under-x.sh, ends
# with it in turn.
if [ "${TARVELLO_REALX_PARENT_DEATH:-}" != "$$" ]; then
  TARVELLO_REALX_PARENT_DEATH=$$ exec setpriv --pdeathsig TERM bash -c \
    '[ "$PPID" = "$1" ] && shift && exec bash "$@"' cleanup-test "$PPID" "$0" "$@"
fi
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

# Waits until the command succeeds, for up to two minutes: a bound only for a run that hangs, as long
# as run-under-x.sh's own for its X server (this checks the clean-up, not its speed).
within_bound() {
  await_within 120 "$@"
}

# After the run of case $case, marked $mark with its temporary folder in $tmp, was killed: nothing of
# it is left ($1: what ran before the kill), and whatever is, is ended here, so that no failure leaves
# it running.
nothing_left() {
  gone() {
    [ -z "$(marked "$mark")" ] && [ -z "$(ls -A "$tmp")" ]
  }
  within_bound gone ||
    fail "$case: left $(marked "$mark" | tr '\n' ';') (of $1) and in its temporary folder: $(ls -A "$tmp")"
  for left in $(marked "$mark" | cut -d' ' -f1); do kill -KILL "$left" 2> /dev/null; done
}

# The program stands in for the real-X tests: as they do, it makes a temporary folder for itself and
# talks on the session bus (which libdbus starts for a program that finds none), and then runs.
program=(bash -c 'mktemp -d > /dev/null && dbus-send --session --print-reply --dest=org.freedesktop.DBus \
  / org.freedesktop.DBus.GetId > /dev/null && exec sleep 612')
# Each run's temporary folder is one of this test's own, named by a number: the run's bus is a socket in it,
# whose path D-Bus takes only up to 99 bytes long, and this test runs under run-under-x.sh itself.
runs=0
signals=(TERM INT KILL)
for wm in "$@"; do
  [ "$wm" = "$1" ] || signals=(KILL)
  for signal in "${signals[@]}"; do
    for killed in script group; do
      case=$wm/$signal/$killed
      mark=$$-$wm-$signal-$killed-$RANDOM
      tmp=$work/$((++runs))
      mkdir -p "$tmp"
      # In a session of its own, so that its process group is its own to kill; with SIGINT handled as
      # at a terminal, not ignored as a shell's background job has it.
      TMPDIR=$tmp TARVELLO_REALX_CLEANUP_MARK=$mark env --default-signal=INT setsid bash "$run_under_x" \
        "$wm" "${program[@]}" > "$tmp.out" 2>&1 &
      pid=$!
      # Started once the window manager and the program run. The program is known by its command line:
      # the script runs sleep as well, while it waits.
      started() {
        local running
        running=$(marked "$mark")
        grep -q " sleep: sleep 612 $" <<< "$running" &&
          { [ "$wm" = none ] || grep -q " $wm: " <<< "$running"; }
      }
      if ! within_bound started; then
        fail "$case: did not start: $(cat "$tmp.out") $(marked "$mark")"
        kill -KILL -- "-$pid" 2> /dev/null
        continue
      fi
      before=$(marked "$mark" | tr '\n' ';')
      if [ "$killed" = script ]; then kill "-$signal" "$pid"; else kill "-$signal" -- "-$pid"; fi
      wait "$pid" 2> /dev/null
      nothing_left "$before"
    done
  done
done

# Killed with its process group while it starts, on a machine slow to start the watcher (a setsid on
# PATH that waits before starting it): whatever has started by then ends too. Killed as soon as its X
# server runs, or, should nothing run before it, once the watcher has started.
slow=$work/slow-watcher
mkdir -p "$slow"
printf '%s\n' '#!/usr/bin/env bash' 'case "$*" in *watch*) sleep 3 ;; esac' \
  "exec $(command -v setsid) \"\$@\"" > "$slow/setsid"
chmod +x "$slow/setsid"
case=none/starting
mark=$$-starting-$RANDOM
tmp=$work/$((++runs))
mkdir -p "$tmp"
PATH=$slow:$PATH TMPDIR=$tmp TARVELLO_REALX_CLEANUP_MARK=$mark setsid bash "$run_under_x" none sleep 612 \
  > "$tmp.out" 2>&1 &
pid=$!
server_or_watcher() {
  grep -q -e " Xvfb: " -e " bash: bash -c .*watch" <<< "$(marked "$mark")"
}
within_bound server_or_watcher || fail "$case: did not start: $(cat "$tmp.out") $(marked "$mark")"
before=$(marked "$mark" | tr '\n' ';')
kill -KILL -- "-$pid"
wait "$pid" 2> /dev/null
nothing_left "$before"

# Its parent stopped outright, as CTest stopped by a signal leaves the tests it started: the run ends too.
case=none/parent
mark=$$-parent-$RANDOM
tmp=$work/$((++runs))
mkdir -p "$tmp"
TMPDIR=$tmp TARVELLO_REALX_CLEANUP_MARK=$mark setsid bash -c 'bash "$@" & wait' parent "$run_under_x" none \
  "${program[@]}" > "$tmp.out" 2>&1 &
pid=$!
started() {
  grep -q " sleep: sleep 612 $" <<< "$(marked "$mark")"
}
within_bound started || fail "$case: did not start: $(cat "$tmp.out") $(marked "$mark")"
before=$(marked "$mark" | tr '\n' ';')
kill -KILL "$pid"
wait "$pid" 2> /dev/null
nothing_left "$before"

# Ended as CTest ends a test past its time limit: the script and every process descended from it, by
# SIGKILL, none left able to act on another's end (CTest holds each still first). The processes' parents
# are read in one pass, by the shell alone: a program started for each process read would take minutes on
# a loaded machine. Nothing is held still here: should this test be stopped meanwhile, a run held still
# would never take its parent's death signal.
kill_tree() {
  local -A children=()
  local stat line ppid
  for stat in /proc/[0-9]*/stat; do
    read -r line 2> /dev/null < "$stat" || continue
    # The fields after the command's name, which may hold spaces and parentheses: state, then parent.
    read -r _ ppid _ <<< "${line##*) }"
    children[$ppid]+=" ${stat//[!0-9]/}"
  done
  kill_from() {
    local child
    kill -KILL "$1" 2> /dev/null
    for child in ${children[$1]:-}; do kill_from "$child"; done
  }
  kill_from "$1"
}
case=none/tree
mark=$$-tree-$RANDOM
tmp=$work/$((++runs))
mkdir -p "$tmp"
TMPDIR=$tmp TARVELLO_REALX_CLEANUP_MARK=$mark setsid bash "$run_under_x" none "${program[@]}" > "$tmp.out" 2>&1 &
pid=$!
within_bound started || fail "$case: did not start: $(cat "$tmp.out") $(marked "$mark")"
before=$(marked "$mark" | tr '\n' ';')
kill_tree "$pid"
wait "$pid" 2> /dev/null
nothing_left "$before"

finish "run-under-x.sh: nothing outlives a killed run"
