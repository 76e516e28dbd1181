#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# The X server dies under the running program: Velunor ends with status 1 and
# one line on standard error, without a core and, in the sanitizer build,
# without a leak report (tests/lsan.supp holds what system libraries keep).
# Usage: display_dies.sh PATH/TO/velunor
set -uo pipefail
program=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"
mkdir -m 700 "$work/run"

(cd "$work/run" && ulimit -c unlimited 2>/dev/null
 exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" \
   "$program" >"$work/stdout" 2>"$work/stderr" </dev/null) &
program_pid=$!
shown=0
for _ in $(seq 200); do
  if DISPLAY="$display" xdotool search --onlyvisible --name '^Velunor$' >/dev/null 2>&1; then
    shown=1
    break
  fi
  sleep 0.1
done
sleep 0.5  # let it paint
kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
wait "$program_pid"
status=$?

failures=0
if [ "$shown" -ne 1 ]; then
  echo "FAIL: the window never showed"; failures=$((failures + 1))
fi
if [ "$status" -ne 1 ]; then
  echo "FAIL: exit status $status, expected 1"; failures=$((failures + 1))
fi
if [ "$(grep -c '' "$work/stderr")" -ne 1 ]; then
  echo "FAIL: expected one line on standard error, got:"
  head -n 40 "$work/stderr" | sed 's/^/  | /'; failures=$((failures + 1))
fi
if grep -q 'LeakSanitizer' "$work/stderr"; then
  echo "FAIL: a leak report"; failures=$((failures + 1))
fi
if compgen -G "$work/run/core*" >/dev/null; then
  echo "FAIL: a core file was written"; failures=$((failures + 1))
fi
echo "status $status, stderr: $(head -c 300 "$work/stderr")"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
