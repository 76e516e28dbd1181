#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# The command line as a technician uses it, with no display at all: --version
# and --help answer on standard output with status 0, the help in Czech or
# English as the locale says; any other option or argument is one line on
# standard error and status 2, before a display is looked for. Qt's options
# that are let through reach the start-up, which then finds no display.
# Usage: command_line.sh PATH/TO/velunor VERSION
set -uo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run [VAR=VALUE...] -- ARGUMENTS...: the program without a display or a locale
# of the caller's; sets $status, and $work/stdout and $work/stderr.
run() {
  local settings=()
  while [ "$1" != "--" ]; do settings+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG \
    XDG_RUNTIME_DIR="$work" "${settings[@]}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
}
failed() {
  echo "FAIL ($1): status $status"
  sed 's/^/  stdout | /' "$work/stdout" | head -n 5
  sed 's/^/  stderr | /' "$work/stderr"
  failures=$((failures + 1))
}

run -- --version
[ "$status" -eq 0 ] && [ "$(cat "$work/stdout")" = "velunor $version" ] && [ ! -s "$work/stderr" ] ||
  failed "--version"

# check-help WHAT FIRST-LINE [VAR=VALUE...]
check_help() {
  local what=$1 first=$2
  shift 2
  run "$@" -- --help
  [ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "$first" ] && [ ! -s "$work/stderr" ] &&
    grep -q -- '--version' "$work/stdout" && grep -q 'Alt+F4' "$work/stdout" &&
    grep -q 'QT_SCALE_FACTOR' "$work/stdout" || failed "$what"
}
check_help "--help with no locale" "Usage: velunor [OPTION]"
check_help "--help with LANG=cs_CZ.UTF-8" "Použití: velunor [VOLBA]" LANG=cs_CZ.UTF-8
check_help "--help with LC_MESSAGES=cs_CZ.UTF-8 before LANG=en_US.UTF-8" "Použití: velunor [VOLBA]" \
  LC_MESSAGES=cs_CZ.UTF-8 LANG=en_US.UTF-8
check_help "--help with LC_ALL=C before LANG=cs_CZ.UTF-8" "Usage: velunor [OPTION]" LC_ALL=C LANG=cs_CZ.UTF-8
run LANG=cs_CZ.UTF-8 -- -h
[ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "Použití: velunor [VOLBA]" ] || failed "-h"

# check-error EXPECTED-LINE ARGUMENTS...
check_error() {
  local expected=$1
  shift
  run -- "$@"
  [ "$status" -eq 2 ] && [ "$(cat "$work/stderr")" = "$expected" ] && [ ! -s "$work/stdout" ] ||
    failed "$*"
}
check_error "velunor: unknown option '--bogus' (see 'velunor --help')" --bogus
check_error "velunor: unknown option '-x' (see 'velunor --help')" --version -x
check_error "velunor: unexpected argument 'scene.txt' (see 'velunor --help')" scene.txt
check_error "velunor: option '-style' needs a value (see 'velunor --help')" -style

# Qt's options pass: the start-up goes on and finds no display (status 1).
run -- -style Fusion -platform xcb
[ "$status" -eq 1 ] && grep -q '^velunor: no display' "$work/stderr" || failed "-style Fusion -platform xcb"

# Standard output that cannot be written is an error, not a silent success.
if [ -w /dev/full ]; then
  env -u DISPLAY "$program" --version >/dev/full 2>"$work/stderr"
  status=$?
  [ "$status" -eq 1 ] && grep -q 'cannot write' "$work/stderr" || failed "--version >/dev/full"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
