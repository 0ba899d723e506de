#!/usr/bin/env bash
# Gives the logged-in user access to the processor's USB HID device, and says
# in one line what it did or why it did nothing. Never fails the caller: the
# editor still runs over the network or a serial port without the rule.
set -u
rules_dir=/etc/udev/rules.d
rule_file=$rules_dir/70-speaker-processor.rules
rule='KERNEL=="hidraw*", ATTRS{idVendor}=="0168", ATTRS{idProduct}=="0821", TAG+="uaccess"'

say() { echo "udev rule: $*"; }

if [ ! -d "$rules_dir" ] || ! command -v udevadm >/dev/null 2>&1; then
  say "skipped, this system has no udev (USB access needs it; network and serial work without)"
  exit 0
fi
if grep -qsF "$rule" "$rule_file"; then
  say "already in $rule_file"
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  say "skipped, installing $rule_file needs root rights (run this script as root)"
  exit 0
fi
if ! echo "$rule" | "${as_root[@]}" tee "$rule_file" >/dev/null; then
  say "could not write $rule_file; USB devices stay unreachable for this user"
  exit 0
fi
if "${as_root[@]}" udevadm control --reload-rules >/dev/null 2>&1 &&
   "${as_root[@]}" udevadm trigger --subsystem-match=hidraw >/dev/null 2>&1; then
  say "installed $rule_file and reloaded udev"
else
  say "installed $rule_file, but udev did not reload its rules: they apply after a restart"
fi
exit 0
