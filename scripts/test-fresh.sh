#!/usr/bin/env bash
# The clean-room run: a minimal Debian 12 root made with mmdebstrap (from the registry that apt
# uses on this machine), an ordinary user with sudo in it, the commit under test (HEAD; changes
# not committed are not in it) cloned into the user's home, and there, as that user, exactly the
# README's two commands: scripts/run.sh --version, then scripts/test.sh. Everything runs inside
# a private mount namespace, so no mount outlives the run; the root is removed at the end
# (TINTORA_FRESH_KEEP=1 keeps it). Prints the time of each phase: the root, the packages, the
# builds and the suite. Needs root (or sudo) for mmdebstrap and chroot; installs mmdebstrap with
# apt-get when it is missing. TINTORA_JOBS, when set, is handed on to the two commands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=TINTORA_JOBS,TINTORA_FRESH_KEEP "$0" "$@"
fi
if ! command -v mmdebstrap >/dev/null; then
    echo "Installing: mmdebstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi
commit=$(git -C "$top" rev-parse HEAD)
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || sources=/etc/apt/sources.list
user=tester
work=$(mktemp -d /var/tmp/tintora-fresh.XXXXXX)
root=$work/root
log=$work/log

cleanup() {
    if [ "${TINTORA_FRESH_KEEP:-0}" = 1 ]; then
        echo "the root is kept in $root"
    else
        # The mounts were made in a namespace that is gone: nothing of the host lies below.
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT

now() { date +%s.%N; }
declare -A took
t0=$(now)
echo "== the root: mmdebstrap bookworm from $sources"
mmdebstrap --quiet --variant=apt --include=sudo,git,ca-certificates bookworm "$root" "$sources"
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 0440 "$root/etc/sudoers.d/$user"
grep -q "$(hostname)" "$root/etc/hosts" 2>/dev/null || echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
git clone --quiet --no-checkout "$top" "$root/home/$user/tintora"
git -C "$root/home/$user/tintora" checkout --quiet --detach "$commit"
chroot "$root" chown -R "$user:$user" "/home/$user/tintora"
t1=$(now)
took[root]=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')

jobs=""
if [ -n "${TINTORA_JOBS:-}" ]; then jobs="export TINTORA_JOBS=${TINTORA_JOBS}; "; fi
# Each line of the two commands' output stamped with the time it came: the phases are read from
# the stamps (the packages until the build starts, the build until CTest starts).
inner="set -e
mount --bind /proc '$root/proc'
mount --bind /sys '$root/sys'
mount --bind /dev '$root/dev'
mount --bind /dev/pts '$root/dev/pts'
mount -t tmpfs tmpfs '$root/dev/shm'
mount -t tmpfs -o mode=1777 tmpfs '$root/tmp'
exec chroot '$root' runuser -l $user -c '${jobs}cd tintora && echo \"== scripts/run.sh --version\" && scripts/run.sh --version && echo \"== scripts/test.sh\" && scripts/test.sh'"
echo "== $commit as $user: scripts/run.sh --version, then scripts/test.sh"
set +e
unshare --mount --propagation private --fork bash -c "$inner" 2>&1 |
    while IFS= read -r line; do
        printf '%s %s\n' "$(now)" "$line" >>"$log"
        printf '%s\n' "$line"
    done
status=${PIPESTATUS[0]}
set -e
t2=$(now)

# Phases from the stamps: each command's packages end where its build begins (CMake's first
# progress line), the build where CTest begins.
phase() { awk -v t2="$t2" -f - "$log" <<'AWK'
BEGIN { cmd = 0 }
{ t = $1; sub(/^[^ ]* /, "") }
/^== scripts\/run.sh/ { cmd = 1; a = t; next }
/^== scripts\/test.sh/ { cmd = 2; r_end = t; b = t; next }
cmd == 1 && !r_build && /^\[ *[0-9]+%\]/ { r_build = t }
cmd == 2 && !t_build && /^\[ *[0-9]+%\]/ { t_build = t }
cmd == 2 && !t_suite && /^Test project/ { t_suite = t }
END {
    if (!r_end) r_end = t2
    if (!r_build) r_build = r_end
    if (!b) b = t2
    if (!t_build) t_build = t2
    if (!t_suite) t_suite = t2
    printf "packages %.0f s (run %.0f + test %.0f)\n", (r_build - a) + (t_build - b), r_build - a, t_build - b
    printf "build    %.0f s (run %.0f + test %.0f)\n", (r_end - r_build) + (t_suite - t_build), r_end - r_build, t_suite - t_build
    printf "suite    %.0f s (CTest and the fuzz runs)\n", t2 - t_suite
}
AWK
}
echo "== times"
printf 'root     %.0f s (mmdebstrap, the user, the clone)\n' "${took[root]}"
phase
printf 'all      %.0f s\n' "$(awk -v a="$t0" -v b="$t2" 'BEGIN { print b - a }')"
if [ "$status" -ne 0 ]; then
    echo "== the clean-room run failed (exit code $status)"
fi
exit "$status"
