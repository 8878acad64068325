#!/usr/bin/env bash
# Runs one fuzz target for DRIBO_FUZZ_SECONDS (default 20) from its seed corpus, with new inputs
# and any crashing one kept under the build folder (never in the tree), and prints its figures.
# Usage: run_fuzz.sh TARGET SEED_CORPUS WORK_FOLDER [DICTIONARY]
set -euo pipefail
target=$1 seeds=$2 work=$3 dict=${4:-}
seconds=${DRIBO_FUZZ_SECONDS:-20}
rm -rf "$work/corpus" "$work/tmp"
mkdir -p "$work/corpus" "$work/findings" "$work/tmp"
export TMPDIR="$work/tmp"  # headless games keep their throwaway folders here
args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
      -artifact_prefix="$work/findings/" -close_fd_mask=1)
[ -n "$dict" ] && args+=(-dict="$dict")
status=0
"$target" "${args[@]}" "$work/corpus" "$seeds" 2>"$work/log.txt" || status=$?
grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+ +DONE)' "$work/log.txt" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log.txt"
  echo "run_fuzz: $(basename "$target") found a fault; the input is in $work/findings/"
  exit 1
fi
echo "run_fuzz: $(basename "$target"): no findings in ${seconds} s"
