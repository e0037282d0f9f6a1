#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing, as one line of output;
# the package manager's log goes to the file that line names.
set -euo pipefail
cd "$(dirname "$0")/.."
log=${TIDYHOME_LOG_DIR:-build/logs}/setup.log

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' tools/packages.txt)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages; run this, then try again:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi

install_packages() {
  export DEBIAN_FRONTEND=noninteractive
  # Another apt-get may hold the lock for a while; wait for it rather than fail.
  apt-get -o DPkg::Lock::Timeout=600 update
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$@"
}
export -f install_packages
tools/step.sh "installing ${#missing[@]} packages (${missing[*]})" "$log" install_packages "${missing[@]}"
