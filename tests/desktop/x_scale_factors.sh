#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Scale factors on X displays (Xvfb with openbox) of a few sizes: a factor
# that is no positive number runs at 1, and one that leaves the main window no
# room runs at the largest whole factor that fits. Each says so in one
# warning line, and the window shows at that factor, its whole frame (title
# bar included) on the screen. A requested factor that falls back to 1 is
# told in the window's title too.
# Usage: x_scale_factors.sh PATH/TO/velunor
set -uo pipefail
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/common.sh"
mkdir -m 700 "$work/run"
failures=0

# The frame of window $1 as "X Y WIDTH HEIGHT": its client area widened by
# the frame extents openbox sets.
frame_of() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$extents" ] || return 1
  xwininfo -id "$1" | awk -v e="$extents" '
    BEGIN { split(e, f, " ") }
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }'
}

# Succeeds when the frame of window $1 lies on the screen.
frame_on_screen() {
  local x y w h
  read -r x y w h < <(frame_of "$1") || return 1
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "${screen%x*}" ] && [ $((y + h)) -le "${screen#*x}" ]
}

# check SETTING EXPECTED-SIZE WARNING [TITLE]: WARNING "" for none; TITLE is
# the window's title expected (Velunor by default).
check() {
  local setting=$1 expected=$2 warning=$3 title=${4:-Velunor}
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$work/run" "$setting" "$program" >/dev/null 2>"$work/stderr" &
  local pid=$! window="" size="" frame="" name="" on_screen=0
  # The window, or the program's end, whichever comes first.
  shown_or_ended() {
    window=$(xdotool search --onlyvisible --name '^Velunor' 2>/dev/null | head -n1)
    [ -n "$window" ] || ended "$pid"
  }
  wait_until shown_or_ended
  if [ -n "$window" ]; then
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    name=$(xdotool getwindowname "$window")
    # The frame is known, and put right, once the window is shown.
    wait_until frame_on_screen "$window" && on_screen=1
    frame=$(frame_of "$window")
  fi
  kill -0 "$pid" 2>/dev/null
  local running=$?
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local what="$setting on $screen"
  if [ "$running" -ne 0 ] || [ "$size" != "$expected" ]; then
    echo "FAIL ($what): expected a running program with a $expected window, got '${size:-no window}'"
    failures=$((failures + 1))
  fi
  if [ -n "$window" ] && [ "$on_screen" -eq 0 ]; then
    echo "FAIL ($what): the window's frame ($frame, as x y width height) is not wholly on the $screen screen"
    failures=$((failures + 1))
  fi
  if [ "$name" != "$title" ]; then
    echo "FAIL ($what): the window's title is '$name', expected '$title'"
    failures=$((failures + 1))
  fi
  if [ -z "$warning" ] && [ -s "$work/stderr" ] ||
     [ -n "$warning" ] && { [ "$(grep -c '' "$work/stderr")" -ne 1 ] || ! grep -q "^velunor: .*$warning" "$work/stderr"; }; then
    echo "FAIL ($what): expected ${warning:+one line with '$warning'}${warning:-nothing} on standard error, got:"
    sed 's/^/  | /' "$work/stderr"
    failures=$((failures + 1))
  fi
  echo "$what: window ${size:-none}, frame ${frame:-none}, title '$name'; $(head -c 200 "$work/stderr")"
}

start_display 1700x1100
check QT_SCALE_FACTOR=-1 816x498 "is not a valid scale factor"
check QT_SCALE_FACTOR=nan 816x498 "is not a valid scale factor"
check QT_SCALE_FACTOR=37 1632x996 "leaves the window no room"
check QT_SCREEN_SCALE_FACTORS=37 1632x996 "leaves the window no room"
check QT_FONT_DPI=3600 1632x996 "leaves the window no room"

# A projector's 1920 x 1080: twice as large fits with the frame, if only just.
start_display 1920x1080
check QT_SCALE_FACTOR=2 1632x996 ""
check QT_SCALE_FACTOR=3 1632x996 "leaves the window no room"

# No whole factor above 1 fits: the launcher's projector actions start at 1.
start_display 1366x768
check QT_SCALE_FACTOR=2 816x498 "leaves the window no room" "Velunor — zvětšení ×2 se na obrazovku nevejde"
check QT_SCALE_FACTOR=3 816x498 "leaves the window no room" "Velunor — zvětšení ×3 se na obrazovku nevejde"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
