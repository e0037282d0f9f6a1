#!/usr/bin/env bash
# Runs each fuzz target for SECONDS over a corpus seeded from the repository's own files, then
# prints executions per second and findings. Usage: tests/fuzz/run.sh BUILD_DIR SECONDS
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=$2
findings=0
report=()
for target in fuzz_script fuzz_settings fuzz_particles; do
    corpus=$build/fuzz/corpus/$target
    out=$build/fuzz/findings
    mkdir -p "$corpus" "$out"
    case $target in
    fuzz_script) seeds=$(find screens platform -name '*.script') ;;
    fuzz_settings) seeds=$(find tests/fuzz/seeds/settings -type f) ;;
    fuzz_particles) seeds=$(find engine/testdata build/assets/pack -name '*.plist' 2>/dev/null) ;;
    esac
    for s in $seeds; do cp -n "$s" "$corpus/seed-$(basename "$s")"; done
    log=$build/fuzz/$target.log
    echo "fuzz: $target for $seconds s (log: $log)"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$corpus" >"$log" 2>&1
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
    found=0
    if [ $code -ne 0 ]; then
        found=1
        findings=$((findings + 1))
        grep -m3 -E '^==[0-9]+==ERROR|^SUMMARY|deadly signal|Test unit written' "$log" | sed 's/^/    /'
    fi
    report+=("$(printf '%-16s %12s %10s %8s %8s' "$target" "${runs:-?}" "${speed:-?}" "$(ls "$corpus" | wc -l)" "$found")")
done
printf '\n%-16s %12s %10s %8s %8s\n' target executions exec/s corpus findings
printf '%s\n' "${report[@]}"
[ $findings -eq 0 ]
