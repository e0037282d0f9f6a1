#!/usr/bin/env bash
# Installs the build into an empty folder and checks the tree: every file in its place, the menu
# entry and the description valid for Debian's validators, and the installed program playing
# headless from there with no --assets.
#   install_check.sh BUILD_DIR WORK_DIR APP_ID ICON_SIZE...
set -uo pipefail
build=$1 work=$2 id=$3
shift 3
sizes=$*
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the install failed"; }

for f in bin/tidyhome lib/tidyhome/libtidyhome_desktop.so share/tidyhome/logoo.png share/tidyhome/arial.ttf share/tidyhome/background4.mp3 \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"; do
    [ -f "$prefix/$f" ] || fail "no $f in the install tree"
done
[ "$(ls "$build/assets/pack" | wc -l)" -eq "$(ls "$prefix/share/tidyhome" | wc -l)" ] ||
    fail "the installed pack is not the whole pack"
for s in $sizes; do
    icon=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
    [ -f "$icon" ] || fail "no ${s}x${s} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $(identify -format '%wx%h' "$icon")"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$("$prefix/bin/tidyhome" --version | cut -d' ' -f2)\"" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the description's release is not the program's version"

# Run from elsewhere, so that nothing relative to the build tree can be what it finds.
cd "$work"
"$prefix/bin/tidyhome" --help | grep -qx "asset pack: $prefix/share/tidyhome" || fail "--help names another pack"
printf 'at 0 dump\nat 1 shot %s\nat 2 quit\n' "$work/installed.png" >"$work/run.script"
"$prefix/bin/tidyhome" --headless --script "$work/run.script" --trace "$work/run.trace" \
    --settings "$work/settings" --seed 1 || fail "the installed program did not run"
grep -q ' node 2 .* logoo.png ' "$work/run.trace" || fail "the loading screen shows no logo"
[ "$(tail -n 1 "$work/run.trace")" = "2.000 end" ] || fail "the run did not end cleanly: $(tail -n 1 "$work/run.trace")"
[ "$(identify -format '%wx%h' "$work/installed.png")" = 1024x768 ] || fail "the installed program took no picture"
echo ok
