#!/usr/bin/env bash
# Runs the test command in a fresh clone of this checkout inside a root of a Debian release, as a new
# user of that release would: every package comes from that release, nothing from this machine.
#
#   bash scripts/test-on-debian.sh trixie                                 # bash scripts/test.sh, Debian 13
#   bash scripts/test-on-debian.sh 12 'CXX=clang++ bash scripts/test.sh'  # any command, on Debian 12
#
# RELEASE is a code name (bookworm, trixie, ...) or a release number (11 to 14). Run it as root from the
# checkout; it clones what is committed on HEAD, so commit first. The root is made once, with
# debootstrap (installed when missing), in a folder named after the release under TARVELLO_DEBIAN_ROOTS
# (default /var/tmp/tarvello-debian), and reused; each run clones the project afresh into it and runs
# the command there as root, with proc, dev, dev/pts and a tmpfs /tmp mounted, which it unmounts when it
# ends. The Debian mirror is TARVELLO_DEBIAN_MIRROR, or the one this machine's apt uses, or
# deb.debian.org. The command's exit code is the script's.
set -euo pipefail

usage() {
  echo "usage: bash scripts/test-on-debian.sh RELEASE [COMMAND]" >&2
  echo "  RELEASE: a Debian release by code name or number (trixie or 13, bookworm or 12, ...)" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
case $1 in
  11 | bullseye) release=bullseye ;;
  12 | bookworm) release=bookworm ;;
  13 | trixie) release=trixie ;;
  14 | forky) release=forky ;;
  [a-z]*) release=$1 ;;
  *) usage ;;
esac
cmd=${2:-bash scripts/test.sh}
if [ "$(id -u)" -ne 0 ]; then
  echo "Run it as root: it makes a Debian root and mounts file systems in it" >&2
  exit 1
fi
src=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$src" rev-parse HEAD)
roots=${TARVELLO_DEBIAN_ROOTS:-/var/tmp/tarvello-debian}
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

if [ ! -f "$root/.made" ]; then
  if mounted_under "$root"; then
    echo "Something is mounted under $root; unmount it before the root is made again" >&2
    exit 1
  fi
  if ! command -v debootstrap > /dev/null; then
    echo "Installing debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap > /dev/null
  fi
  rm -rf "$root"
  mkdir -p "$roots"
  log=$roots/$release-debootstrap.log
  echo "Making a Debian $release root in $root from $mirror (a few minutes, once)"
  debootstrap --variant=minbase --include=ca-certificates,git "$release" "$root" "$mirror" > "$log" 2>&1 ||
    { echo "debootstrap failed: see $log" >&2; exit 1; }
  touch "$root/.made"
fi

rm -rf "$root/root/project"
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
unshare --mount --propagation private \
  bash -c "set -euo pipefail; $(declare -f run_in_root); run_in_root \"\$1\" \"\$2\"" bash "$root" "$cmd"
