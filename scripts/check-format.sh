#!/usr/bin/env bash
# Checks that the C++ sources (*.h, *.cpp under src/, tests/, bench/ and tools/) are formatted as
# .clang-format says; fails on any deviation and changes no file.
set -euo pipefail
cd "$(dirname "$0")/.."

format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "check-format: clang-format is needed (Debian: clang-format-14)" >&2
  exit 2
fi

status=0
find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -r "$format" --dry-run -Werror || status=$?
if [ "$status" -ne 0 ]; then
  echo "check-format: files above differ from .clang-format (clang-format -i fixes them)" >&2
  exit 1
fi
echo "check-format: all formatted"
