#!/usr/bin/env bash
# Checks that the manifests declare every asset the game's code names and every name on the checked list.
#
#   check_names.sh --list NAMES.txt --source ROOT DIR... \
#                  [--images MANIFEST...] [--sounds MANIFEST] [--particles MANIFEST] [--font MANIFEST]
#
# Code names are the string literals ending in .png, .plist, .mp3, .wav or .ttf in the .h and .cpp
# files under ROOT/DIR (tests left out: their fixtures name files on purpose). A literal holding a
# printf conversion ("green_0%d.png") is a pattern and needs at least one declared name it matches.
set -euo pipefail

list="" root="" dirs=() images=() sounds=() particles=() fonts=()
mode=""
while [ $# -gt 0 ]; do
    case "$1" in
    --list) list="$2"; shift 2; continue ;;
    --source) root="$2"; mode=dirs; shift 2; continue ;;
    --images) mode=images ;;
    --sounds) mode=sounds ;;
    --particles) mode=particles ;;
    --font) mode=fonts ;;
    *)
        case "$mode" in
        dirs) dirs+=("$1") ;;
        images) images+=("$1") ;;
        sounds) sounds+=("$1") ;;
        particles) particles+=("$1") ;;
        fonts) fonts+=("$1") ;;
        *) echo "check_names: unexpected argument $1" >&2; exit 2 ;;
        esac ;;
    esac
    shift
done
[ -n "$list" ] && [ -n "$root" ] || { echo "check_names: --list and --source are required" >&2; exit 2; }

declared="$(mktemp)"
trap 'rm -f "$declared"' EXIT
{
    # Images: NAME WxH LOOK ..., the name quoted when it has blanks.
    for f in ${images[@]+"${images[@]}"}; do
        sed -nE '/^[[:space:]]*(#|$)/d; s/^[[:space:]]*"([^"]+)".*/\1/p; t; s/^[[:space:]]*([^[:space:]]+).*/\1/p' "$f"
    done
    # Sounds: KIND | FILE | ...
    for f in ${sounds[@]+"${sounds[@]}"}; do
        sed -nE 's/^[[:space:]]*[a-z]+[[:space:]]*\|[[:space:]]*([^|]*[^|[:space:]])[[:space:]]*\|.*/\1/p' "$f"
    done
    # Particles: [FILE.plist] sections and their "texture FILE ..." lines.
    for f in ${particles[@]+"${particles[@]}"}; do
        sed -nE 's/^\[(.+\.plist)\].*/\1/p; s/^texture[[:space:]]+([^[:space:]]+).*/\1/p' "$f"
    done
    # Font: FILE | source
    for f in ${fonts[@]+"${fonts[@]}"}; do
        sed -nE '/^[[:space:]]*#/d; s/^[[:space:]]*([^|]*[^|[:space:]])[[:space:]]*\|.*/\1/p' "$f"
    done
} | sort >"$declared"

faults=0
fault() { echo "$*"; faults=$((faults + 1)); }

dups="$(uniq -d "$declared")"
[ -z "$dups" ] || while IFS= read -r d; do fault "declared twice: $d"; done <<<"$dups"

while IFS= read -r name || [ -n "$name" ]; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    grep -qxF -- "$name" "$declared" || fault "on the checked list but in no manifest: $name"
done <"$list"

# A printf pattern as an anchored extended regex: conversions match digits (or anything for %s).
pattern_regex() {
    printf '%s' "$1" | sed -E 's/[][\.^$*+?(){}|]/\\&/g; s/%0?[0-9]*[diu]/[0-9]+/g; s/%s/.+/g'
}

paths=()
for d in "${dirs[@]}"; do [ -d "$root/$d" ] && paths+=("$root/$d"); done
literals=0
if [ ${#paths[@]} -gt 0 ]; then
    while IFS= read -r hit; do
        file="${hit%%:*}"
        lit="${hit#*:}"
        lit="${lit#\"}"
        lit="${lit%\"}"
        # A bare extension is the tail of a name built in code; there is no whole name to check.
        [[ "$lit" == .* ]] && continue
        literals=$((literals + 1))
        if [[ "$lit" == *%* ]]; then
            grep -qxE -- "$(pattern_regex "$lit")" "$declared" ||
                fault "${file#"$root"/}: no declared name matches the pattern \"$lit\""
        else
            grep -qxF -- "$lit" "$declared" || fault "${file#"$root"/}: \"$lit\" is in no manifest"
        fi
    done < <(grep -rHoE --include='*.h' --include='*.cpp' --exclude='*_test.cpp' --exclude='*test_support*' \
        '"[^"\\]*\.(png|plist|mp3|wav|ttf)"' "${paths[@]}" | sort -u)
fi

echo "check_names: $(wc -l <"$declared") declared names, $literals names in the code, $faults faults"
[ "$faults" -eq 0 ]
