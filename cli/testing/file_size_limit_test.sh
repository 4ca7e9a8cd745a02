#!/usr/bin/env bash
# The program under a file-size limit, as a full quota or a shell's `ulimit -f` sets one: the write
# fails with its cause, as any failed write does, instead of the signal ending the process part-way
# through and leaving a temporary file behind.
#
# Usage: file_size_limit_test.sh ZANTREL
set -uo pipefail
binary=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Over 8 KiB of source, so that the result passes the limit of ulimit -f 8 (blocks of 1 KiB).
for ((k = 0; k < 400; ++k)); do echo "Show(\"Line $k of the mod\");"; done >"$work/source.cs"
printf '"Line 1 of the mod"---"模组的第 1 行"\n' >"$work/list.txt"

err=$(cd "$work" && ulimit -f 8 && "$binary" apply source.cs list.txt -o result.cs 2>&1)
status=$?
[ "$status" -eq 2 ] || fail "status $status, expected 2: $err"
grep -q 'result.cs' <<<"$err" || fail "the result file was not named: $err"
[ ! -e "$work/result.cs" ] || fail "a part of the result was written"
leftovers=$(find "$work" -name '.zantrel-*')
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
echo PASS
