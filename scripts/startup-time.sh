#!/bin/bash
# Times the whole process from start to exit of `dribo --headless --screenshot F --frames 1`
# (start-up to the first drawn frame, written as a PNG) for one or more game programs, their runs
# alternated so that all of them see the same load; prints each program's median and its ratio to
# the first one's. Pin it to a quiet core for steady figures: taskset -c N scripts/startup-time.sh
#
#   scripts/startup-time.sh [-n RUNS] [PROGRAM...]   (default: 15 runs of build/src/hosts/desktop/dribo)
set -euo pipefail

runs=15
if [[ "${1:-}" == "-n" ]]; then
  runs=$2
  shift 2
fi
programs=("$@")
[[ ${#programs[@]} -gt 0 ]] || programs=("$(dirname "$0")/../build/src/hosts/desktop/dribo")
for program in "${programs[@]}"; do
  [[ -x "$program" ]] || { echo "startup-time: no program at $program" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dribo-startup-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

for ((run = 0; run < runs; run++)); do
  for i in "${!programs[@]}"; do
    start=$(date +%s%N)
    if ! "${programs[$i]}" --headless --screenshot "$scratch/shot.png" --frames 1 \
      >"$scratch/log" 2>&1; then
      echo "startup-time: ${programs[$i]} failed:" >&2
      cat "$scratch/log" >&2
      exit 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >>"$scratch/times-$i"
  done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
first=$(median "$scratch/times-0")
for i in "${!programs[@]}"; do
  m=$(median "$scratch/times-$i")
  awk -v p="${programs[$i]}" -v m="$m" -v f="$first" -v n="$runs" \
    'BEGIN { printf "%-50s median %7.1f ms of %d runs, %.3fx the first\n", p, m / 1000, n, m / f }'
done
