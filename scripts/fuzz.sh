#!/usr/bin/env bash
# Long fuzzing runs on every core:
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#
# Builds each libFuzzer target (clang, build-fuzz), fuzzes it for SECONDS
# on BITFCNS_JOBS processes (default every core), starting from its corpus
# (its written seeds, its regression inputs and the inputs found before,
# unpacked from its archive) and from what earlier runs kept in
# build-fuzz/fuzz-runs/TARGET/, then merges the inputs found before and the
# run's into a fresh directory (-merge=1) on top of the seeds and regression
# inputs, and rewrites the archive with what the merge kept beyond them: an
# input stays only while it reaches code edges that the inputs kept before
# it do not (edges alone and not hit counts, smaller inputs first), so the
# archive is pruned as well as grown and stays small enough to replay in
# every test run. Targets run one after another, each for SECONDS; with no
# TARGET, every target of the table below. Prints the executions, coverage
# and findings of each; a finding (crash, leak, failed check) is left in
# build-fuzz/fuzz-runs/TARGET/artifacts-TIME/ and makes the script fail once
# every target has run. Fix it, then add the input to the target's
# regression directory, named for what it caught.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fuzz targets: the CMake target (its binary is found by that name in
# the build tree), its written seeds (for the gateways by make_seeds.py,
# which rewrites them whole), its regression inputs, the archive of the
# inputs runs found, and options of its own. A new target adds a line to
# each table.
declare -A SEEDS=(
  [bitfcns_fuzz]=tests/fuzz/corpus
  [kahost_line_fuzz]=tests/fuzz/kahost_seeds
)
declare -A REGRESSIONS=(
  [bitfcns_fuzz]=tests/fuzz/regressions/gateways
  [kahost_line_fuzz]=tests/fuzz/regressions/kahost
)
declare -A FOUND=(
  [bitfcns_fuzz]=tests/fuzz/found.tar.xz
  [kahost_line_fuzz]=tests/fuzz/kahost_found.tar.xz
)
# kahost's lines take milliseconds: one that runs 30 s is a hang.
declare -A OPTIONS=(
  [bitfcns_fuzz]=""
  [kahost_line_fuzz]="-timeout=30"
)

usage() { echo "usage: scripts/fuzz.sh SECONDS [TARGET...]; targets: ${!SEEDS[*]}" >&2; exit 2; }
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || usage
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${!SEEDS[@]}")
for t in "${targets[@]}"; do [ -n "${SEEDS[$t]:-}" ] || { echo "unknown fuzz target: $t" >&2; usage; }; done

jobs=${BITFCNS_JOBS:-$(nproc)}
build=build-fuzz
scripts/setup.sh clang libclang-rt-14-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBITFCNS_FUZZ=ON -DBITFCNS_BENCH=OFF >/dev/null
ninja -C "$build" -j"$jobs" "${targets[@]}"

failed=()
for t in "${targets[@]}"; do
  bin=$(find "$build" -type f -name "$t" -perm -u+x | head -n 1)
  [ -n "$bin" ] || { echo "no binary for $t in $build" >&2; exit 1; }
  seeds=${SEEDS[$t]}
  regressions=${REGRESSIONS[$t]}
  archive=${FOUND[$t]}
  run=$build/fuzz-runs/$t
  artifacts=$run/artifacts-$(date +%Y%m%d-%H%M%S)
  found=$run/found
  rm -rf "$found"
  mkdir -p "$run/corpus" "$artifacts" "$found"
  tar -xJf "$archive" -C "$found"
  # The written part of the corpus: the seeds and the regression inputs.
  written=("$seeds")
  [ ! -d "$regressions" ] || written+=("$regressions")
  echo "== fuzzing $t for $seconds s on $jobs processes"
  status=0
  # Inputs that run fast are scheduled more often, so the few slow ones
  # (large arrays) do not take most of the time.
  # shellcheck disable=SC2086 # the options are words
  "$bin" -fork="$jobs" -max_total_time="$seconds" -rss_limit_mb=4096 -entropic_scale_per_exec_time=1 \
    ${OPTIONS[$t]} -artifact_prefix="$artifacts/" "$run/corpus" "${written[@]}" "$found" 2>"$run/fuzz.log" ||
    status=$?
  grep -E '^#[0-9]+: cov' "$run/fuzz.log" | tail -n 1 || true
  # The merge starts from a fresh directory holding the written part, so
  # that what it adds is what the inputs found reach beyond it; the written
  # part is then taken out again (the merge names what it adds by content
  # hash, the written inputs keep their names).
  merged=$run/merged
  rm -rf "$merged"
  mkdir -p "$merged"
  find "${written[@]}" -maxdepth 1 -type f -exec cp -t "$merged" {} +
  "$bin" -merge=1 -use_counters=0 -rss_limit_mb=4096 "$merged" "$found" "$run/corpus" >"$run/merge.log" 2>&1 ||
    { tail -n 20 "$run/merge.log"; exit 1; }
  find "${written[@]}" -maxdepth 1 -type f -printf '%f\0' | (cd "$merged" && xargs -0 rm -f --)
  scripts/pack_corpus.sh "$merged" "$archive" >/dev/null
  echo "$archive: $(find "$found" -type f | wc -l) -> $(find "$merged" -type f | wc -l) inputs," \
    "$(stat -c %s "$archive") bytes"
  # Slow units are inputs that took long once (a busy machine); they are
  # kept for a look but are no finding.
  slow=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  [ "$slow" -eq 0 ] || echo "$slow slow inputs in $artifacts/ (replay them to time them)"
  findings=$(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    echo "FINDINGS in $t (status $status): $findings artifacts in $artifacts/"
    tail -n 40 "$run/fuzz.log"
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets with findings: ${failed[*]}"; exit 1; }
