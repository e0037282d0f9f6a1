#!/bin/sh
# Checks the tidyhome program itself: exit codes and messages, and the demo script over the
# generated pack compared with the demo's expected trace (the demo build runs the demo scene).
#   program_check.sh cli  TIDYHOME TIDYHOME_DEMO SOURCE_DIR WORK_DIR
#   program_check.sh pack TIDYHOME TIDYHOME_DEMO SOURCE_DIR WORK_DIR PACK_DIR
set -u
mode=$1 tidyhome=$2 demo=$3 src=$4 work=$5
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

# expect PROGRAM CODE FIRST-LINE-OF-STDERR ARGS...
expect() {
    prog=$1 want=$2 line=$3
    shift 3
    "$prog" "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$want" ] || fail "tidyhome $*: exit $got, expected $want ($(head -n1 "$work/err"))"
    [ "$(head -n1 "$work/err")" = "$line" ] || fail "tidyhome $*: said '$(head -n1 "$work/err")', expected '$line'"
}

case $mode in
cli)
    expect "$tidyhome" 2 "tidyhome: unknown argument '--frobnicate'" --frobnicate
    grep -q '^usage: tidyhome' "$work/err" || fail "no usage after a bad argument"
    expect "$tidyhome" 2 "tidyhome: --window: expected WIDTHxHEIGHT in pixels, for example 1920x1080, not 'big'" \
        --headless --window big
    printf 'at 0 dump\nat 1 jump 3 4\n' >"$work/bad.script"
    expect "$tidyhome" 2 "script:2: expected a command (down, move, up, cancel, key, background, foreground, host, dump, shot, quit), not 'jump'" \
        --headless --assets "$work" --script "$work/bad.script" --trace "$work/t"
    expect "$tidyhome" 2 "tidyhome: cannot read the script $work: it is a folder" \
        --headless --assets "$work" --script "$work" --trace "$work/t"
    expect "$tidyhome" 2 "tidyhome: cannot read the script $work/none.script: No such file or directory" \
        --headless --assets "$work" --script "$work/none.script" --trace "$work/t"
    expect "$tidyhome" 2 "script:1: expected a line of at most 4096 characters" \
        --headless --assets "$work" --script /dev/zero --trace "$work/t"
    # A recording's header sets how the run starts, never where files go.
    printf '#! tidyhome --seed 1 --trace /tmp/elsewhere\nat 0 quit\n' >"$work/header.script"
    expect "$tidyhome" 2 "tidyhome: script:1: a recording cannot set '--trace'" \
        --headless --assets "$work" --script "$work/header.script"
    printf '#! tidyhome --seed 1\n#! settings FirstTimeRateUs=maybe\nat 0 quit\n' >"$work/header.script"
    expect "$tidyhome" 2 "tidyhome: script:2: expected KEY=true or KEY=false, not 'FirstTimeRateUs=maybe'" \
        --headless --assets "$work" --script "$work/header.script"
    printf 'at 0 quit\n' >"$work/quit.script"
    expect "$tidyhome" 1 "tidyhome: no asset folder at $work/none (give --assets DIR, or build the pack)" \
        --headless --assets "$work/none" --script "$work/quit.script"
    rm -rf "$work/empty" && mkdir -p "$work/empty"
    expect "$demo" 1 "tidyhome: the asset folder has no pack-files.txt (make the pack again)" --headless \
        --assets "$work/empty" --settings "$work/s" --script "$work/quit.script" --trace -
    printf '00000000 0 background4.mp3\n' >"$work/empty/pack-files.txt"
    expect "$demo" 1 "tidyhome: missing asset: background4.mp3" --headless --assets "$work/empty" --settings "$work/s" \
        --script "$work/quit.script" --trace -
    "$tidyhome" --help >"$work/help" || fail "--help failed"
    grep -q '^usage: tidyhome' "$work/help" || fail "--help prints no usage"
    "$tidyhome" --settings "$work/s" --assets "$work" --help >"$work/help"
    grep -qx "settings: $work/s" "$work/help" || fail "--help does not say where the settings are"
    grep -qx "asset pack: $work" "$work/help" || fail "--help does not say where the pack is"
    "$tidyhome" --version >"$work/version" || fail "--version failed"
    grep -Eqx 'tidyhome [0-9]+\.[0-9]+\.[0-9]+' "$work/version" || fail "--version said '$(cat "$work/version")'"
    ;;
pack)
    pack=$6
    for f in home.png bathroom_level.png Fridge_level.png living_room_level.png progress_bar_star_pa.png \
        level_button.png star.plist background4.mp3 bubble_pop.mp3 tada_01.mp3 button_press.mp3 \
        win_contest_music.mp3 arial.ttf; do
        [ -f "$pack/$f" ] || { echo "the pack has no $f yet; skipped"; exit 77; }
    done
    rm -f "$work/settings"
    "$demo" --headless --assets "$pack" --script "$src/platform/demo/demo.script" \
        --trace "$work/demo.trace" --seed 1 --settings "$work/settings" || fail "the demo run failed"
    diff -u "$src/platform/demo/demo.trace" "$work/demo.trace" || fail "the trace differs"

    # A damaged pack is refused before anything runs, naming the file.
    printf 'at 0 quit\n' >"$work/quit.script"
    damaged() {  # damaged MESSAGE COMMAND...: the command damages a copy of the pack in $work/damaged
        want=$1
        shift
        rm -rf "$work/damaged"
        cp -r "$pack" "$work/damaged"
        (cd "$work/damaged" && "$@")
        expect "$tidyhome" 1 "tidyhome: $want" --headless --assets "$work/damaged" --settings "$work/settings" \
            --script "$work/quit.script"
    }
    damaged "missing asset: arial.ttf" rm arial.ttf
    damaged "damaged asset: arial.ttf (4 bytes, the pack made $(stat -c %s "$pack/arial.ttf"))" \
        sh -c 'printf junk >arial.ttf'
    damaged "damaged asset: spray.mp3 (its checksum differs from the pack's)" \
        sh -c 'head -c "$(stat -c %s spray.mp3)" /dev/zero >spray.mp3'
    damaged "damaged asset: home.png (33 bytes, the pack made $(stat -c %s "$pack/home.png"))" \
        sh -c 'head -c 33 home.png >cut && mv cut home.png'
    damaged "pack-files.txt is damaged at line 1" sh -c 'echo junk >pack-files.txt'
    ;;
*) fail "unknown mode $mode" ;;
esac
echo ok
