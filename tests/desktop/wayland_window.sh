#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Velunor on a real Wayland compositor: a headless weston (pixman renderer,
# --debug so that its screenshooter answers) with Qt's Wayland platform.
# Starts the program, photographs the screen until the main window's client
# area shows, and requires it to equal, pixel for pixel, the 0 V window as
# velunor-driver renders it offscreen. Qt draws the window's frame itself on
# Wayland (weston leaves decorations to the client); the frame is left as it
# is and only the client area is compared, wherever the compositor placed the
# window. The window is then closed through the compositor (a small weston
# module sends it the close request a close box would), and the program must
# end with status 0 and nothing on standard error.
#
# Usage: wayland_window.sh VELUNOR VELUNOR_DRIVER CLOSE_MODULE QT_PLATFORM_PLUGINS_DIR
#        (exit 77: skipped, because a tool is missing)
set -euo pipefail
program=$1 driver=$2 close_module=$3 qt_platforms=$4
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIPPED: $* (scripts/setup test installs what the Wayland test needs)"
  exit 77
}
for tool in weston weston-screenshooter convert python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -f "$close_module" ] || skip "the weston module was not built (libweston-10-dev is missing)"
[ -f "$qt_platforms/libqwayland-generic.so" ] || skip "Qt's Wayland platform plugin is not installed (qt6-wayland)"

source "$(dirname "$0")/common.sh"

runtime="$work/runtime"
mkdir -m 700 "$runtime" "$work/shots"
socket=velunor-test
mkfifo "$work/close"

# What the client area must show: the 0 V window, painted offscreen.
echo "render main $work/expected.png" |
  env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$driver" >/dev/null 2>"$work/driver.log" ||
  { cat "$work/driver.log"; fail "velunor-driver could not render the main window"; }
convert "$work/expected.png" -depth 8 "ppm:$work/expected.ppm"

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" VELUNOR_CLOSE_PIPE="$work/close" \
  weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$socket" --idle-time=0 --debug --modules="$close_module" >"$work/weston.log" 2>&1 &
pids+=($!)
wait_until test -S "$runtime/$socket" || { cat "$work/weston.log"; fail "weston did not start"; }

env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR_ROUNDING_POLICY \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
  "$program" >"$work/stdout" 2>"$work/stderr" </dev/null &
velunor=$!
pids+=("$velunor")

# weston-screenshooter writes wayland-screenshot-TIME.png into the current folder.
client_area_shown() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" weston-screenshooter) || return 1
  local shot
  shot=$(find "$work/shots" -name '*.png' | head -n 1)
  [ -n "$shot" ] || return 1
  cp "$shot" "$work/screen.png"
  convert "$work/screen.png" -depth 8 "ppm:$work/screen.ppm"
  python3 "$here/client_area.py" "$work/screen.ppm" "$work/expected.ppm" >"$work/found"
}
if ! wait_until client_area_shown; then
  kill -0 "$velunor" 2>/dev/null || fail "the program ended before its window showed"
  [ -f "$work/screen.png" ] || { cat "$work/weston.log"; fail "weston-screenshooter took no screenshot"; }
  cat "$work/found"
  cp "$work/screen.png" wayland_window_screen.png 2>/dev/null &&
    echo "screenshot kept as $PWD/wayland_window_screen.png"
  fail "the 0 V window's client area is not on the screen as velunor-driver renders it"
fi
read -r _ x y <"$work/found"
echo "client area found at $x $y, equal to the offscreen rendering in all $(identify -format '%w x %h' "$work/expected.png") pixels"

# Closing through the compositor.
echo Velunor >"$work/close"
wait_for_exit "$velunor"
status=$exit_status
if [ "$status" -eq 143 ]; then
  grep 'velunor close windows' "$work/weston.log" || true
  fail "the program did not end within $wait_limit s of its window's close request"
fi
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$work/stderr" ] || fail "standard error is not empty"
echo "PASS"
