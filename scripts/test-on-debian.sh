#!/usr/bin/env bash
# Runs the test command in a fresh clone of this checkout inside a root of a Debian release, as a new
# user of that release would: every package comes from that release, nothing from this machine.
#
#   bash scripts/test-on-debian.sh trixie                                 # bash scripts/test.sh, Debian 13
#   bash scripts/test-on-debian.sh 12 'CXX=clang++ bash scripts/test.sh'  # any command, on Debian 12
#
# RELEASE is one of the releases the game is built and tested on, by code name or number: bookworm or
# 12, trixie or 13. Anything else is refused (exit code 2) before anything is made or removed. Run it as
# root from the checkout; it clones what is committed on HEAD, so commit first. The root is made once,
# with debootstrap (installed when missing), in a folder named after the release under
# TARVELLO_DEBIAN_ROOTS (default /var/tmp/tarvello-debian), and reused: debootstrap makes it in a
# temporary folder beside it (RELEASE.making-XXXXXX), which takes the root's name only once debootstrap
# has succeeded and is removed when it fails or the run is stopped. Each run clones the project afresh
# into the root and runs the command there as root, with proc, dev, dev/pts and a tmpfs /tmp mounted,
# which it unmounts when it ends. A run holds a lock on the release (RELEASE.lock beside the root) from
# start to end; a second run for the same release is refused at once, saying that one is running. The
# Debian mirror is TARVELLO_DEBIAN_MIRROR, or the one this machine's apt uses, or deb.debian.org. The
# command's exit code is the script's. A signal (Ctrl+C, SIGTERM, SIGHUP), sent to the script's process
# group or to the script alone, stops what runs (debootstrap, or the command in the root) with it: the
# script says that it was interrupted and where, and exits with the signal's code (130, 143, 129). Killed
# outright (SIGKILL), it leaves nothing running either.
set -euo pipefail

# Older releases have no Qt 6 to build the game with; later ones are not yet released.
accepted="bookworm or 12, trixie or 13"
usage() {
  echo "usage: bash scripts/test-on-debian.sh RELEASE [COMMAND]" >&2
  echo "  RELEASE: a Debian release by code name or number: $accepted" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
# The name becomes a folder under the roots, which the script removes and remakes: only these names.
case $1 in
  12 | bookworm) release=bookworm ;;
  13 | trixie) release=trixie ;;
  *)
    echo "test-on-debian.sh: '$1' is not a Debian release it tests on; it accepts $accepted" >&2
    exit 2
    ;;
esac
cmd=${2:-bash scripts/test.sh}
if [ "$(id -u)" -ne 0 ]; then
  echo "Run it as root: it makes a Debian root and mounts file systems in it" >&2
  exit 1
fi
src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse HEAD)
# Absolute, as /proc/mounts names the folders mounted under it.
roots=$(realpath -m "${TARVELLO_DEBIAN_ROOTS:-/var/tmp/tarvello-debian}")
root=$roots/$release

# The first Debian archive this machine's apt reads (deb822 .sources files or sources.list).
machine_mirror() {
  local files=(/etc/apt/sources.list.d/*.sources /etc/apt/sources.list)
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    awk '/^URIs:/ {for (i = 2; i <= NF; i++) print $i} /^deb / {print ($2 ~ /^\[/ ? $3 : $2)}' "$f"
  done | grep -E '/debian/?$' | head -n 1
}
mirror=${TARVELLO_DEBIAN_MIRROR:-$(machine_mirror || true)}
mirror=${mirror:-http://deb.debian.org/debian}

# Whether anything is mounted at or under the folder: a run stopped before its clean-up could leave
# that, and removing the folder would then reach into the machine's own /dev.
mounted_under() {
  awk -v dir="$1" '$2 == dir || index($2, dir "/") == 1 {found = 1} END {exit !found}' /proc/mounts
}

# Removes a folder the script made under the roots, never reaching into anything mounted there.
remove_folder() {
  if mounted_under "$1"; then
    echo "Something is mounted under $1; unmount it and run again" >&2
    exit 1
  fi
  rm -rf --one-file-system "$1"
}

# One run at a time for a release: a second would remove the first one's clone, or its root while it
# is being made. The lock goes with the last process holding it, the command run in the root included.
mkdir -p "$roots"
exec 9> "$roots/$release.lock"
if ! flock -n 9; then
  echo "Another run of test-on-debian.sh is using the Debian $release root (it holds $roots/$release.lock);" \
    "run again once it has ended" >&2
  exit 1
fi

# debootstrap and the command in the root each run in a process group of their own (setsid), to which a
# signal to the script is passed on whole: the command stopped alone would leave its build and tests
# running. Each is waited for in the background, so that a signal is handled at once rather than once it
# has ended, and starts with SIGINT and SIGQUIT at their defaults, which bash ignores in a background
# command. Nor does a group outlive a script killed outright (SIGKILL, as a CI job's end may send to the
# script's group, which this group is not): its first process is sent SIGTERM the moment the script is
# gone (setpriv --pdeathsig) and passes it to the whole group. Standard input stays the script's. running
# is set while a group runs, which is then $!, and doing says what it does.
running="" doing=""
start_group() {
  doing=$1
  shift
  running=1
  # shellcheck disable=SC2016 # expanded by the group's own shell
  setsid setpriv --pdeathsig TERM bash -c 'trap "trap - TERM; kill -TERM 0" TERM
    env --default-signal=INT,QUIT "$@" &
    wait $!' group "$@" 0<&0 &
}

# Ends the group a stop found running with the signal that stopped the script and waits for it.
interrupted() {
  local signal=$1 group=${!:-}
  trap '' INT TERM HUP
  if [ -n "$running" ]; then
    # A group just started may not yet be made: its first process is ended before it runs anything.
    kill "-$signal" -- "-$group" 2> /dev/null || kill -KILL "$group" 2> /dev/null || true
    # A bound only for a command that ignores the signal.
    for _ in $(seq 300); do
      kill -0 -- "-$group" 2> /dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$group" 2> /dev/null || true
    wait "$group" 2> /dev/null || true
  fi
  echo "test-on-debian.sh was interrupted (SIG$signal)${doing:+ while $doing} and stopped there" >&2
  exit $((128 + $(kill -l "$signal")))
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM
trap 'interrupted HUP' HUP

# What a run stopped outright while debootstrap worked left: while the lock is held, no run makes it.
for left in "$roots/$release".making-*; do
  if [ -d "$left" ]; then remove_folder "$left"; fi
done

if [ ! -f "$root/.made" ]; then
  if ! command -v debootstrap > /dev/null; then
    echo "Installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap > /dev/null
  fi
  # A root without its mark is one an earlier run did not finish.
  if [ -e "$root" ]; then remove_folder "$root"; fi
  log=$roots/$release-debootstrap.log
  making=$(mktemp -d "$roots/$release.making-XXXXXX")
  # It becomes the root's /: every user of the root must be able to search it, as the tests that drop
  # to an ordinary user's file rights do (mktemp makes it for root alone).
  chmod 755 "$making"
  # A failed or stopped debootstrap leaves only its log: a stop has ended its processes by then.
  trap 'if [ -n "$making" ]; then remove_folder "$making"; fi' EXIT
  echo "Making a Debian $release root in $root from $mirror (a few minutes, once)"
  # In a mount namespace of its own, so that what it mounts in the root goes with it, whatever way it
  # ends, and no removal of the folder can reach through a mount into the machine's own files.
  start_group "making the Debian $release root" unshare --mount --propagation private \
    debootstrap --variant=minbase --include=ca-certificates,git "$release" "$making" "$mirror" \
    > "$log" 2>&1 < /dev/null
  if ! wait "$!"; then
    running=""
    echo "debootstrap failed: see $log" >&2
    exit 1
  fi
  running="" doing=""
  touch "$making/.made"
  mv -T "$making" "$root"
  making=""
  trap - EXIT
fi

rm -rf --one-file-system "$root/root/project"
git clone -q --no-checkout "$src" "$root/root/project"
git -C "$root/root/project" checkout -q --detach "$commit"
# The names the root's apt needs to reach its mirror.
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2> /dev/null || true
echo "In Debian $(cat "$root/etc/debian_version") ($release), at $(git -C "$src" log -1 --format=%h): $cmd"

# Mounts the file systems a build and its tests need and runs the command in the root. It runs in a
# mount namespace of its own, so that nothing it mounts reaches the machine's own mounts, and its mounts
# go when it ends, whatever way it ends.
run_in_root() {
  local root=$1 cmd=$2
  mounts=()
  cleanup() {
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2> /dev/null || true; done
  }
  trap cleanup EXIT
  # The root's / is a mount of its own, as a machine's is: a mount namespace made inside (the script's
  # own test makes one) can then make its mounts private.
  mount --bind "$root" "$root"
  mounts+=("$root")
  mount -t proc proc "$root/proc"
  mounts+=("$root/proc")
  # Shared memory (/dev/shm) is the folder of that name in /dev.
  mount --bind /dev "$root/dev"
  mounts+=("$root/dev")
  mount --bind /dev/pts "$root/dev/pts"
  mounts+=("$root/dev/pts")
  mount -t tmpfs tmpfs "$root/tmp"
  mounts+=("$root/tmp")
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/project && $cmd"
}
start_group "running the command in the Debian $release root" unshare --mount --propagation private \
  bash -c "set -euo pipefail; $(declare -f run_in_root); run_in_root \"\$1\" \"\$2\"" bash "$root" "$cmd"
code=0
wait "$!" || code=$?
exit "$code"
