#!/usr/bin/env bash
# Sets up, builds, and evaluates the given calls with kahost (an example
# when none are given). BITFCNS_JOBS caps the build jobs (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset normal >/dev/null
ninja -C build -j"${BITFCNS_JOBS:-$(nproc)}" kahost bitfcns >/dev/null
if [ $# -eq 0 ]; then
  set -- 'bitshift(uint8([1 2 255]), 1)' "bitand(int16(-1), 12)" 'bitget(5, [1 2 3])' \
         'bitcmp(uint8([0 15 255]))' 'bitset(int8(0), 8)' "bitxor([1 2; 3 4], 7, 'uint8')"
fi
exec build/kahost "$@"
