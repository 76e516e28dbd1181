#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# The command line as a technician uses it, with no display at all: --version
# and --help answer on standard output with status 0, the help in the
# language the program would start in (--lang, else the one remembered, else
# the locale's, else Czech); any other option or argument is one line on
# standard error, in that language too, and status 2, before a display is
# looked for. Qt's options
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
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG \
    XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" "${settings[@]}" "$program" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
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
check_help "--help with no locale" "Použití: velunor [VOLBA]"
check_help "--help with LANG=en_GB.UTF-8" "Usage: velunor [OPTION]" LANG=en_GB.UTF-8
check_help "--help with LC_MESSAGES=sk_SK.UTF-8 before LANG=en_US.UTF-8" "Použitie: velunor [VOĽBA]" \
  LC_MESSAGES=sk_SK.UTF-8 LANG=en_US.UTF-8
check_help "--help with LANGUAGE=fr:de:en before LANG=en_US.UTF-8" "Aufruf: velunor [OPTION]" \
  LANGUAGE=fr:de:en LANG=en_US.UTF-8
check_help "--help with LC_ALL=C before LANG=en_GB.UTF-8" "Použití: velunor [VOLBA]" LC_ALL=C LANG=en_GB.UTF-8
check_help "--help with LANG=fr_FR.UTF-8" "Použití: velunor [VOLBA]" LANG=fr_FR.UTF-8
check_help "--help with LANG=uk_UA.UTF-8" "Використання: velunor [ПАРАМЕТР]" LANG=uk_UA.UTF-8
run LANG=en_GB.UTF-8 -- -h
[ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "Usage: velunor [OPTION]" ] || failed "-h"

# --lang comes before the locale; the language chosen in the menu and
# remembered comes between them.
run LANG=en_GB.UTF-8 -- --lang sk --help
[ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "Použitie: velunor [VOĽBA]" ] || failed "--lang sk --help"
run LANG=en_GB.UTF-8 -- --help --lang=uk
[ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "Використання: velunor [ПАРАМЕТР]" ] ||
  failed "--help --lang=uk"
mkdir -p "$work/config/velunor"
printf '[General]\nlanguage=de\n' >"$work/config/velunor/velunor.conf"
check_help "--help with German remembered" "Aufruf: velunor [OPTION]" LANG=en_GB.UTF-8
run LANG=sk_SK.UTF-8 -- --lang=en --help
[ "$status" -eq 0 ] && [ "$(head -n 1 "$work/stdout")" = "Usage: velunor [OPTION]" ] ||
  failed "--lang=en --help with German remembered"
# A setting that names no language, or a file of garbage, is as none at all.
printf '[General]\nlanguage=fr\n' >"$work/config/velunor/velunor.conf"
check_help "--help with French remembered" "Usage: velunor [OPTION]" LANG=en_GB.UTF-8
head -c 3000 /dev/urandom >"$work/config/velunor/velunor.conf"
printf '\n[General\nlanguage\x00=de\n\xff\xfe' >>"$work/config/velunor/velunor.conf"
check_help "--help with a settings file of garbage" "Usage: velunor [OPTION]" LANG=en_GB.UTF-8
rm -f "$work/config/velunor/velunor.conf"
mkdir "$work/config/velunor/velunor.conf"
check_help "--help with a folder for a settings file" "Usage: velunor [OPTION]" LANG=en_GB.UTF-8
rmdir "$work/config/velunor/velunor.conf"
# A relative XDG_CONFIG_HOME is invalid and ignored: the settings are those
# under the home folder, not those of a folder of that name where the
# program starts.
mkdir -p "$work/home/.config/velunor" "$work/start/config/velunor"
printf '[General]\nlanguage=sk\n' >"$work/home/.config/velunor/velunor.conf"
printf '[General]\nlanguage=de\n' >"$work/start/config/velunor/velunor.conf"
cd "$work/start"
check_help "--help with XDG_CONFIG_HOME=config" "Použitie: velunor [VOĽBA]" LANG=en_GB.UTF-8 HOME="$work/home" \
  XDG_CONFIG_HOME=config
check_help "--help with XDG_CONFIG_HOME=./config" "Použitie: velunor [VOĽBA]" LANG=en_GB.UTF-8 HOME="$work/home" \
  XDG_CONFIG_HOME=./config
check_help "--help with XDG_CONFIG_HOME=$work/start/config" "Aufruf: velunor [OPTION]" LANG=en_GB.UTF-8 \
  HOME="$work/home" XDG_CONFIG_HOME="$work/start/config"
cd - >/dev/null

# check-error EXPECTED-LINE [VAR=VALUE...] -- ARGUMENTS...: the error in the
# language --help would speak.
check_error() {
  local expected=$1
  shift
  run "$@"
  [ "$status" -eq 2 ] && [ "$(cat "$work/stderr")" = "$expected" ] && [ ! -s "$work/stdout" ] ||
    failed "$*"
}
check_error "velunor: neznámá volba „--bogus“ (viz „velunor --help“)" -- --bogus
check_error "velunor: unknown option '-x' (see 'velunor --help')" LANG=en_GB.UTF-8 -- --version -x
check_error "velunor: unexpected argument 'scene.txt' (see 'velunor --help')" LANG=en_GB.UTF-8 -- scene.txt
check_error "velunor: option '-style' needs a value (see 'velunor --help')" LANG=en_GB.UTF-8 -- -style
check_error "velunor: unknown language 'fr' for --lang: expected one of cs, en, sk, de, uk (see 'velunor --help')" \
  LANG=en_GB.UTF-8 -- --lang fr
check_error "velunor: option '--lang' needs a value: one of cs, en, sk, de, uk (see 'velunor --help')" \
  LANG=en_GB.UTF-8 -- --help --lang
check_error "velunor: невідомий параметр «--bogus» (див. «velunor --help»)" LANG=uk_UA.UTF-8 -- --bogus
check_error "velunor: unknown option '--bogus' (see 'velunor --help')" LANG=uk_UA.UTF-8 -- --bogus --lang en

# Qt's options pass: the start-up goes on and finds no display (status 1).
run -- -style Fusion -platform xcb
[ "$status" -eq 1 ] && grep -q '^velunor: no display' "$work/stderr" || failed "-style Fusion -platform xcb"

# Standard output that cannot be written is an error, not a silent success.
if [ -w /dev/full ]; then
  env -u DISPLAY "$program" --lang en --version >/dev/full 2>"$work/stderr"
  status=$?
  [ "$status" -eq 1 ] && grep -q 'cannot write' "$work/stderr" || failed "--version >/dev/full"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
