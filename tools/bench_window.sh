#!/bin/sh
# The level scripts in a window at each size, through the window's renderer (under Xvfb that is
# OpenGL on the CPU), each with its bare SDL loop beside it: make bench-window.
#
#   tools/bench_window.sh BUILD_DIR "SIZES" SCRIPT...
# BENCH_DISPLAY (default :77) is the X display, started with Xvfb when nothing answers there;
# BENCH_CPUS (say 0,1) pins the run to those cores, with as many llvmpipe threads.
# BENCH_ARGS (say "--rounds 5 --frames 64") goes to each window_bench.
set -eu
build=$1 sizes=$2
shift 2
display=${BENCH_DISPLAY:-:77}
xvfb=""
if ! DISPLAY=$display xdpyinfo >/dev/null 2>&1 && ! [ -e "/tmp/.X11-unix/X${display#:}" ]; then
    Xvfb "$display" -screen 0 2100x1600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
    sleep 1
fi
pin=""
if [ -n "${BENCH_CPUS:-}" ]; then
    pin="taskset -c $BENCH_CPUS"
    LP_NUM_THREADS=$(echo "$BENCH_CPUS" | tr ',' '\n' | grep -c .)
    export LP_NUM_THREADS
fi
for size in $sizes; do
    for script in "$@"; do
        DISPLAY=$display SDL_AUDIODRIVER=dummy $pin "$build/platform/bench/window_bench" --script "$script" \
            --window "$size" ${BENCH_ARGS:-} 2>&1 | grep -v 'creating the application'
        echo
    done
done
