#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Scale factors on an X display (Xvfb, 1700 x 1100, with openbox): a factor
# that is no positive number runs at 1, and one that leaves the main window no
# room runs at the largest whole factor that fits (2 here). Each says so in
# one warning line, and the window shows at that factor.
# Usage: x_scale_factors.sh PATH/TO/velunor
set -uo pipefail
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/common.sh"

Xvfb -displayfd 3 -screen 0 1700x1100x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
# A window mapped while the window manager is still starting may be unmapped
# and mapped again; the checks begin once it manages the screen.
until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
mkdir -m 700 "$work/run"
failures=0

# check SETTING EXPECTED-SIZE WARNING
check() {
  local setting=$1 expected=$2 warning=$3
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$work/run" "$setting" "$program" >/dev/null 2>"$work/stderr" &
  local pid=$! window="" size=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velunor$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  fi
  kill -0 "$pid" 2>/dev/null
  local running=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ "$running" -ne 0 ] || [ "$size" != "$expected" ]; then
    echo "FAIL ($setting): expected a running program with a $expected window, got '${size:-no window}'"
    failures=$((failures + 1))
  fi
  if [ "$(grep -c '' "$work/stderr")" -ne 1 ] || ! grep -q "^velunor: .*$warning" "$work/stderr"; then
    echo "FAIL ($setting): expected one line with '$warning' on standard error, got:"
    sed 's/^/  | /' "$work/stderr"
    failures=$((failures + 1))
  fi
  echo "$setting: window ${size:-none}; $(head -c 200 "$work/stderr")"
}

check QT_SCALE_FACTOR=-1 816x498 "is not a valid scale factor"
check QT_SCALE_FACTOR=nan 816x498 "is not a valid scale factor"
check QT_SCALE_FACTOR=37 1632x996 "leaves the window no room"
check QT_SCREEN_SCALE_FACTORS=37 1632x996 "leaves the window no room"
check QT_FONT_DPI=3600 1632x996 "leaves the window no room"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
