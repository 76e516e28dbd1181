#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Started without any display, with one that does not exist, or with a Qt
# platform plugin that does not exist, Velunor says what happened in one line
# on standard error and ends with status 1, without a crash.
# Usage: no_display.sh PATH/TO/velunor
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number that nothing serves.
missing=90
while [ -e "/tmp/.X11-unix/X$missing" ] || [ -e "/tmp/.X$missing-lock" ]; do
  missing=$((missing + 1))
done

# check WHAT EXPECTED-LINE [ENV-ARGS...]: the one line on standard error must
# be EXPECTED-LINE exactly. The program gets the arguments in $arguments.
arguments=()
check() {
  local what=$1 expected=$2
  shift 2
  mkdir -p "$work/run" && rm -f "$work"/run/core*
  (cd "$work/run" && ulimit -c unlimited 2>/dev/null; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
     XDG_RUNTIME_DIR="$work/run" "$@" "$program" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null)
  local status=$?
  local lines
  lines=$(grep -c '' "$work/stderr")
  if [ "$status" -ne 1 ]; then
    echo "FAIL ($what): exit status $status, expected 1"; failures=$((failures + 1))
  fi
  if [ "$lines" -ne 1 ] || [ "$(cat "$work/stderr")" != "$expected" ]; then
    echo "FAIL ($what): expected the one line '$expected' on standard error, got $lines:"
    sed 's/^/  | /' "$work/stderr"; failures=$((failures + 1))
  fi
  if [ -s "$work/stdout" ]; then
    echo "FAIL ($what): standard output is not empty"; failures=$((failures + 1))
  fi
  if compgen -G "$work/run/core*" >/dev/null; then
    echo "FAIL ($what): a core file was written"; failures=$((failures + 1))
  fi
  echo "$what: status $status, stderr: $(head -c 300 "$work/stderr")"
}

check "no display at all" \
  "velunor: no display: DISPLAY and WAYLAND_DISPLAY are unset" env
check "DISPLAY=:$missing, which does not exist" \
  "velunor: cannot open the X display \":$missing\"" env DISPLAY=":$missing"
check "only WAYLAND_DISPLAY, which does not exist" \
  "velunor: cannot open the Wayland display \"velunor-missing-$$\"" env WAYLAND_DISPLAY="velunor-missing-$$"

# Qt's -display option names the X display tried, before DISPLAY.
other=$((missing + 1))
while [ -e "/tmp/.X11-unix/X$other" ] || [ -e "/tmp/.X$other-lock" ]; do other=$((other + 1)); done
arguments=(-display ":$missing")
check "-display :$missing alone" "velunor: cannot open the X display \":$missing\"" env
arguments=(--display ":$missing")
check "DISPLAY=:$other and --display :$missing" "velunor: cannot open the X display \":$missing\"" \
  env DISPLAY=":$other"
arguments=()

# A misnamed plugin is no missing display: the line names the plugin and the
# plugins there are, whether a display is there or not.
for display in "" ":$missing"; do
  mkdir -p "$work/run"
  (cd "$work/run" && env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=nonsense XDG_RUNTIME_DIR="$work/run" \
     "$program" >"$work/stdout" 2>"$work/stderr" </dev/null)
  status=$?
  line=$(cat "$work/stderr")
  if [ "$status" -ne 1 ] || [ "$(grep -c '' "$work/stderr")" -ne 1 ] \
     || [[ "$line" != 'velunor: no Qt platform plugin named "nonsense" (QT_QPA_PLATFORM); available: '*xcb* ]]; then
    echo "FAIL (QT_QPA_PLATFORM=nonsense, DISPLAY='$display'): status $status, stderr:"
    sed 's/^/  | /' "$work/stderr"; failures=$((failures + 1))
  fi
  echo "QT_QPA_PLATFORM=nonsense, DISPLAY='$display': status $status, stderr: $line"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
