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
source "$(dirname "$0")/common.sh"

start_x_server 1280x1024
xvfb=${display_pids[0]}
display=$DISPLAY
unset DISPLAY
mkdir -m 700 "$work/run"

(cd "$work/run" && ulimit -c unlimited 2>/dev/null
 exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" XDG_RUNTIME_DIR="$work/run" \
   "$program" >"$work/stdout" 2>"$work/stderr" </dev/null) &
program_pid=$!
shown=0
window_shown() { DISPLAY="$display" xdotool search --onlyvisible --name '^Velunor$'; }
wait_until window_shown && shown=1
sleep 0.5  # let it paint
kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null
wait_for_exit "$program_pid"
status=$exit_status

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
