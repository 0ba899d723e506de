#!/usr/bin/env bash
# Gives the logged-in user access to the processor's USB HID device. Quietly
# does nothing where udev is absent (containers, minimal systems).
set -u
rules_dir=/etc/udev/rules.d
rule_file=$rules_dir/70-speaker-processor.rules
rule='KERNEL=="hidraw*", ATTRS{idVendor}=="0168", ATTRS{idProduct}=="0821", TAG+="uaccess"'

[ -d "$rules_dir" ] && command -v udevadm >/dev/null 2>&1 || exit 0
grep -qsF "$rule" "$rule_file" && exit 0
if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null 2>&1; then as_root=(sudo); else exit 0; fi
echo "$rule" | "${as_root[@]}" tee "$rule_file" >/dev/null || exit 0
"${as_root[@]}" udevadm control --reload-rules >/dev/null 2>&1 || true
"${as_root[@]}" udevadm trigger --subsystem-match=hidraw >/dev/null 2>&1 || true
exit 0
