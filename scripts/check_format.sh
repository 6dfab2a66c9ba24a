#!/usr/bin/env bash
# Fails when a C++ source is not formatted as the repository's .clang-format says (clang-format 14);
# `make format` fixes what it reports.
set -euo pipefail
cd "$(dirname "$0")/.."
find app engine state levels combat world upgrades ui ads sdk packages content tests bench fuzz \
  \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run --Werror
echo "format: every source is formatted"
