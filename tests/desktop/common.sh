# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Sourced by the desktop tests: a scratch folder $work, the background
# processes in $pids ended at exit, and a few helpers.

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program speaks Czech here, whatever the caller's locale or the language
# remembered in the caller's settings: its pictures are compared with the
# driver's, which are Czech.
export XDG_CONFIG_HOME="$work/config"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# Says what went wrong, with the program's standard error if it wrote any.
fail() {
  echo "FAIL: $*"
  if [ -s "$work/stderr" ]; then echo "program's standard error:"; sed 's/^/  | /' "$work/stderr"; fi
  exit 1
}

# How long any wait may last: for a display, a window manager, a compositor,
# a window or the program to show or to end. Generous, since the machine may
# be loaded by other builds; a limit, not a delay: every wait ends as soon as
# what it waits for is there. VELUNOR_WAIT_LIMIT (seconds) sets another.
wait_limit=${VELUNOR_WAIT_LIMIT:-120}

# Polls a command (run in this shell, its output dropped) until it
# succeeds; fails once wait_limit seconds have passed. Every wait of the
# desktop tests goes through it.
wait_until() {
  local deadline=$((SECONDS + wait_limit))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Waits for the background process $1 to end and sets exit_status to its
# exit status: 143 when it did not end within wait_limit seconds and was
# ended. (Bash reaps its children as they end, so kill -0 fails from then.)
ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for_exit() {
  wait_until ended "$1" || kill "$1" 2>/dev/null
  exit_status=0
  wait "$1" || exit_status=$?
}

# Starts Xvfb with a screen of WIDTHxHEIGHT and exports its DISPLAY, after
# ending the display started before; its process id is in display_pids.
display_pids=()
start_x_server() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  display_pids=($!)
  pids+=("${display_pids[@]}")
  wait_until test -s "$work/display" || fail "Xvfb did not start with a $1 screen"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# Starts openbox on $DISPLAY (with the arguments given, and the environment
# as it is) and waits until it manages the screen: a window mapped while the
# window manager is still starting may be unmapped and mapped again.
# openbox that ends before it manages the screen (as it may when the X
# server is still busy with a display that ended just before) is started
# again, up to three times; its log is shown if it never manages it.
start_window_manager() {
  local attempt wm
  manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  managing_or_ended() { manages || ! kill -0 "$wm" 2>/dev/null; }
  for attempt in 1 2 3; do
    openbox "$@" >>"$work/openbox.log" 2>&1 &
    wm=$!
    display_pids+=("$wm")
    pids+=("$wm")
    wait_until managing_or_ended
    if manages; then return 0; fi
    kill -0 "$wm" 2>/dev/null && break  # still running after the whole wait: no use starting another
  done
  if [ -s "$work/openbox.log" ]; then echo "openbox's output:"; sed 's/^/  | /' "$work/openbox.log"; fi
  fail "openbox did not start"
}

# Xvfb with a screen of WIDTHxHEIGHT ($screen) and openbox on it.
start_display() {
  screen=$1
  start_x_server "$screen"
  start_window_manager
}
