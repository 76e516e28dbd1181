#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# What a distributor checks before handing Velunor out. A check whose tool is
# not installed exits 77 (skipped); scripts/test installs every tool.
#
# Usage: check.sh CHECK SOURCE_DIR BUILD_DIR
#   deb          the .deb (cpack) passes lintian with no error and no warning
#   desktop      the launcher passes desktop-file-validate with no error or warning
#   appstream    the installed tree passes appstreamcli validate-tree --pedantic,
#                apart from the notes listed in tolerated_appstream below
#   reuse        every file in the source tree states its licence and copyright
#   minimal      the project configures with neither GoogleTest, Google
#                Benchmark nor giflib, leaving tests and benchmarks out
set -euo pipefail
check=$1 source=$2 build=$3

need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/setup test installs it)"
      exit 77
    fi
  done
}
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program's files as a package would install them.
stage() {
  DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null ||
    fail "cmake --install failed: is everything built?"
}

# AppStream notes that cannot be settled in the metadata itself, as
# "severity tag hint". appstreamcli 0.16 predates the <developer> tag of
# AppStream 1.0, which the data carries beside <developer_name>.
tolerated_appstream=(
  "info unknown-tag developer"
)

case "$check" in
  deb)
    need cpack dpkg-deb lintian
    (cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
    deb=$(find "$work" -maxdepth 1 -name 'velunor_*.deb' | head -n 1)
    [ -n "$deb" ] || fail "cpack wrote no velunor_*.deb"
    echo "package: $(basename "$deb")"
    dpkg-deb --contents "$deb" | awk '{ print "  " $NF }'
    # Info tags are shown for the record; an error or warning fails.
    status=0
    lintian --fail-on error,warning --display-info "$deb" || status=$?
    [ "$status" -eq 0 ] || fail "lintian reported an error or a warning (exit status $status)"
    ;;

  desktop)
    need desktop-file-validate
    output=$(desktop-file-validate "$source/packaging/velunor.desktop" 2>&1 || true)
    [ -z "$output" ] || echo "$output"
    if echo "$output" | grep -Eq ': (error|warning):'; then
      fail "desktop-file-validate found errors or warnings"
    fi
    ;;

  appstream)
    need appstreamcli
    stage
    status=0
    appstreamcli validate-tree --pedantic --no-net --format=yaml "$work/stage" >"$work/report.yaml" 2>&1 || status=$?
    cat "$work/report.yaml"
    [ "$status" -eq 0 ] || fail "appstreamcli validate-tree failed (exit status $status)"
    grep -q '^File: .*\.metainfo\.xml' "$work/report.yaml" || fail "no metainfo file was validated"
    # One "severity tag hint" line per note.
    awk '/^- tag:/ { if (tag != "") print severity, tag, hint; tag = $3; severity = ""; hint = "" }
         /^  severity:/ { severity = $2 }
         /^  hint:/ { hint = $2 }
         END { if (tag != "") print severity, tag, hint }' "$work/report.yaml" >"$work/notes"
    untolerated=0
    while read -r note; do
      known=0
      for allowed in "${tolerated_appstream[@]}"; do
        [ "$note" != "$allowed" ] || known=1
      done
      if [ "$known" -eq 0 ]; then
        echo "not tolerated: $note"
        untolerated=1
      fi
    done <"$work/notes"
    [ "$untolerated" -eq 0 ] || fail "appstreamcli found notes that are not in the tolerated list"
    ;;

  reuse)
    need reuse
    reuse --root "$source" lint >"$work/reuse.log" 2>&1 || { cat "$work/reuse.log"; fail "reuse lint found files without licence or copyright"; }
    tail -n 3 "$work/reuse.log"
    ;;

  minimal)
    cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_GIF=ON >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; fail "the project does not configure without the test tools"; }
    grep -E 'left out|not built' "$work/configure.log" || true
    tests=$(cd "$work/build" && ctest -N | sed -n 's/^Total Tests: //p')
    [ "${tests:-0}" -eq 0 ] || fail "$tests tests configured without GoogleTest"
    [ ! -e "$work/build/bench" ] || fail "benchmarks configured without Google Benchmark"
    cmake --build "$work/build" --target help | grep -x '\.\.\. velunor' >/dev/null || fail "no target for the program"
    ;;

  *)
    echo "usage: check.sh deb|desktop|appstream|reuse|minimal SOURCE_DIR BUILD_DIR" >&2
    exit 2
    ;;
esac
echo "PASS"
