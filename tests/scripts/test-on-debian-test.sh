#!/usr/bin/env bash
# scripts/test-on-debian.sh: any release name but those it tests on is refused before anything is
# made or removed; one run at a time for a release; no half-made root is left when debootstrap fails
# or is stopped. Nothing here runs the real debootstrap or needs the network: commands of the same
# names on the PATH stand in for debootstrap and git's clone, and record their calls.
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
# git clone fails, so that a run ends right after its root is in place; the rest is git's.
cat > "$stubs/git" << 'EOF'
#!/usr/bin/env bash
case " $* " in *" clone "*) echo "git $*" >> "$STUB_CALLS"; exit 1 ;; esac
PATH=${PATH#*:} exec git "$@"
EOF
for name in apt-get chroot; do
  printf '#!/usr/bin/env bash\necho "%s $*" >> "$STUB_CALLS"\nexit 1\n' "$name" > "$stubs/$name"
done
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

# A run stopped while debootstrap works ends it and removes its folder.
for signal in TERM HUP; do
  roots=$work/stopped-$signal/roots
  : > "$calls"
  rm -f "$calls.started"
  PATH="$stubs:$PATH" STUB_CALLS="$calls" TARVELLO_DEBIAN_ROOTS="$roots" DEBOOTSTRAP=hang \
    setsid bash "$script" trixie true > "$work/stopped.out" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    [ -e "$calls.started" ] && break
    sleep 0.1
  done
  [ -e "$calls.started" ] || fail "$signal: debootstrap did not start: $(cat "$work/stopped.out")"
  kill "-$signal" "$pid"
  wait "$pid"
  # The stand-in is the only process whose environment names this run's record of calls.
  for _ in $(seq 300); do
    grep -lsF "STUB_CALLS=$calls" /proc/[0-9]*/environ > /dev/null || break
    sleep 0.1
  done
  grep -lsF "STUB_CALLS=$calls" /proc/[0-9]*/environ > /dev/null && fail "$signal: debootstrap runs on"
  [ "$(ls -A "$roots")" = "$(printf 'trixie-debootstrap.log\ntrixie.lock')" ] ||
    fail "$signal: a stopped run left: $(ls -A "$roots")"
done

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
