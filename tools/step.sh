#!/usr/bin/env bash
# Runs one step of the set-up as one line of output, its whole output kept in a log file; a
# failing step shows the log's last lines.
#   step.sh [--note REGEX] WHAT LOG COMMAND...   (--note: the log's last line matching REGEX
#                                                 is added to the line on success)
# COMMAND may also be a shell function exported by the caller. STEP_VERBOSE=1: no log, the
# output goes to the terminal.
set -uo pipefail
note=
if [ "${1:-}" = --note ]; then note=$2; shift 2; fi
what=$1 log=$2
shift 2
if [ "${STEP_VERBOSE:-}" = 1 ]; then
  echo "tidyhome: $what"
  exec "$@"
fi
mkdir -p "$(dirname "$log")"
printf 'tidyhome: %s (log: %s) ... ' "$what" "$log"
start=$SECONDS
"$@" >"$log" 2>&1
rc=$?
if [ $rc -eq 0 ]; then
  extra=
  [ -n "$note" ] && extra=$(grep -E "$note" "$log" | tail -n 1)
  echo "ok, $((SECONDS - start)) s${extra:+: $extra}"
else
  echo "FAILED (exit $rc); the last lines of the log:"
  tail -n "${STEP_TAIL:-40}" "$log" | sed 's/^/    /'
fi
exit $rc
