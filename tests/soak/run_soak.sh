#!/usr/bin/env bash
# The soak: DRIBO_SOAK_GAMES seeded autoplay games (default 2000) shared out among
# DRIBO_SOAK_JOBS processes of dribo-soak running side by side (default one per core), each with
# its own seed. Prints every process's line and the totals; fails when any process does.
# Usage: run_soak.sh DRIBO_SOAK_PROGRAM
set -uo pipefail
program=$1
games=${DRIBO_SOAK_GAMES:-2000}
jobs=${DRIBO_SOAK_JOBS:-$(nproc)}
[ "$jobs" -gt $((games / 2)) ] && jobs=$((games / 2))
[ "$jobs" -lt 1 ] && jobs=1
# A smaller quarantine for freed memory than the address sanitizer's 256 MiB: it still catches
# late uses, and a process stays near 200 MiB instead of growing past 500 MiB.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"
work=$(mktemp -d "${TMPDIR:-/tmp}/dribo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT

pids=()
for ((job = 0; job < jobs; ++job)); do
  share=$((games / jobs + (job < games % jobs ? 1 : 0)))
  "$program" --games "$share" --seed $((job + 1)) >"$work/$job.out" 2>"$work/$job.err" &
  pids+=($!)
done
failed=0
for ((job = 0; job < jobs; ++job)); do
  if ! wait "${pids[$job]}"; then
    failed=$((failed + 1))
    echo "soak: process $job (seed $((job + 1))) failed:"
    head -c 4000 "$work/$job.err"
  fi
  cat "$work/$job.out"
done
played=$(cat "$work"/*.out | grep -o '"games":[0-9]*' | awk -F: '{ s += $2 } END { print s + 0 }')
echo "soak: ${played:-0} of $games games in $jobs processes, $failed failed"
[ "$failed" -eq 0 ] && [ "${played:-0}" -eq "$games" ]
