#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Full screen on X displays (Xvfb with openbox) of a projector's and two
# laptops' sizes. F11 fills the screen on its tighter side with the client
# area, centred; a thin line of the band diagram becomes a band of even width
# all across; the arrows, the thumb and the wheel work where the enlarged
# scroll bar is seen, as the keys do; "Detail" opens enlarged by the same
# factor, centred, modal and transient for the main window; Escape and F11
# bring the window back at its size; --full-screen opens it in full screen.
# Usage: full_screen.sh PATH/TO/velunor PATH/TO/velunor-driver
# With VELUNOR_SCREENSHOTS set to a folder, the screenshots are kept there.
set -uo pipefail
program=$1
driver=$2
for tool in Xvfb openbox xdotool xwininfo xprop import convert python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/common.sh"
measure="python3 $(dirname "$0")/full_screen.py"
mkdir -m 700 "$work/run"
failures=0

failed() {
  echo "FAIL ($screen): $*"
  failures=$((failures + 1))
}

size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
has_size() { [ "$(size_of "$1")" = "$2" ]; }
find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }

# shot NAME: the whole screen as $work/NAME.ppm (and kept as a PNG on request).
shot() {
  import -window root -depth 8 "ppm:$work/$1.ppm"
  if [ -n "${VELUNOR_SCREENSHOTS:-}" ]; then
    mkdir -p "$VELUNOR_SCREENSHOTS"
    convert "$work/$1.ppm" "$VELUNOR_SCREENSHOTS/full-screen-$screen-$1.png"
  fi
}

# The main window's first panel (the read-out, the scroll bar and "Detail")
# as the screen shows it, after the program has shown what changed: the
# same picture twice in a row, 0.1 s apart.
panel_shot() {
  panel_previous="" panel_current="unsteady"
  wait_until panel_steady || panel_current="unsteady"
  echo "$panel_current"
}
panel_steady() {
  local previous=$panel_previous
  panel_current=$(import -window root -crop "$panel_crop" ppm:- | md5sum)
  panel_previous=$panel_current
  [ "$panel_current" = "$previous" ]
}

# The client area's point (X, Y) at factor 1 on the screen.
at() { $measure to-screen "$factor" "$left" "$top" "$1" "$2"; }
# The voltage scroll bar lies at (32, 417) on the client area, 121 x 17; its arrow
# buttons and its thumb are squares as long as the bar is thick.
click_at() {
  xdotool mousemove $(at "$1" "$2") click 1
  xdotool mousemove 0 0
}

# The main window's picture at factor 1, 0 V, from the program's own painting.
printf 'render main %s\n' "$work/window.png" | "$driver" >/dev/null 2>&1 || { echo "FAIL: velunor-driver"; exit 1; }
convert "$work/window.png" -depth 8 "ppm:$work/window.ppm"

for screen in 1024x768 1366x768 1920x1080; do
  start_display "$screen"
  read -r factor left top width height < <($measure place "${screen%x*}" "${screen#*x}")
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    XDG_RUNTIME_DIR="$work/run" "$program" >/dev/null 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  wait_until find_window Velunor || fail "no main window on $screen"
  main=$(find_window Velunor)
  wait_until has_size "$main" 816x498 || failed "the window opened at $(size_of "$main")"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true

  # F11: the screen filled on its tighter side, the picture centred.
  xdotool key F11
  wait_until has_size "$main" "$screen" || failed "F11 gave a $(size_of "$main") window"
  # The enlarged picture, once the program has painted it.
  picture_shown() {
    shot full && read -r px py pw ph < <($measure picture "$work/full.ppm") &&
      [ "$pw" -eq "$width" ] && [ "$ph" -eq "$height" ]
  }
  wait_until picture_shown || true
  read -r px py pw ph < <($measure picture "$work/full.ppm")
  echo "$screen: factor $factor, picture ${pw}x${ph} at ($px, $py), expected ${width}x${height} at ($left, $top)"
  # Centred: the margins on either side differ by a pixel at most.
  if [ "$pw" -ne "$width" ] || [ "$ph" -ne "$height" ] || [ "${px#-}" -gt $((left + 1)) ] ||
     [ "$px" -lt "$left" ] || [ "$py" -gt $((top + 1)) ] || [ "$py" -lt "$top" ]; then
    failed "the picture is ${pw}x${ph} at ($px, $py)"
  fi
  left=$px top=$py
  if [ $((${screen%x*} - pw)) -gt 1 ] && [ $((${screen#*x} - ph)) -gt 1 ]; then
    failed "the picture fills neither side of the screen"
  fi

  # A thin line of the band diagram: a band of even width all across.
  $measure line "$work/full.ppm" "$work/window.ppm" "$factor" "$left" "$top" || failed "the line's band is uneven"

  # The mouse where the enlarged scroll bar is seen, against the keys.
  read -r cx cy < <(at 0 377)
  read -r ex ey < <(at 185 498)
  panel_crop="$((ex - cx))x$((ey - cy))+$cx+$cy"
  xdotool mousemove 0 0
  at0=$(panel_shot)
  click_at 144.5 425.5                 # the right arrow
  by_arrow=$(panel_shot)
  xdotool key Home
  [ "$(panel_shot)" = "$at0" ] || failed "Home after the arrow does not show 0 V as at the start"
  xdotool key Right
  at3=$(panel_shot)
  [ "$by_arrow" = "$at3" ] && [ "$at3" != "$at0" ] || failed "the right arrow did not move the voltage to 3 V"
  xdotool key Home
  panel_shot >/dev/null
  read -r tx ty < <(at 57.5 425.5)     # the thumb at 0 V
  read -r tx2 ty2 < <(at 130 425.5)    # past its place at 9 V
  xdotool mousemove "$tx" "$ty" mousedown 1
  xdotool mousemove "$(((tx + tx2) / 2))" "$ty" sleep 0.1 mousemove "$tx2" "$ty2" sleep 0.1 mouseup 1
  xdotool mousemove 0 0
  by_drag=$(panel_shot)
  xdotool key End
  at9=$(panel_shot)
  [ "$by_drag" = "$at9" ] || failed "dragging the thumb to the end did not set 9 V"
  click_at 40.5 425.5                  # the left arrow
  by_left=$(panel_shot)
  xdotool key End Left
  at6=$(panel_shot)
  [ "$by_left" = "$at6" ] && [ "$at6" != "$at9" ] || failed "the left arrow did not move the voltage to 6 V"
  xdotool mousemove $(at 92 425.5) click 5 mousemove 0 0
  by_wheel=$(panel_shot)
  [ "$by_wheel" = "$at9" ] || [ "$by_wheel" = "$at3" ] || failed "the wheel did not move the voltage by one step"
  shot controls

  # Detail: enlarged by the factor, centred over the main window, modal and
  # transient for it.
  xdotool key End Tab space
  wait_until find_window Detail || failed "Detail did not open"
  detail=$(find_window Detail)
  if [ -n "$detail" ]; then
    expected="$($measure to-screen "$factor" 0 0 129 337 | tr ' ' x)"
    wait_until has_size "$detail" "$expected" || failed "Detail is $(size_of "$detail"), expected $expected"
    read -r dx dy dw dh < <(xwininfo -id "$detail" | awk '/Absolute upper-left X:/ {x = $4}
      /Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    off_x=$((2 * dx + dw - ${screen%x*})) off_y=$((2 * dy + dh - ${screen#*x}))
    [ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] || failed "Detail is not centred: $dw x $dh at ($dx, $dy)"
    xprop -id "$detail" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || failed "Detail is not modal"
    transient=$(xprop -id "$detail" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    [ "$((transient))" = "$((main))" ] || failed "Detail is transient for '$transient', not the main window"
    sleep 0.5
    shot detail
    xdotool key alt+F4
    wait_until sh -c "! xdotool search --onlyvisible --name '^Detail\$' | grep -q ." || failed "Detail did not close"
  fi

  # Escape, and F11 twice: back to the window at its size.
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_until has_size "$main" 816x498 || failed "Escape left a $(size_of "$main") window"
  xdotool key F11
  wait_until has_size "$main" "$screen" || failed "F11 again gave a $(size_of "$main") window"
  xdotool key F11
  wait_until has_size "$main" 816x498 || failed "F11 in full screen left a $(size_of "$main") window"
  shot windowed

  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  grep -v "^QStandardPaths" "$work/stderr" | grep -q . && failed "the program wrote: $(head -c 300 "$work/stderr")"
done

# --full-screen: the window opens in full screen, as the launcher's action
# starts it.
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
  XDG_RUNTIME_DIR="$work/run" "$program" --full-screen >/dev/null 2>"$work/stderr" &
pid=$!
pids+=("$pid")
wait_until find_window Velunor || failed "no main window with --full-screen"
main=$(find_window Velunor)
wait_until has_size "$main" "$screen" || failed "--full-screen opened a $(size_of "$main") window"

# A maximised window goes back to maximised, at factor 1 with its picture at
# the top left as before (openbox maximises on a double click on the title
# bar).
maximised() { xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
xdotool key Escape
wait_until has_size "$main" 816x498 || failed "Escape after --full-screen left a $(size_of "$main") window"
read -r wx wy < <(xwininfo -id "$main" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
  END {print x, y}')
xdotool mousemove $((wx + 300)) $((wy - 8)) click --repeat 2 --delay 80 1 mousemove 0 0
if wait_until maximised; then
  maximised_size=$(size_of "$main")
  xdotool key F11
  wait_until has_size "$main" "$screen" || failed "F11 on the maximised window gave $(size_of "$main")"
  xdotool key Escape
  wait_until has_size "$main" "$maximised_size" || failed "Escape gave $(size_of "$main"), not $maximised_size"
  maximised || failed "Escape did not bring back the maximised window"
  # The picture at factor 1 again, pixel for pixel, at the client area's
  # top-left corner.
  read -r wx wy < <(xwininfo -id "$main" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    END {print x, y}')
  # (Above the first panel, where the keyboard focus shows nothing.)
  convert "$work/window.ppm" -crop 816x370+0+0 +repage -depth 8 "ppm:$work/window_top.ppm"
  found_at_place() {
    shot maximised
    found=$(python3 "$(dirname "$0")/client_area.py" "$work/maximised.ppm" "$work/window_top.ppm")
    [ "${found%%$'\n'*}" = "found $wx $wy" ]
  }
  wait_until found_at_place || true
  echo "maximised again: window $(size_of "$main") at ($wx, $wy), the picture at factor 1 $found"
  [ "${found%%$'\n'*}" = "found $wx $wy" ] || failed "the maximised window does not show its picture at factor 1"
else
  echo "openbox did not maximise the window; the maximised case is left out"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
