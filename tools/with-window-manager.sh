#!/usr/bin/env bash
# Runs a command on an X display of its own, with a window manager that draws
# frames, so that tests can see where windows really open: a virtual X server
# (Xvfb, on the first free display number from 90) and openbox. Both are
# stopped when the command ends, however it ends.
#   tools/with-window-manager.sh COMMAND [ARG...]
# Run it inside tools/loopback-netns.sh, so that the server listens in the
# namespace of the programs that use it: its abstract socket, which X clients
# try first, exists only in the network namespace it was made in.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

# Fixed, so that a test's positions mean the same on every machine.
screen_size=1280x1024x24

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
# The server removes its socket and lock file when it stops, but not the
# sockets' folder it made where there was none: that goes too, if it is
# empty by then (rmdir leaves it to any other server that put its socket in).
sockets=/tmp/.X11-unix
made_sockets=""
[ -e "$sockets" ] || made_sockets=yes
# The window manager first, then the server it runs on. The command's exit
# status stays the script's.
stop() {
  local pid
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -z "$made_sockets" ] || rmdir "$sockets" 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to five seconds until `test $1 $2` holds; false if it never did
# or if process $3 ended first.
wait_for() {
  local i
  for i in $(seq 100); do
    test "$1" "$2" && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# A display number that no other X server on this machine holds. Given a
# number, the server takes that number's lock file or, when another server
# holds it, ends at once; it listens once its socket file is there. (Left to
# pick a number itself, it would judge by the sockets of its own network
# namespace alone, take the number of a server outside it and replace that
# server's socket file.)
for number in $(seq 90 140); do
  [ -e "$sockets/X$number" ] && continue
  Xvfb ":$number" -screen 0 "$screen_size" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for -S "$sockets/X$number" "$xvfb_pid" && break
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
  echo "with-window-manager: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

# openbox runs its start-up command once it manages the screen (its
# _NET_SUPPORTING_WM_CHECK is on the root window by then): windows mapped
# after that are framed. It reads the system's configuration, not the
# user's, and writes nothing into the user's home.
XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" \
  openbox --sm-disable --startup "touch $work/wm-ready" \
  >"$work/openbox.log" 2>&1 &
wm_pid=$!
if ! wait_for -e "$work/wm-ready" "$wm_pid"; then
  echo "with-window-manager: openbox did not start on $DISPLAY:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

"$@"
