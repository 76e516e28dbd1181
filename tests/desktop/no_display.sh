#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Started without any display, or with one that does not exist, Velunor says
# so in one line on standard error and ends with status 1, without a crash.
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

check() {
  local what=$1
  shift
  mkdir -p "$work/run" && rm -f "$work"/run/core*
  (cd "$work/run" && ulimit -c unlimited 2>/dev/null; env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
     XDG_RUNTIME_DIR="$work/run" "$@" "$program" >"$work/stdout" 2>"$work/stderr" </dev/null)
  local status=$?
  local lines
  lines=$(grep -c '' "$work/stderr")
  if [ "$status" -ne 1 ]; then
    echo "FAIL ($what): exit status $status, expected 1"; failures=$((failures + 1))
  fi
  if [ "$lines" -ne 1 ] || ! grep -qi 'display' "$work/stderr"; then
    echo "FAIL ($what): expected one line about the display on standard error, got $lines:"
    sed 's/^/  | /' "$work/stderr"; failures=$((failures + 1))
  fi
  if [ -s "$work/stdout" ]; then
    echo "FAIL ($what): standard output is not empty"; failures=$((failures + 1))
  fi
  if compgen -G "$work/run/core*" >/dev/null; then
    echo "FAIL ($what): a core file was written"; failures=$((failures + 1))
  fi
  echo "$what: status $status, stderr: $(head -c 200 "$work/stderr")"
}

check "no display at all" env
check "DISPLAY=:$missing, which does not exist" env DISPLAY=":$missing"
check "only WAYLAND_DISPLAY, which does not exist" env WAYLAND_DISPLAY="velunor-missing-$$"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
