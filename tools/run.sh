#!/usr/bin/env bash
# Installs what is missing, builds and starts one of the two programs.
#   tools/run.sh [4x8|2x6]   (default 4x8)
set -euo pipefail
cd "$(dirname "$0")/.."

model=${1:-4x8}
case "$model" in 4x8|2x6) ;; *) echo "usage: $0 [4x8|2x6]" >&2; exit 2 ;; esac

tools/install-deps.sh
tools/install-udev-rule.sh

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEDITOR_BUILD_TESTS=OFF
cmake --build "$build" --target "editor-$model"
program=$build/app/editor-$model
# Qt would abort with a message about platform plugins; say what is missing.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: editor-$model needs a graphical desktop (X11 or Wayland) and this session has no" >&2
  echo "run: display. It is built; start it from a terminal on the desktop: tools/run.sh $model" >&2
  exit 1
fi
exec "$program"
