#!/usr/bin/env bash
# Runs a command in a private network namespace whose only interface is
# loopback, so discovery broadcasts and TCP connects can reach nothing but
# 127.0.0.1.   tools/loopback-netns.sh COMMAND [ARG...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
if [ "$(id -u)" -eq 0 ]; then ns=(unshare -n); else ns=(unshare -rn); fi
exec "${ns[@]}" bash -c 'ip link set lo up && exec "$@"' loopback-netns "$@"
