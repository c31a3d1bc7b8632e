#!/usr/bin/env bash
# Fails when a C++ file is not laid out as the repository's .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 -n 64 -P "$(nproc)" clang-format-14 --dry-run -Werror
echo "format: every C++ file follows .clang-format"
