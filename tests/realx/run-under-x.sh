#!/usr/bin/env bash
# Runs a program on an X server of its own (Xvfb, on a free display) under one window manager, and
# ends both, and everything they started, when the program ends or the run is stopped:
#   run-under-x.sh WM PROGRAM [ARGS...]
# WM is openbox, xfwm4, icewm, fluxbox, or none. The program finds the display in DISPLAY, the window
# manager's name in TARVELLO_REALX_WM and its process in TARVELLO_REALX_WM_PID (empty with none), and
# waits for the window manager itself; it finds a D-Bus session bus of the run's own in
# DBUS_SESSION_BUS_ADDRESS (xfwm4 keeps its settings there too), and makes its temporary folders in
# the run's (TMPDIR). Anything missing, or a server or window manager that does not start or dies
# meanwhile, fails the run: it is never skipped. Nothing it starts outlives it, however it is stopped:
# a watcher ends all of it and removes its temporary folder also when the script itself is killed
# outright (SIGKILL), alone or with its process group, and the program gets SIGTERM then; the script
# ends as by SIGTERM when whatever started it ends.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 openbox|xfwm4|icewm|fluxbox|none PROGRAM [ARGS...]" >&2
  exit 2
fi
wm=$1
shift

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "run-under-x: $1 is not installed (bash scripts/install-deps.sh --tests installs it)" >&2
    exit 1
  fi
}
need Xvfb
need dbus-daemon
need setsid
need setpriv
case $wm in
  openbox | xfwm4 | icewm | fluxbox) need "$wm" ;;
  none) ;;
  *) echo "run-under-x: no such window manager choice: $wm" >&2; exit 2 ;;
esac

# Ended with whatever started it: CTest stopped by a signal of its own leaves the tests it started running,
# orphaned. The script runs again, once (the mark names this process), with its parent's death as a SIGTERM,
# which its trap turns into the clean-up below; should the parent be gone already, it ends at once.
if [ "${TARVELLO_REALX_PARENT_DEATH:-}" != "$$" ]; then
  TARVELLO_REALX_PARENT_DEATH=$$ exec setpriv --pdeathsig TERM bash -c \
    '[ "$PPID" = "$1" ] && shift && exec bash "$@"' run-under-x "$PPID" "$0" "$wm" "$@"
fi

program=""
server=""
manager=""
bus=""
line=""
work=""
# The helpers each run in a process group of their own, so that ending the group ends whatever they
# started too (the bus starts xfwm4's settings daemon, and any other service a program asks it for, in its
# own group). The X server goes last: its clients would only see it go.
end_group() {
  local group=$1
  kill -TERM -- "-$group" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- "-$group" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$group" 2>/dev/null
}

# The watcher, in a session of its own so that no signal to this script's process group reaches it, and
# no child of this script (setsid's --fork: the process that starts it ends at once), since CTest ends a
# test past its time limit by killing every process descended from it, makes the temporary folder and
# names it to this script, then reads the helpers' groups from a pipe whose writing end (descriptor 7)
# only this script holds, and each helper until it has named its group there: everything else is
# started with it closed. Once this script is gone, however it ended, the read meets the end of the
# pipe, and the watcher ends the groups, last started first, and removes the folder, unless the clean-up
# below has told it that all is done. Nothing is started before the watcher has named the folder: until
# it has left this script's process group, a kill of that group would end it too, and with it the
# clean-up of whatever had started.
watch() {
  local groups=() line group folder
  trap '' PIPE
  folder=$(mktemp -d -t tarvello-realx.XXXXXX) || return 1
  echo "$folder"
  exec >/dev/null
  while IFS= read -r line; do
    [ "$line" = done ] && return 0
    groups=("$line" "${groups[@]}")
  done
  for group in "${groups[@]}"; do
    end_group "$group"
  done
  rm -rf "$folder"
}
# Its two pipes, each held at both ends here (a pipe opened for reading and writing through /proc) until
# the watcher has its own end, so that neither opening waits for the other side.
exec {to_watcher}<> <(:) {from_watcher}<> <(:)
setsid --fork bash -c "$(declare -f end_group watch); watch" watch <"/proc/self/fd/$to_watcher" \
  >"/proc/self/fd/$from_watcher" 2>/dev/null {to_watcher}<&- {from_watcher}<&-
# Left with only this script's own ends: the writing one as descriptor 7, the reading one, which meets the
# pipe's end should the watcher end before it names the folder.
exec 7>"/proc/self/fd/$to_watcher" {to_watcher}<&-
exec {named}<"/proc/self/fd/$from_watcher" {from_watcher}<&-
if ! IFS= read -r work <&"$named" || [ ! -d "$work" ]; then
  echo "run-under-x: the watcher did not start, or could not make a temporary folder" >&2
  exit 1
fi
exec {named}<&-
# In a subshell, so that a watcher that is gone (SIGPIPE) ends no more than it.
watched() {
  (echo "$1" >&7) 2>/dev/null
}
# Starts a helper in a process group of its own ($! is both), which names its group to the watcher
# before it runs, so that the watcher knows of it however soon this script ends. Job control (set -m)
# gives a background job a group of its own in this script's session. Not a session of its own: Linux
# schedules each session as a group of its own (autogroup), and on a loaded machine an X server or
# window manager alone in its group has been seen to get no processor time for tens of seconds while busy
# loops beside it ran on.
start_helper() {
  set -m
  bash -c 'echo "$$" >&7 && exec "$@" 7>&-' helper "$@" &
  set +m
}

# The program, as the helpers, is polled until it has gone, never waited for: a child whose end the shell
# took in as a signal came can leave wait, run from the signal's trap, waiting for good.
cleanup() {
  if [ -n "$program" ]; then
    kill -TERM "$program" 2>/dev/null
    while kill -0 "$program" 2>/dev/null; do
      sleep 0.1
    done
  fi
  local group
  for group in $manager $bus $server; do
    end_group "$group"
  done
  rm -rf "$work"
  watched done
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Sets line to what a helper (NAME, process PID) writes on the first line of FILE once it takes
# clients, blanks left out. A loaded machine can take many seconds over that; two minutes is only a
# last resort, for a helper that hangs. False, with the helper's LOG shown, when it wrote nothing.
#   first_line NAME PID FILE LOG
first_line() {
  local name=$1 pid=$2 file=$3 log=$4
  for _ in $(seq 1200); do
    [ -s "$file" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  line=$(head -n 1 "$file" 2>/dev/null | tr -d '[:space:]')
  [ -n "$line" ] && return 0
  if kill -0 "$pid" 2>/dev/null; then
    echo "run-under-x: $name took no clients in two minutes:" >&2
  else
    wait "$pid"
    echo "run-under-x: $name ended (status $?) before it took clients:" >&2
  fi
  cat "$log" >&2
  return 1
}

# The server picks a free display and writes its number.
start_helper Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset -displayfd 3 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 </dev/null
server=$!
first_line Xvfb "$server" "$work/display" "$work/xvfb.log" || exit 1
export DISPLAY=":$line"
echo "run-under-x: Xvfb on $DISPLAY, window manager: $wm"

# The window managers read their settings from a home of their own: their defaults, the same on every
# machine, and nothing written into the user's home.
mkdir -p "$work/home/.config"
wm_env=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config")

# The session bus of the run, a helper as the others are: a bus a program started for itself, as libdbus
# does for one that finds none, runs in a session of its own, and outlives the run when the program and
# whatever watched the bus for it are killed. The services it starts (xfwm4's settings store) read
# their settings from the same home as the window managers.
start_helper "${wm_env[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" \
  --print-address=3 3>"$work/bus-address" >"$work/bus.log" 2>&1 </dev/null
bus=$!
first_line "the D-Bus session bus" "$bus" "$work/bus-address" "$work/bus.log" || exit 1
address=$line
case $wm in
  openbox)
    start_helper "${wm_env[@]}" openbox --sm-disable >"$work/wm.log" 2>&1 </dev/null
    manager=$!
    ;;
  xfwm4)
    # xfwm4 writes every setting its settings store lacks into it at start, each write a round trip
    # to that store and a reload of its theme, and copies its default shortcuts there too: seconds of
    # work that a loaded machine stretches past a minute, with no request of a program's answered
    # meanwhile. Its default settings and the one shortcut the suite uses (Alt+F4) are there already.
    settings=$work/home/.config/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$settings"
    cp "$(dirname "$0")"/xfwm4/*.xml "$settings"/
    # Nor does it start an accessibility bus of its own (NO_AT_BRIDGE): three more programs to start.
    start_helper "${wm_env[@]}" DBUS_SESSION_BUS_ADDRESS="$address" NO_AT_BRIDGE=1 \
      xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 </dev/null
    manager=$!
    ;;
  icewm)
    start_helper "${wm_env[@]}" icewm >"$work/wm.log" 2>&1 </dev/null
    manager=$!
    ;;
  fluxbox)
    start_helper "${wm_env[@]}" fluxbox >"$work/wm.log" 2>&1 </dev/null
    manager=$!
    ;;
esac

# Run in the background and waited for, so that a signal to this script ends the program too; and
# ended by SIGTERM should this script be killed outright (its parent's death signal). One whose parent
# was gone before it took that signal, and so never gets it, does not start.
# Its temporary folders are made in the run's, which goes however the run ends.
mkdir -p "$work/tmp"
setpriv --pdeathsig TERM bash -c '[ "$PPID" = "$1" ] && shift && exec "$@"' program "$$" \
  env DBUS_SESSION_BUS_ADDRESS="$address" TMPDIR="$work/tmp" TARVELLO_REALX_WM="$wm" \
  TARVELLO_REALX_WM_PID="$manager" QT_QPA_PLATFORM=xcb "$@" 7>&- &
program=$!
wait "$program"
status=$?
program=""

if [ -n "$manager" ] && ! kill -0 "$manager" 2>/dev/null; then
  echo "run-under-x: the window manager $wm died during the run:" >&2
  cat "$work/wm.log" >&2
  status=1
fi
if ! kill -0 "$server" 2>/dev/null; then
  echo "run-under-x: the X server died during the run:" >&2
  cat "$work/xvfb.log" >&2
  status=1
fi
exit $status
