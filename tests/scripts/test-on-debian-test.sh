#!/usr/bin/env bash
# scripts/test-on-debian.sh: any release name but those it tests on is refused before anything is
# made or removed; one run at a time for a release; no half-made root is left when debootstrap fails
# or is stopped; a stop stops the command in the root too. Nothing here runs the real debootstrap or
# needs the network: commands of the same names on the PATH stand in for debootstrap, git's clone and
# chroot, and record their calls.
#   test-on-debian-test.sh SOURCE_DIR
# The cases past the names need root, as the script does.
set -uo pipefail
script=$1/scripts/test-on-debian.sh
source "$(dirname "$0")/../support/shell-test.sh"

stubs=$work/stubs
calls=$work/calls
mkdir -p "$stubs"
# debootstrap --variant=... --include=... RELEASE TARGET MIRROR: fills TARGET partly, then fails,
# hangs or succeeds as DEBOOTSTRAP says.
cat > "$stubs/debootstrap" << 'EOF'
#!/usr/bin/env bash
echo "debootstrap $*" >> "$STUB_CALLS"
mkdir -p "$4/etc" && echo half > "$4/etc/half-made"
case ${DEBOOTSTRAP:-fail} in
  succeed) echo 13.1 > "$4/etc/debian_version" ;;
  hang) touch "$STUB_CALLS.started"; exec sleep 600 ;;
  *) exit 1 ;;
esac
EOF
# git clone fails, so that a run ends right after its root is in place, unless CLONE=made: then it
# makes an empty clone, which checks out anything. The rest is git's.
cat > "$stubs/git" << 'EOF'
#!/usr/bin/env bash
case " $* " in
  *" clone "*)
    echo "git $*" >> "$STUB_CALLS"
    [ "${CLONE:-fail}" = made ] && mkdir -p "${*: -1}"
    exit $?
    ;;
  *" checkout "*) [ "${CLONE:-fail}" = made ] && exit 0 ;;
esac
PATH=${PATH#*:} exec git "$@"
EOF
# chroot ROOT COMMAND...: stands in for the command run in the root, which fails, runs until a signal
# ends it, or exits with a code of its own, as CHROOT says (fail, hang, exit:CODE).
cat > "$stubs/chroot" << 'EOF'
#!/usr/bin/env bash
echo "chroot $*" >> "$STUB_CALLS"
case ${CHROOT:-fail} in
  hang) touch "$STUB_CALLS.started"; exec sleep 600 ;;
  exit:*) exit "${CHROOT#exit:}" ;;
  *) exit 1 ;;
esac
EOF
printf '#!/usr/bin/env bash\necho "apt-get $*" >> "$STUB_CALLS"\nexit 1\n' > "$stubs/apt-get"
chmod +x "$stubs"/*

# Runs the script with ROOTS as its roots folder; its output in $out, its exit code in $code.
run() {
  local roots=$1
  shift
  : > "$calls"
  out=$(PATH="$stubs:$PATH" STUB_CALLS="$calls" TARVELLO_DEBIAN_ROOTS="$roots" bash "$script" "$@" 2>&1)
  code=$?
}

# Every file and folder under a folder, with its kind and size.
snapshot() {
  (cd "$1" && find . -printf '%p %y %s\n' | sort)
}

# Names that are no release it tests on. With a trixie root made, trixie/../../victim named the folder
# victim two levels above it.
releases="bookworm or 12, trixie or 13"
outside=$work/names
mkdir -p "$outside/roots/trixie" "$outside/victim" "$outside/roots/other"
touch "$outside/roots/trixie/.made" "$outside/victim/keep" "$outside/roots/other/keep" "$outside/keep"
before=$(snapshot "$outside")
for name in .. / "" unknown trixie/../../victim trixie/ ../trixie ./trixie Trixie "trixie " bullseye 11 14 \
  sid 013 "-h"; do
  run "$outside/roots" "$name" true
  [ "$code" -eq 2 ] || fail "release '$name': exit code $code, not 2: $out"
  grep -qF "'$name' is not a Debian release it tests on; it accepts $releases" <<< "$out" ||
    fail "release '$name': no plain refusal: $out"
  [ "$(snapshot "$outside")" = "$before" ] || fail "release '$name': files changed"
  [ ! -s "$calls" ] || fail "release '$name': ran $(cat "$calls")"
done
run "$outside/roots"
[ "$code" -eq 2 ] && grep -qF "$releases" <<< "$out" || fail "no release: exit code $code: $out"

if [ "$(id -u)" -ne 0 ]; then
  fail "the lock and the making of a root are tested as root, as the script runs"
  finish
fi

# A second run for a release is refused while one holds its lock, by either of its names.
roots=$work/locked/roots
mkdir -p "$roots/trixie"
touch "$roots/trixie/.made"
exec {held}> "$roots/trixie.lock"
flock -n "$held" || fail "cannot take the lock as a run would"
before=$(snapshot "$work/locked")
for name in trixie 13; do
  run "$roots" "$name" true
  [ "$code" -eq 1 ] || fail "a second run for $name: exit code $code, not 1: $out"
  grep -qF "Another run of test-on-debian.sh is using the Debian trixie root (it holds $roots/trixie.lock)" \
    <<< "$out" || fail "a second run for $name is not told that one is running: $out"
  [ ! -s "$calls" ] || fail "a second run for $name ran $(cat "$calls")"
done
exec {held}>&-
[ "$(snapshot "$work/locked")" = "$before" ] || fail "a refused second run changed files"
# Another release's root is not held by it.
run "$roots" bookworm true
grep -qF "Another run" <<< "$out" && fail "bookworm is held by trixie's lock: $out"

# Only the log and the lock stay beside the roots when debootstrap fails, also of a run stopped
# outright before.
roots=$work/failed/roots
mkdir -p "$roots/trixie.making-Ab12Cd/etc"
touch "$roots/trixie.making-Ab12Cd/etc/half-made"
DEBOOTSTRAP=fail run "$roots" 13 true
[ "$code" -eq 1 ] || fail "a failed debootstrap: exit code $code, not 1: $out"
grep -qF "debootstrap failed: see $roots/trixie-debootstrap.log" <<< "$out" ||
  fail "a failed debootstrap is not named: $out"
grep -q "^debootstrap .* trixie $roots/trixie.making-" "$calls" ||
  fail "debootstrap did not make the root beside it: $(cat "$calls")"
[ "$(ls -A "$roots")" = "$(printf 'trixie-debootstrap.log\ntrixie.lock')" ] ||
  fail "a failed debootstrap left: $(ls -A "$roots")"

# Stops a run on ROOTS, started with the arguments after TO as its environment, once the stand-in it
# hangs in has started: with SIGNAL, sent to the script's process group (TO is group, as Ctrl+C in a
# terminal sends it) or to the script alone (TO is script, as a kill may). Checks that the script ends
# with the signal's exit code, says where it was interrupted (WHILE), and leaves nothing running. The
# script starts in a process group of its own with its signals at their defaults, as a terminal starts
# it; its output is in $out.
stop_run() {
  local signal=$1 to=$2 while=$3 roots=$4
  shift 4
  local what="SIG$signal to the $to while $while"
  : > "$calls"
  rm -f "$calls.started"
  env PATH="$stubs:$PATH" STUB_CALLS="$calls" TARVELLO_DEBIAN_ROOTS="$roots" "$@" \
    setsid env --default-signal=INT,QUIT bash "$script" trixie true > "$work/stopped.out" 2>&1 &
  local pid=$! code=0
  await_within 30 test -e "$calls.started" ||
    fail "$what: the stand-in did not start: $(cat "$work/stopped.out")"
  if [ "$to" = group ]; then kill "-$signal" -- "-$pid"; else kill "-$signal" "$pid"; fi
  wait "$pid" 2> /dev/null || code=$? # bash reports a job killed
  out=$(cat "$work/stopped.out")
  [ "$code" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what: exit code $code: $out"
  if [ "$signal" != KILL ]; then
    grep -qF "test-on-debian.sh was interrupted (SIG$signal) while $while and stopped there" <<< "$out" ||
      fail "$what: not said so: $out"
  fi
  # The processes of a run are those whose environment names its record of calls. With -q a match is
  # found though another process ends while grep reads: without it, that read's error hides the match.
  await_within 30 eval '! grep -qsF "STUB_CALLS=$calls" /proc/[0-9]*/environ' ||
    fail "$what: the stand-in runs on"
}

# A run stopped while debootstrap works ends it and removes its folder.
for signal in TERM HUP; do
  roots=$work/stopped-$signal/roots
  stop_run "$signal" script "making the Debian trixie root" "$roots" DEBOOTSTRAP=hang
  [ "$(ls -A "$roots")" = "$(printf 'trixie-debootstrap.log\ntrixie.lock')" ] ||
    fail "SIG$signal: a stopped run left: $(ls -A "$roots")"
done

# A run stopped while its command runs in the root stops the command with it, however the script is
# stopped; the next run can then take the root.
made_root() {
  mkdir -p "$1/trixie/"{etc,proc,dev,tmp,root}
  echo 13.1 > "$1/trixie/etc/debian_version"
  touch "$1/trixie/.made"
}
for c in INT:group INT:script TERM:script HUP:script KILL:script; do
  roots=$work/command-${c/:/-}/roots
  made_root "$roots"
  stop_run "${c%:*}" "${c#*:}" "running the command in the Debian trixie root" "$roots" CLONE=made CHROOT=hang
  # A process killed gives up its environment before its files: the lock may go a moment later.
  await_within 30 flock -n "$roots/trixie.lock" true || fail "$c: the root's lock is held after the run"
done
# The command's exit code is the script's.
roots=$work/command-exit/roots
made_root "$roots"
CLONE=made CHROOT=exit:7 run "$roots" trixie true
[ "$code" -eq 7 ] || fail "a command that exits with 7: exit code $code: $out"
grep -q "^chroot $roots/trixie " "$calls" || fail "the command did not run in the root: $(cat "$calls")"

# A root takes its name only once debootstrap has succeeded, in place of one an earlier run left
# unfinished (no mark).
roots=$work/made/roots
mkdir -p "$roots/trixie/etc"
touch "$roots/trixie/etc/unfinished"
DEBOOTSTRAP=succeed run "$roots" trixie true
grep -q "^git .*clone" "$calls" || fail "the run did not go on to clone: $out"
[ -f "$roots/trixie/.made" ] && [ -f "$roots/trixie/etc/debian_version" ] ||
  fail "the root made is not in place: $(ls -AR "$roots")"
[ ! -e "$roots/trixie/etc/unfinished" ] || fail "the unfinished root was not replaced"
[ "$(ls -A "$roots")" = "$(printf 'trixie\ntrixie-debootstrap.log\ntrixie.lock')" ] ||
  fail "a made root left: $(ls -A "$roots")"

finish "test-on-debian.sh: all cases pass"
