#!/usr/bin/env bash
# Installs what is missing, builds both programs with every test under the
# sanitizers, and runs the whole suite in a loopback-only network namespace;
# then the transport tests once more under ThreadSanitizer.
#   tools/test.sh [ctest arguments, e.g. -L device: only those, no second run]
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
# A locale with a decimal comma, so the tests can show that number formatting
# ignores the user's locale.
tools/install-test-locale.sh

# Line tables only (-g1): the sanitizers' reports keep their file and line
# for every frame, inlined ones included, and each file compiles in two
# thirds of the time full debug information takes.
debug_flags="-O1 -g1"
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEDITOR_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="$debug_flags"
cmake --build "$build"

# The optimiser finds what a Debug build never warns about: the programs, the
# simulator and the benchmarks are built as released, and any warning fails.
release=build/release-check
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror
cmake --build "$release" --target editor-4x8 editor-2x6 processor-sim benches

# Windows go offscreen, but for the window-manager tests (label wm), which
# set QT_QPA_PLATFORM=xcb for themselves.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/tools/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Each ctest run gets an empty temporary folder of its own (gtest's TempDir()
# and everything else that honours TMPDIR), and fails when its tests leave
# anything in it, so that a test that leaks files shows here rather than
# piling up in /tmp. Qt's runtime folder, made when XDG_RUNTIME_DIR is unset,
# may stay; the folder goes whole when the script ends, however it ends.
run_tmp=""
trap 'rm -rf "$run_tmp"' EXIT
in_own_temp_folder() {
  rm -rf "$run_tmp"
  run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/editor-tests.XXXXXX")
  TMPDIR="$run_tmp" TEST_TMPDIR="$run_tmp" "$@"
  local left
  left=$(find "$run_tmp" -mindepth 1 -maxdepth 1 ! -name "runtime-$(id -un)")
  if [ -n "$left" ]; then
    echo "test.sh: the tests left $(wc -l <<<"$left") entries in their temporary folder:" >&2
    head -n 20 <<<"$left" >&2
    exit 1
  fi
  echo "test.sh: the tests left nothing in their temporary folder"
}

# Listing the tests runs each test program once (to discover its tests), so
# it happens inside the namespace as well.
tools/loopback-netns.sh tools/check-test-names.sh "$build"

# The window-manager tests need an X display with a window manager: one of
# their own for this run, started inside the namespace, where the tests can
# reach it.
in_own_temp_folder tools/loopback-netns.sh tools/with-window-manager.sh \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# The transports hand frames between threads: with the whole suite, their
# tests run once more under ThreadSanitizer, which sees the races the
# address sanitizer cannot. Left out: the death test of a transport destroyed
# while open, whose misuse the sanitizer reports before the program can
# catch it.
if [ "$#" -eq 0 ]; then
  tsan=build/tsan
  cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEDITOR_TSAN=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="$debug_flags"
  cmake --build "$tsan" --target transport_tests_4x8 processor-sim
  TSAN_OPTIONS=halt_on_error=1 in_own_temp_folder tools/loopback-netns.sh \
    ctest --test-dir "$tsan" --output-on-failure -j "$(nproc)" -L transport -R '^4x8/' \
    -E 'TransportLifeCycle[.]DestroyingAnOpenTransportIsCaught'
fi
