#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Velunor on a real desktop: an X display (Xvfb) with a window manager
# (openbox). Starts the program, checks where its frame opens, switches to
# 9 V with End and looks at the screen, holds time with P, K and Shift+K,
# opens "Detail" from the keyboard (no maximising offered),
# checks that the avalanche goes on behind it, that the detail window is the
# main window's transient and comes back, on top and animating, when it has
# been minimised and the main window is brought back, closes it and checks
# that the main window takes input again, closes the main window through the
# window manager and checks that the program ends cleanly.
# Usage: real_window.sh PATH/TO/velunor      (exit 77: skipped)
set -euo pipefail
program=$1

for tool in xvfb-run Xvfb openbox xdotool xwininfo xprop import convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/setup installs what the desktop test needs)"
    exit 77
  fi
done

if [ -z "${VELUNOR_ON_XVFB:-}" ]; then
  exec env VELUNOR_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

source "$(dirname "$0")/common.sh"

# The window manager, with its stock configuration (Alt+F4 closes a window).
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" start_window_manager

# The program, as a user would start it on this desktop.
mkdir -m 700 "$work/runtime"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$program" >"$work/stdout" 2>"$work/stderr" </dev/null &
velunor=$!
pids+=("$velunor")

find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(find_window "$1")" ]; }
window_gone() { [ -z "$(find_window "$1")" ]; }
wait_until window_shown Velunor || fail "the main window did not appear"
main=$(find_window Velunor)

# Client area's top-left on the screen, and the frame around it.
client_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
outer_origin() {
  local x y left top
  read -r x y < <(client_origin "$1")
  read -r left top < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *[0-9]*, *\([0-9]*\), *[0-9]*.*/\1 \2/p')
  echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}
at_place() { [ "$(outer_origin "$1")" = "$2" ]; }
wait_until at_place "$main" "74 35" || fail "main window's frame at $(outer_origin "$main"), designed at 74 35"
echo "main window: frame at $(outer_origin "$main"), client area at $(client_origin "$main")"
read -r cx cy < <(client_origin "$main")

shot() { import -silent -window root "$work/$1.png"; }
# Pure red pixels in a rectangle given in the main window's client coordinates.
red_in() {
  local name=$1 x=$2 y=$3 w=$4 h=$5
  convert "$work/$name.png" -crop "${w}x${h}+$((cx + x))+$((cy + y))" +repage \
    -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:round(mean*w*h)]' info:
}
# Pixels that differ between two screenshots in a rectangle of the screen.
changed_in() {
  local a=$1 b=$2 geometry=$3
  convert "$work/$a.png" -crop "$geometry" +repage "$work/$a.crop.png"
  convert "$work/$b.png" -crop "$geometry" +repage "$work/$b.crop.png"
  compare -metric AE "$work/$a.crop.png" "$work/$b.crop.png" null: 2>&1 | cut -d' ' -f1 || true
}

xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 0.5
shot zero
dashes_at_0=$(red_in zero 288 320 201 177)
[ "$dashes_at_0" -eq 0 ] || fail "$dashes_at_0 red pixels in the circuit at 0 V: the dashes show before 9 V"

# End takes the scroll bar (which has the focus) to 9 V. A loaded machine may
# take a while to show it: the screen is looked at until it does.
xdotool key End
nine_shown() { shot nine && [ "$(red_in nine 568 312 193 177)" -gt 0 ] && [ "$(red_in nine 288 320 201 177)" -gt 0 ]; }
wait_until nine_shown || true
mark=$(red_in nine 568 312 193 177)
dashes=$(red_in nine 288 320 201 177)
echo "at 9 V: $mark red pixels in the graph (operating point), $dashes in the circuit (dashes)"
[ "$mark" -gt 0 ] || fail "no red operating point in the graph at 9 V"
graph_changed=$(changed_in zero nine "193x177+$((cx + 568))+$((cy + 312))")
[ "$graph_changed" -gt 0 ] || fail "the graph did not change from 0 V to 9 V"
[ "$dashes" -gt 0 ] || fail "no red dashes in the circuit at 9 V"

# Time held on X: P pauses; K steps a tick on, and Shift+K, which X delivers
# as a shifted letter, a tick back to the very picture paused on. Then P
# lets it run again.
band="816x300+${cx}+${cy}"
steady() { shot held && sleep 0.3 && shot held.again && [ "$(changed_in held held.again "$band")" -eq 0 ]; }
moved_on() { shot stepped && [ "$(changed_in held stepped "$band")" -gt 0 ]; }
back_again() { shot back && [ "$(changed_in held back "$band")" -eq 0 ]; }
xdotool key p
wait_until steady || fail "the band diagram did not stand still after P"
[ "$(xdotool getwindowname "$main")" = "Velunor — pozastaveno" ] || fail "title after P: $(xdotool getwindowname "$main")"
xdotool key k
wait_until moved_on || fail "K did not step the paused scene on"
xdotool key shift+k
wait_until back_again || fail "Shift+K did not go back to the picture paused on"
xdotool key p
echo "P paused, K stepped a tick on, Shift+K a tick back"

# "Detail" from the keyboard: Tab to the button, Space to press it.
xdotool key Tab
sleep 0.3
xdotool key space
wait_until window_shown Detail || fail "the detail window did not open"
detail=$(find_window Detail)
wait_until at_place "$detail" "189 87" || fail "detail window's frame at $(outer_origin "$detail"), designed at 189 87"
echo "detail window: frame at $(outer_origin "$detail")"

# Behind the modal detail window the carriers keep moving: compare the band
# diagram's part right of the detail window in two screenshots.
sleep 0.5
shot behind1
sleep 1
shot behind2
band_x=$((340 > cx ? 340 : cx))
band_geometry="$((cx + 815 - band_x))x300+${band_x}+${cy}"
moved=$(changed_in behind1 behind2 "$band_geometry")
echo "behind the detail window: $moved pixels of the band diagram changed in a second"
[ "$moved" -gt 0 ] || fail "the carriers stood still behind the detail window"
read -r dx dy < <(client_origin "$detail")
closeup=$(changed_in behind1 behind2 "129x337+${dx}+${dy}")
[ "$closeup" -gt 0 ] || fail "the close-up stood still"

# The detail window belongs to the main window (WM_TRANSIENT_FOR), so the
# window manager keeps the two together.
transient_for=$(xprop -id "$detail" WM_TRANSIENT_FOR | sed -n 's/.*window id # *\(0x[0-9a-fA-F]*\).*/\1/p')
[ -n "$transient_for" ] || fail "the detail window has no WM_TRANSIENT_FOR"
[ "$((transient_for))" -eq "$main" ] || fail "the detail window is transient for $transient_for, not the main window"
# Of fixed size, and not to be maximised: the window manager offers no maximising.
allowed=$(xprop -id "$detail" _NET_WM_ALLOWED_ACTIONS)
case "$allowed" in *MAXIMIZE*) fail "the window manager lets the detail window be maximised: $allowed" ;; esac

# Minimised, then the main window brought back: the detail window is shown
# again, above the main window, and still animating.
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
xdotool windowminimize "$detail"
wait_until sh -c "! xwininfo -id $detail | grep -q 'Map State: IsViewable'" || fail "the detail window did not minimise"
echo "detail window minimised; main window $(mapped "$main" && echo shown || echo minimised with it)"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowmap "$main"
wait_until mapped "$main" || fail "the main window did not come back"
wait_until mapped "$detail" || fail "the detail window stayed minimised when the main window came back"
above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -s ', ' '\n' | grep -n -i -e "^$(printf '0x%x' "$main")\$" -e "^$(printf '0x%x' "$detail")\$" | cut -d: -f2)
  [ "$(echo "$order" | tail -n 1 | tr 'A-F' 'a-f')" = "$(printf '0x%x' "$detail")" ]
}
wait_until above || fail "the detail window is not above the main window after coming back"
read -r dx dy < <(client_origin "$detail")
sleep 0.3
shot back1
sleep 1
shot back2
closeup=$(changed_in back1 back2 "129x337+${dx}+${dy}")
echo "after coming back: detail window above the main window, $closeup pixels of the close-up changed in a second"
[ "$closeup" -gt 0 ] || fail "the close-up stood still after coming back"

# Closing through the window manager (Alt+F4 sends the window its close request).
xdotool windowactivate --sync "$detail" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_until window_gone Detail || fail "Alt+F4 did not close the detail window"
window_shown Velunor || fail "the main window went away with the detail window"

# The main window takes input again: Tab back to the scroll bar, Home to 0 V;
# the dashes leave the circuit and the graph is the one of the start.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool key Home
zero_again() {
  shot again && [ "$(red_in again 288 320 201 177)" -eq 0 ] \
    && [ "$(changed_in zero again "193x177+$((cx + 568))+$((cy + 312))")" -eq 0 ]
}
wait_until zero_again || fail "the main window took no input after the detail window closed (still 9 V on screen)"
echo "after closing Detail: Tab, Home took the scene back to 0 V"

xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+F4
wait_for_exit "$velunor"
status=$exit_status
[ "$status" -ne 143 ] || fail "the program did not end within $wait_limit s of its main window's close request"
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$work/stderr" ] || fail "standard error is not empty"
echo "PASS"
