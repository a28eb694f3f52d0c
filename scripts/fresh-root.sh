# Shell functions for trying things as a new user would, in a freshly
# bootstrapped minimal Debian root (debootstrap --variant=minbase). Sourced by
# scripts/package-check.sh and scripts/commands-check.sh, run as root.
#
#   release_codename 12|13|bookworm|trixie   the codename, or fails
#   bootstrap_root CODENAME ROOT LOG          a fresh root with this machine's
#       mirror and the release's updates and security sources; with
#       ROOT_CACHE=DIR a pristine copy is kept in DIR/CODENAME-minbase and
#       copied on later runs instead of bootstrapping again
#   mount_root ROOT / unmount_root ROOT       /proc, /sys, /dev and /run
#   in_root ROOT COMMAND...                   as root, with a clean environment
#   end_root_processes ROOT                   ends (by PID) every process whose
#       root folder is ROOT; /proc in the root is the machine's own, so a
#       process is never looked for by name
#   start_xvfb LOG                            a private X server on a display
#       no other X server uses; sets XVFB_PID and DISPLAY
#   clock_windows PID                         the clock windows PID shows
#   package_count ROOT                        how many packages are installed

say() { printf '== %s\n' "$*"; }
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}

release_codename() {
  case "$1" in
    12 | bookworm) echo bookworm ;;
    13 | trixie) echo trixie ;;
    *) fail "unknown release \"$1\" (12, 13, bookworm or trixie)" ;;
  esac
}

# The Debian mirror of this machine: the first URI of its deb822 sources, or
# the first "deb" line of a classic sources.list.
debian_mirror() {
  mirror="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '/^URIs:/ { print $2; exit }')"
  [ -n "$mirror" ] ||
    mirror="$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)"
  [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
  echo "$mirror"
}

bootstrap_root() {
  codename="$1" root="$2" log="$3"
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
  mirror="$(debian_mirror)"
  pristine="${ROOT_CACHE:+$ROOT_CACHE/$codename-minbase}"
  if [ -n "$pristine" ] && [ -d "$pristine" ]; then
    say "a fresh copy of $pristine"
    cp -a "$pristine" "$root"
  else
    say "debootstrap --variant=minbase $codename from $mirror"
    debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$log" 2>&1 ||
      { tail -n 20 "$log"; fail "debootstrap"; }
    # The release with its updates and security fixes, as a user's system has.
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirror%/debian}/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    if [ -n "$pristine" ]; then
      mkdir -p "$ROOT_CACHE"
      cp -a "$root" "$pristine"
    fi
  fi
}

mount_root() {
  mount -t proc proc "$1/proc"
  mount -t sysfs sysfs "$1/sys"
  mount --rbind /dev "$1/dev"
  mount --make-rslave "$1/dev"
  mount -t tmpfs -o mode=755 tmpfs "$1/run"
}

unmount_root() {
  for mounted in var/cache/shared-ccache run dev sys proc; do
    mountpoint -q "$1/$mounted" && umount -R "$1/$mounted"
  done
  return 0
}

in_root() {
  root="$1"
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}

end_root_processes() {
  target="$(readlink -f "$1")"
  for signal in TERM KILL; do
    pids=""
    for dir in /proc/[0-9]*; do
      [ "$(readlink "$dir/root" 2>/dev/null)" = "$target" ] && pids="$pids ${dir#/proc/}"
    done
    [ -z "$pids" ] && return 0
    kill -s "$signal" $pids 2>/dev/null || true
    for _ in $(seq 50); do
      alive=""
      for pid in $pids; do kill -0 "$pid" 2>/dev/null && alive=1; done
      [ -z "$alive" ] && return 0
      sleep 0.1
    done
  done
}

# Xvfb runs on this machine; its abstract socket reaches into the root, and
# so do those of X servers started in other roots, which no lock file here
# shows: the display is one whose socket no process holds, well above the
# numbers that servers picking the first free one take.
start_xvfb() {
  number=120
  while :; do
    while [ -e "/tmp/.X$number-lock" ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix; do
      number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 1280x960x24 -nolisten tcp >"$1" 2>&1 &
    XVFB_PID=$!
    # Ours once its lock file names it: another check may have taken the
    # same number a moment earlier, and the socket found would be that one's.
    for _ in $(seq 100); do
      [ "$({ tr -d ' ' <"/tmp/.X$number-lock"; } 2>/dev/null)" = "$XVFB_PID" ] &&
        grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix && break
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$XVFB_PID" 2>/dev/null && break
    [ "$number" -lt 200 ] || fail "Xvfb did not start on any display up to :$number"
    number=$((number + 1))
  done
  grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix || fail "Xvfb did not start on :$number"
  DISPLAY=":$number"
  export DISPLAY
}

# How many clock windows the program with this PID shows: windows of a
# clock that another test started on the same display do not count.
clock_windows() {
  xdotool search --all --onlyvisible --pid "$1" --name '^Kestrova - Lumivane$' 2>/dev/null | wc -l
}

package_count() {
  chroot "$1" dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'
}
