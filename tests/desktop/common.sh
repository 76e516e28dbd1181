# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Sourced by the desktop tests: a scratch folder $work, the background
# processes in $pids ended at exit, and two helpers.

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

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
