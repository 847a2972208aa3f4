#!/usr/bin/env bash
# Tries the README's promises on a fresh Debian 12 machine:
#   sudo tools/fresh-root.sh [ROOT]          (ROOT: out/fresh-root by default)
# Makes a minimal bookworm root in ROOT with debootstrap (only git, make,
# ca-certificates, sudo and passwd, for useradd, on top of the base),
# clones the commit checked out here into it and runs there, as root,
# `make draw` and `make check` (which install every package they need),
# then `make dist`.  Then two other users clone the same commit into other
# folders, with other umasks and time zones, and run `make dist`; the zips
# of all three builds must agree byte for byte.
# Takes 10-25 minutes, most of it installing packages and `make check`.
# Every mount is undone and every process left inside ended when it stops,
# whatever happens; ROOT itself stays for a look and is replaced next time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-root.sh: needs root (debootstrap, mount, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root.sh: debootstrap is missing: run tools/setup.sh" >&2; exit 1; }
root=$(realpath -m "${1:-$top/out/fresh-root}")
commit=$(git -C "$top" rev-parse HEAD)
sources=/etc/apt/sources.list.d/debian.sources
mirror=$(sed -n 's/^URIs: *//p' "$sources" 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
log=$root.log

mounted() { findmnt -rn -o TARGET | grep -E "^$root(/|$)" || true; }
# Processes whose root is ROOT: started in there by this script.
inside() {
    local p r
    for p in /proc/[0-9]*; do
        r=$(readlink "$p/root" 2>/dev/null) || continue
        [ "$r" = "$root" ] && echo "${p#/proc/}"
    done
    return 0
}
cleanup() {
    local pids m
    pids=$(inside)
    if [ -n "$pids" ]; then
        # shellcheck disable=SC2086
        kill -TERM $pids 2>/dev/null || true
        sleep 2
        pids=$(inside)
        # shellcheck disable=SC2086
        [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    fi
    for m in $(mounted | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
}

[ -z "$(mounted)" ] || { echo "fresh-root.sh: something is still mounted under $root:" >&2; mounted >&2; exit 1; }
[ -z "$(inside)" ] || { echo "fresh-root.sh: processes still run inside $root" >&2; exit 1; }
trap cleanup EXIT
# --one-file-system: never into a mount, should one have been left.
rm -rf --one-file-system "$root"
mkdir -p "$root"
exec > >(tee "$log") 2>&1
t0=$SECONDS
step() { echo "=== $* ($((SECONDS - t0)) s)"; }

step "debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase --include=git,make,ca-certificates,sudo,passwd bookworm "$root" "$mirror" \
    >"$root.debootstrap.log" 2>&1 || { tail -30 "$root.debootstrap.log"; exit 1; }
# The same archives as this machine: bookworm, its updates and security.
if [ -r "$sources" ]; then
    cp "$sources" "$root/etc/apt/sources.list.d/debian.sources"
    rm -f "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --rbind /dev "$root/dev"
# Unmounting the copy must never reach this machine's own /dev.
mount --make-rslave "$root/dev"

git clone -q --bare --no-local "$top" "$root/srv/Tavrix1.git"
in_root() {  # in_root USER COMMAND: a login-free, clean environment
    local user=$1 home=/root
    shift
    [ "$user" = root ] || home=/home/$user
    chroot "$root" runuser -u "$user" -- env -i HOME="$home" USER="$user" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$*"
}
clone() {  # clone USER FOLDER
    in_root "$1" "git clone -q /srv/Tavrix1.git '$2' && git -C '$2' checkout -q --detach $commit"
}
chroot "$root" git config --system --add safe.directory /srv/Tavrix1.git

first=/root/first/Tavrix1
clone root "$first"
step "make draw in $first (installs the packages)"
in_root root "cd $first && make draw"
step "make check in $first"
in_root root "cd $first && make check" | tee "$root.check.log" | grep -E '^(===|make check|check:)'
grep -q '^make check: all passed' "$root.check.log" || { echo "fresh-root.sh: make check failed in $root"; exit 1; }
step "make dist in $first"
in_root root "cd $first && make dist" | tail -n 4

# Two other users, each its own clone elsewhere, another umask and time zone.
chroot "$root" useradd -m alice
chroot "$root" useradd -m bob
second=/home/alice/Tavrix1
third=/home/bob/builds/elsewhere/much/deeper/Tavrix1
clone alice "$second"
step "make dist in $second (alice, umask 022, UTC)"
in_root alice "umask 022 && export TZ=UTC && cd $second && make dist" | tail -n 4
clone bob "$third"
step "make dist in $third (bob, umask 077, Asia/Kathmandu)"
in_root bob "umask 077 && export TZ=Asia/Kathmandu && cd $third && make dist" | tail -n 4

step "the zips"
same=1
reference=""
for dir in "$first" "$second" "$third"; do
    sums=$(cat "$root$dir"/out/Tavrix1-*.sha256)
    echo "$dir:"
    echo "$sums" | sed 's/^/  /'
    if [ -z "$reference" ]; then
        reference=$sums
    elif [ "$sums" != "$reference" ]; then
        same=0
    fi
done
if [ "$same" -eq 1 ]; then
    step "fresh-root.sh: all passed: make draw, make check, and the same zips from three builds"
else
    step "fresh-root.sh: FAILED: the zips differ"
    exit 1
fi
