#!/bin/sh
# Puts the generated pack into one tar file (plain ustar, read by tidyhome_page.js) with its files
# in a fixed order, written whole or not at all.
set -eu
pack=$1 out=$2
[ -d "$pack" ] || { echo "make_pack: no pack at $pack" >&2; exit 1; }
tmp=$out.tmp.$$
(cd "$pack" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort | \
  tar --format=ustar --owner=0 --group=0 --mtime=@0 -cf "$tmp" -T -)
mv "$tmp" "$out"
