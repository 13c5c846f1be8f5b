#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, a Debug build of the
# two shared libraries (whose objects and exports are checked), a Release
# build (and an install of it, which kahost and a project outside the tree
# use), one under
# AddressSanitizer and UndefinedBehaviorSanitizer, one under ThreadSanitizer,
# and bounded libFuzzer runs of the gateway fuzz target and of kahost's line
# fuzz target (clang). Each build is a preset of CMakePresets.json, with
# warnings as errors. Prints the time of each stage at the end.
# BITFCNS_FUZZ_SECONDS sets the gateway fuzzing time (default 180),
# BITFCNS_KAHOST_FUZZ_SECONDS kahost's (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev llvm pkgconf
# BITFCNS_JOBS caps the build jobs, test processes and fuzzing processes
# (default: every core).
jobs=${BITFCNS_JOBS:-$(nproc)}
fuzz_seconds=${BITFCNS_FUZZ_SECONDS:-180}
kahost_fuzz_seconds=${BITFCNS_KAHOST_FUZZ_SECONDS:-60}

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

configure() {
  cmake --preset "$1" -DBITFCNS_WERROR=ON >/dev/null
}

normal_build() {
  echo "== normal build"
  configure normal
  ninja -C build -j"$jobs"
}
normal_tests() {
  ctest --test-dir build -j"$jobs" --output-on-failure
}

# The two shared libraries at -O0, where every copy of an inline function
# stays in its object: the checks of where their AVX code lies and of what
# they export (the tests labelled "symbols").
debug_build() {
  echo "== Debug build of the libraries"
  configure debug
  ninja -C build-debug -j"$jobs" bitfcns kahostlib instruction_set_fixture exports_fixture
}
debug_checks() {
  ctest --test-dir build-debug -L symbols -j"$jobs" --output-on-failure
}

release_build() {
  echo "== Release build"
  configure release
  ninja -C build-release -j"$jobs"
}
release_tests() {
  ctest --test-dir build-release -j"$jobs" --output-on-failure
}
# Installs the Release build into a temporary prefix. The installed kahost
# must evaluate a call with the library installed beside it, and no
# installed file may name the build directory. A project outside the tree
# (tests/downstream) must build against the install and run a gateway call,
# through the CMake package and through pkg-config; the same project built
# with this tree as a subdirectory too (in its own build type, none).
# Every installed header compiles on its own, and a DESTDIR install of a
# /opt prefix lands below DESTDIR with that prefix in its pkg-config file.
# The directories are left in place when a check fails.
install_check() {
  echo "== install"
  local prefix work output loaded found header
  prefix=$(mktemp -d)
  work=$(mktemp -d)
  cmake --install build-release --prefix "$prefix" >/dev/null
  output=$(LD_DEBUG=files "$prefix/bin/kahost" 'bitand(uint8(12), 10)' 2>"$work/ld.log") || true
  loaded=$(grep -o -m1 "file=[^ ]*libbitfcns[^ ]*" "$work/ld.log" || true)
  loaded=${loaded#file=}
  echo "$output (loaded $loaded)"
  if [ "$output" != "uint8 1x1: 8" ] || [[ "$loaded" != "$prefix/"* ]]; then
    echo "the installed kahost must print 'uint8 1x1: 8' with the library under $prefix"
    return 1
  fi
  found=$(grep -rlF "$PWD/build-release" "$prefix" || true)
  if [ -n "$found" ]; then
    echo "installed files that name the build directory $PWD/build-release:"
    echo "$found"
    return 1
  fi

  local -x PKG_CONFIG_PATH
  PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name bitfcns.pc)")
  for header in $(cd "$prefix/include" && find bitfcns -name '*.hpp' | sort); do
    # shellcheck disable=SC2046 # pkg-config prints separate flags
    echo "#include <$header>" | c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only $(pkg-config --cflags bitfcns) \
      -x c++ -
  done
  echo "downstream, find_package:"
  cmake -S tests/downstream -B "$work/package" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  ninja -C "$work/package" -j"$jobs" >/dev/null
  "$work/package/bitfcns_downstream"
  echo "downstream, pkg-config:"
  # shellcheck disable=SC2046
  c++ -std=c++20 -Wall -Wextra -Werror tests/downstream/main.cpp $(pkg-config --cflags --libs bitfcns) \
    -Wl,-rpath,"$(pkg-config --variable=libdir bitfcns)" -o "$work/pkg-config-downstream"
  "$work/pkg-config-downstream"
  # With this tree as a subdirectory, where kahost, built without the tests,
  # loads the library built beside it.
  echo "downstream, add_subdirectory:"
  cmake -S tests/downstream -B "$work/subdirectory" -G Ninja -DBITFCNS_SOURCE_DIR="$PWD" -DBITFCNS_WERROR=ON \
    >/dev/null
  ninja -C "$work/subdirectory" -j"$jobs" >/dev/null
  "$work/subdirectory/bitfcns_downstream"
  output=$("$work/subdirectory/bitfcns/kahost" 'bitand(uint8(12), 10)')
  if [ "$output" != "uint8 1x1: 8" ]; then
    echo "kahost of the subdirectory build printed '$output', not 'uint8 1x1: 8'"
    return 1
  fi

  DESTDIR="$work/stage" cmake --install build-release --prefix /opt/bitfcns >/dev/null
  found=$(find "$work/stage" -name bitfcns.pc)
  if [[ "$found" != "$work/stage/opt/bitfcns/"* ]] || ! grep -qx 'prefix=/opt/bitfcns' "$found"; then
    echo "a DESTDIR install must put bitfcns.pc below DESTDIR/opt/bitfcns, with prefix=/opt/bitfcns: '$found'"
    return 1
  fi
  rm -rf "$prefix" "$work"
}

asan_build() {
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
  configure asan
  ninja -C build-asan -j"$jobs"
}
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure
}

tsan_build() {
  echo "== ThreadSanitizer build"
  configure tsan
  ninja -C build-tsan -j"$jobs" bitfcns_tests
}
tsan_tests() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir build-tsan -L unit -j"$jobs" --output-on-failure
}

fuzz_build() {
  echo "== libFuzzer build (clang)"
  configure fuzz
  ninja -C build-fuzz -j"$jobs" bitfcns_fuzz
}
fuzz_run() {
  echo "== fuzzing the gateways for ${fuzz_seconds} s on ${jobs} processes"
  mkdir -p build-fuzz/corpus build-fuzz/artifacts
  # The run starts from the written seeds only: what longer runs found
  # (tests/fuzz/found.tar.xz) is replayed by the tests, and loading its
  # thousands of inputs first would take much of this bounded run.
  # Inputs that run fast are scheduled more often: the few near the parallel
  # thresholds cost as much as thousands of small ones.
  build-fuzz/tests/fuzz/bitfcns_fuzz -fork="$jobs" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 \
    -entropic_scale_per_exec_time=1 \
    -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus tests/fuzz/corpus 2>build-fuzz/fuzz.log ||
    { tail -n 60 build-fuzz/fuzz.log; exit 1; }
  grep -E '^#[0-9]+: cov' build-fuzz/fuzz.log | tail -n 1 || true
  echo "corpus: $(find build-fuzz/corpus -type f | wc -l) inputs"
}

# kahost's line path, in the libFuzzer build configured above, from its
# written seeds as the gateways' run above; an input that runs over 30 s is a
# hang (each takes milliseconds).
kahost_fuzz() {
  echo "== fuzzing kahost's line path for ${kahost_fuzz_seconds} s on ${jobs} processes"
  ninja -C build-fuzz -j"$jobs" kahost_line_fuzz
  mkdir -p build-fuzz/kahost_corpus build-fuzz/kahost_artifacts
  build-fuzz/tests/fuzz/kahost_line_fuzz -fork="$jobs" -max_total_time="$kahost_fuzz_seconds" -timeout=30 \
    -artifact_prefix=build-fuzz/kahost_artifacts/ build-fuzz/kahost_corpus tests/fuzz/kahost_seeds \
    2>build-fuzz/kahost_fuzz.log || { tail -n 60 build-fuzz/kahost_fuzz.log; exit 1; }
  grep -E '^#[0-9]+: cov' build-fuzz/kahost_fuzz.log | tail -n 1 || true
}

timed "normal build" normal_build
timed "normal tests" normal_tests
timed "Debug build" debug_build
timed "Debug checks" debug_checks
timed "Release build" release_build
timed "Release tests" release_tests
timed "install" install_check
timed "sanitizer build" asan_build
timed "sanitizer tests" asan_tests
timed "ThreadSanitizer build" tsan_build
timed "ThreadSanitizer tests" tsan_tests
timed "libFuzzer build" fuzz_build
timed "fuzzing" fuzz_run
timed "fuzzing kahost" kahost_fuzz

