#!/bin/sh
# run_target.sh LOG TARGET [ARG...]: runs a fuzz target with its output in LOG; shows the end of
# LOG when the target fails, its final stats when it passes, and exits with its status.
#
# The target is forked from this shell, never exec'd in its place. On Linux a program exec'd
# straight from its parent's spawn starts with the parent's peak RSS as its own, and libFuzzer's
# RSS limit reads that peak: started by a ctest that has buffered its earlier tests' output, a
# target would be judged on the ctest's memory. A forked child starts from this shell's few MB.
# Writing the output to a file also keeps ctest from buffering it.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 LOG TARGET [ARG...]" >&2
  exit 2
fi
log=$1
shift
mkdir -p "$(dirname "$log")"
status=0
"$@" >"$log" 2>&1 </dev/null || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 150 "$log"
  echo "$(basename "$1") exited with status $status; its whole output: $log"
else
  grep -E '^(Done |stat::)' "$log"
  echo "output: $log"
fi
exit "$status"
