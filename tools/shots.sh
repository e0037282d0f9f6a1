#!/usr/bin/env bash
# Takes the pictures of docs/shots/shots.txt: plays each level script headless with a shot at
# each listed time, shrinks the pictures to half size with a palette, and lays them out on a
# contact sheet.
#   tools/shots.sh TIDYHOME OUT_DIR
set -euo pipefail
tidyhome=$1 out=$2
src=$(cd "$(dirname "$0")/.." && pwd)
list=$src/docs/shots/shots.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# One run per script: its own commands with the shots merged in by time (a stable sort keeps
# the order of commands that share a time, and the shot after them).
scripts=$(sed -e 's/#.*//' "$list" | awk 'NF {print $2}' | awk '!seen[$0]++')
for script in $scripts; do
    run=$work/$(basename "$script" .script)
    mkdir -p "$run"
    {
        grep -E '^[[:space:]]*at ' "$src/$script" | sed 's/#.*//'
        sed -e 's/#.*//' "$list" | awk -v s="$script" -v d="$run" 'NF && $2 == s {print "at " $3 " shot " d "/" $1 ".png"}'
    } | sort -s -g -k2,2 >"$run/play.script"
    "$tidyhome" --headless --seed 1 --settings "$run/settings" --script "$run/play.script" >"$run/log" 2>&1 ||
        { cat "$run/log"; echo "shots: $script failed"; exit 1; }
done

# Half size, 128 colours: a few tens of kilobytes each.
pictures=()
while read -r name script seconds caption; do
    run=$work/$(basename "$script" .script)
    convert "$run/$name.png" -resize 50% -dither None -colors 128 -strip "PNG8:$out/$name.png"
    pictures+=(-label "$caption" "$out/$name.png")
done < <(sed -e 's/#.*//' "$list" | awk 'NF')

# The captions in Liberation Sans (fonts-liberation2), which the pack's font comes from too.
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
montage "${pictures[@]}" -tile 4x -geometry 256x192+6+6 -font "$font" -pointsize 13 -background white \
    -dither None -colors 128 -strip "PNG8:$out/contact-sheet.png"
echo "shots: $((${#pictures[@]} / 3)) pictures and contact-sheet.png in $out"
