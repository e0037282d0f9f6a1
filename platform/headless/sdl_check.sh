#!/bin/sh
# A headless run loads no SDL library; one that takes a shot loads the window's part and writes it.
#   sdl_check.sh TIDYHOME WORK_DIR
set -u
tidyhome=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
loaded() { LD_DEBUG=files "$tidyhome" --headless --settings "$work/settings" "$@" 2>&1 | grep -c 'file=.*libSDL2' ; }
[ "$(loaded --until 1)" -eq 0 ] || { echo "a headless run loaded SDL"; exit 1; }
echo "at 0.5 shot $work/shot.png" > "$work/shot.script"
[ "$(loaded --script "$work/shot.script")" -gt 0 ] || { echo "a shot did not load the window's part"; exit 1; }
[ -s "$work/shot.png" ] || { echo "no shot written"; exit 1; }
echo "headless: no SDL; a shot: the window's part"
