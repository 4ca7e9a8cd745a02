#!/usr/bin/env bash
# The manual page as man shows it in an 80-column terminal: it renders without a warning, no line
# runs past the edge (groff breaks Chinese only where the page allows it), and it tells of every
# command and option that the program's help tells of.
#
# Usage: man_page_test.sh ZANTREL.1 ZANTREL
set -uo pipefail
page=$1
binary=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

command -v man >/dev/null || fail "man is missing (Debian package man-db)"
MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$page" >"$work/shown" 2>"$work/warnings" || fail "man -l failed"
[ ! -s "$work/warnings" ] || fail "man warned: $(cat "$work/warnings")"
widest=$(wc -L <"$work/shown")
[ "$widest" -le 80 ] || fail "a line is $widest columns wide:
$(cat "$work/shown")"

"$binary" --help >"$work/help" || fail "--help failed"
commands=$(sed -n 's/^  zantrel \([a-z-]*\) .*/\1/p' "$work/help")
options=$(grep -oE -- '(^|[ [])--?[a-z][a-z-]*' "$work/help" | sed 's/^[ [] *//' | sort -u)
[ "$(wc -w <<<"$commands")" -ge 4 ] || fail "no commands found in the help"
[ "$(wc -w <<<"$options")" -ge 8 ] || fail "no options found in the help: $options"
for command in $commands; do
  grep -q "zantrel $command " "$work/shown" || fail "the page has no usage of $command"
done
for option in $options; do
  grep -qE -- "(^|[ [,])$option([ ,]|$)" "$work/shown" || fail "the page does not show $option"
done
echo PASS
