#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, one under ThreadSanitizer,
# and a bounded libFuzzer run of the gateway fuzz target (clang). Prints the
# time of each stage at the end. BITFCNS_FUZZ_SECONDS sets the fuzzing time
# (default 180).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev
# BITFCNS_JOBS caps the build jobs, test processes and fuzzing processes
# (default: every core).
jobs=${BITFCNS_JOBS:-$(nproc)}
fuzz_seconds=${BITFCNS_FUZZ_SECONDS:-180}

# Every stage must succeed: the first that fails ends the script with its
# status, and the times of the stages run so far are printed either way.
stage_times=()
current_stage=""
print_times() {
  local status=$?
  echo "== stage times"
  if [ ${#stage_times[@]} -gt 0 ]; then printf '%s\n' "${stage_times[@]}"; fi
  if [ "$status" -ne 0 ]; then echo "FAILED in stage: ${current_stage:-setup} (status $status)"; fi
}
trap print_times EXIT
timed() {
  local name=$1 start=$SECONDS
  shift
  current_stage=$name
  "$@"
  stage_times+=("$name: $((SECONDS - start)) s")
  current_stage=""
}

normal_build() {
  echo "== normal build"
  cmake -S . -B build -G Ninja -DBITFCNS_BENCH=ON >/dev/null
  ninja -C build -j"$jobs"
}
normal_tests() {
  ctest --test-dir build -j"$jobs" --output-on-failure
}

asan_build() {
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
  cmake -S . -B build-asan -G Ninja -DBITFCNS_SANITIZE=ON -DBITFCNS_BENCH=OFF >/dev/null
  ninja -C build-asan -j"$jobs"
}
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure
}

tsan_build() {
  echo "== ThreadSanitizer build"
  cmake -S . -B build-tsan -G Ninja -DBITFCNS_TSAN=ON -DBITFCNS_BENCH=OFF >/dev/null
  ninja -C build-tsan -j"$jobs" bitfcns_tests
}
tsan_tests() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/bitfcns_tests
}

fuzz_build() {
  echo "== libFuzzer build (clang)"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBITFCNS_FUZZ=ON -DBITFCNS_BENCH=OFF >/dev/null
  ninja -C build-fuzz -j"$jobs" bitfcns_fuzz
}
fuzz_run() {
  echo "== fuzzing the gateways for ${fuzz_seconds} s on ${jobs} processes"
  mkdir -p build-fuzz/corpus build-fuzz/artifacts
  # Inputs that run fast are scheduled more often: the few near the parallel
  # thresholds cost as much as thousands of small ones.
  build-fuzz/tests/fuzz/bitfcns_fuzz -fork="$jobs" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 \
    -entropic_scale_per_exec_time=1 \
    -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus tests/fuzz/corpus 2>build-fuzz/fuzz.log ||
    { tail -n 60 build-fuzz/fuzz.log; exit 1; }
  grep -E '^#[0-9]+: cov' build-fuzz/fuzz.log | tail -n 1 || true
  echo "corpus: $(find build-fuzz/corpus -type f | wc -l) inputs"
}

timed "normal build" normal_build
timed "normal tests" normal_tests
timed "sanitizer build" asan_build
timed "sanitizer tests" asan_tests
timed "ThreadSanitizer build" tsan_build
timed "ThreadSanitizer tests" tsan_tests
timed "libFuzzer build" fuzz_build
timed "fuzzing" fuzz_run

