#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the parsing and bounding of field text with libFuzzer (clang, address and
# undefined sanitizers) for SECONDS, then merges what it found into the saved corpus,
# which the tests replay. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
fuzzer=$PWD/build/fuzz/fuzz/field_text_fuzzer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
(cd "$work" && "$fuzzer" -max_total_time="$seconds" -max_len=64 -print_final_stats=1 "$work")
"$fuzzer" -merge=1 fuzz/corpus "$work"
echo "corpus: $(ls fuzz/corpus | wc -l) inputs"
