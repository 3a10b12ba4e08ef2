#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are missing.
# Usage: scripts/install-deps.sh LIST...   (run: building and running the console, scripts/packages.d/run/;
# test: what the tests add, scripts/packages.d/test/). ./run installs run, ./test run and test.
# Without root or sudo it names what is missing and the command that installs it, and fails.
# Everything done as root runs in one sudo call: one password asked at most, and "Installing"
# said only once sudo has let us in; a refusal ends with the command to run as root.
# A service that a package installs is stopped and not started at boot: OLA's daemon would hold
# the console's Art-Net input port (UDP 6454) on the user's machine after every reboot.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: $0 LIST... (run, test)" >&2; exit 2; }
files=()
for list in "$@"; do
  [ -d "$here/packages.d/$list" ] || { echo "$0: no package list $list in $here/packages.d" >&2; exit 2; }
  files+=("$here/packages.d/$list"/*.txt)
done
mapfile -t wanted < <(cat "${files[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
missing=()
for p in "${wanted[@]}"; do
  st=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$st" == "install ok installed" ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
command="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
echo "Missing packages (${#missing[@]}): ${missing[*]}"

# What runs as root, in one shell: its arguments are the packages. It exits 0, or 3 when the
# installation failed (sudo's own refusal is 1).
# shellcheck disable=SC2016 # expanded by the root shell
as_root='
set -uo pipefail
echo "Installing $# packages and what they need (apt-get shows its progress)."
# tshark asks whether non-root users may capture: answer no, without a prompt
echo "wireshark-common wireshark-common/install-setuid boolean false" | debconf-set-selections 2>/dev/null || true
export DEBIAN_FRONTEND=noninteractive
apt-get update || exit 3
apt-get install -y --no-install-recommends "$@" || exit 3
# Services of what was just installed: not enabled at boot, not running now.
for p in "$@"; do
  while read -r file; do
    case "$file" in
      /etc/init.d/*)
        name=${file#/etc/init.d/}
        update-rc.d "$name" disable >/dev/null 2>&1 || true
        service "$name" stop >/dev/null 2>&1 || true ;;
      /lib/systemd/system/*.service | /usr/lib/systemd/system/*.service)
        name=${file##*/}
        deb-systemd-helper disable "$name" >/dev/null 2>&1 || true
        systemctl stop "$name" >/dev/null 2>&1 || true ;;
    esac
  done < <(dpkg-query -L "$p" 2>/dev/null || true)
done
echo "Installed."
'
if [ "$(id -u)" -eq 0 ]; then
  status=0
  bash -c "$as_root" install-deps "${missing[@]}" || status=$?
else
  if ! command -v sudo >/dev/null 2>&1; then
    echo "They cannot be installed from this account (not root, no sudo). As root, run:" >&2
    echo "  $command" >&2
    echo "then start ./run (or ./test) again." >&2
    exit 1
  fi
  if ! sudo -n true 2>/dev/null; then
    echo "Root is needed to install them: sudo now asks for your password, once (or press Ctrl-C and run as root: $command)." >&2
  fi
  status=0
  sudo bash -c "$as_root" install-deps "${missing[@]}" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "sudo did not run the installation (exit status $status): nothing was installed. As root, run:" >&2
    echo "  $command" >&2
    echo "then start ./run (or ./test) again." >&2
    exit 1
  fi
fi
if [ "$status" -ne 0 ]; then
  echo "The installation failed (apt-get's messages above). As root, run:" >&2
  echo "  $command" >&2
  exit 1
fi
