#!/usr/bin/env bash
# Compiles the de_DE.UTF-8 locale (decimal comma) when the system lacks it.
# Only the tests use it; without root rights the locale tests skip.
set -u
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && exit 0
if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null 2>&1; then as_root=(sudo); else exit 0; fi
"${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
exit 0
