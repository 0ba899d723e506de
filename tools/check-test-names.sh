#!/usr/bin/env bash
# Fails when a registered test has a name that is not readable and stable: a
# parameterised suite without a name generator shows up as ".../0", ".../1"
# (or, with printed values, as a byte dump of its parameter).
#   tools/check-test-names.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}

names=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
bad=$(grep -E '/[0-9]+$|byte object|GetParam' <<<"$names" || true)
if [ -n "$bad" ]; then
  echo "check-test-names: these tests need a name generator on their INSTANTIATE_TEST_SUITE_P" >&2
  echo "(names of letters, digits and '_' that say what the case is, not just a number):" >&2
  echo "$bad" | head -n 20 >&2
  exit 1
fi
echo "check-test-names: $(wc -l <<<"$names") test names are readable"
