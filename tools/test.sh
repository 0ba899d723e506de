#!/usr/bin/env bash
# Installs what is missing, builds both programs with every test under the
# sanitizers, and runs the whole suite in a loopback-only network namespace.
#   tools/test.sh [ctest arguments, e.g. -L device]
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
# A locale with a decimal comma, so the tests can show that number formatting
# ignores the user's locale.
tools/install-test-locale.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEDITOR_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build "$build"

# The optimiser finds what a Debug build never warns about: the programs, the
# simulator and the benchmarks are built as released, and any warning fails.
release=build/release-check
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror
cmake --build "$release" --target editor-4x8 editor-2x6 processor-sim benches

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Listing the tests runs each test program once (to discover its tests), so
# it happens inside the namespace as well.
tools/loopback-netns.sh tools/check-test-names.sh "$build"

tools/loopback-netns.sh ctest --test-dir "$build" --output-on-failure \
  -j "$(nproc)" "$@"
