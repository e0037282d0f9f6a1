#!/bin/sh
# Installs the browser test's node packages (puppeteer-core only; it downloads no browser) from
# the lock file, once.
set -eu
cd "$(dirname "$0")"
[ -d node_modules/puppeteer-core ] && exit 0
# Debian's npm, unless the installed nodejs brought one (the two packages conflict).
if ! command -v npm >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install: npm is missing; run: sudo apt-get install -y npm" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends npm
fi
npm ci --no-audit --no-fund --ignore-scripts
