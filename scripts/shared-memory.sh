#!/bin/sh
# POSIX shared memory lives in /dev/shm, which a booted system mounts for
# everyone (mode 1777). A minimal root, a chroot or a container may have a
# bare folder there that only root may write: the headless sway of the
# Wayland tests, which runs as a user of its own, then cannot allocate the
# buffers of its output, and every screenshot of it fails. This mounts the
# usual /dev/shm where it is missing; it changes nothing on a booted system.
set -e
[ "$(stat -c %a /dev/shm 2>/dev/null)" = 1777 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "shared-memory: mounting a tmpfs for everyone on /dev/shm (POSIX shared memory)" >&2
$SUDO mkdir -p /dev/shm
$SUDO mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs /dev/shm
