#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
set -euo pipefail

# qt6-wayland lets the editor run natively on a Wayland desktop. xvfb and
# openbox give the window-manager tests an X display with frames on it;
# libxcb1-dev lets them ask the X server where a frame really is.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland libhidapi-dev libgtest-dev
          libgmock-dev libbenchmark-dev iproute2 fonts-noto-cjk util-linux locales
          xvfb openbox libxcb1-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and no root rights to install them" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
