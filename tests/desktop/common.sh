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

# Polls a command until it succeeds, for up to $1 seconds.
until_true() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb with a screen of WIDTHxHEIGHT ($screen) and openbox on it,
# after ending the display started before.
display_pids=()
start_display() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  screen=$1
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  display_pids=($!)
  until_true 30 test -s "$work/display" || fail "Xvfb did not start with a $screen screen"
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >/dev/null 2>&1 &
  display_pids+=($!)
  pids+=("${display_pids[@]}")
  # A window mapped while the window manager is still starting may be unmapped
  # and mapped again; the checks begin once it manages the screen.
  until_true 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
}
