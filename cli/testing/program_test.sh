#!/usr/bin/env bash
# The command-line program as a process, as a script or a terminal starts it: without arguments it
# shows its help on standard error and ends with status 2; it speaks the locale's encoding; and it
# does a command's work on files.
#
# Usage: program_test.sh ZANTREL [LOCALES]   (LOCALES: a folder with zh_CN.GB18030, for LOCPATH)
set -uo pipefail
binary=$1
locales=${2:-}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

"$binary" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "without arguments: status $status, expected 2"
[ ! -s "$work/out" ] || fail "without arguments, standard output got: $(cat "$work/out")"
"$binary" --help >"$work/help" || fail "--help failed"
head -n1 "$work/help" | grep -qx '用法：' || fail "--help does not start with the usage: $(head -n1 "$work/help")"
cmp -s "$work/err" "$work/help" || fail "without arguments, standard error is not the help: $(cat "$work/err")"
for command in extract apply check update; do
  grep -q "^  zantrel $command " "$work/help" || fail "the help has no usage of $command"
done
"$binary" --version | grep -q '^zantrel [0-9]' || fail "--version: $("$binary" --version 2>&1)"

# The locale's encoding: under GB18030 the help is the same text in GB18030's bytes.
if [ -n "$locales" ]; then
  LOCPATH=$locales LC_ALL=zh_CN.GB18030 "$binary" --help >"$work/help.gb18030" ||
    fail "--help under GB18030 failed"
  iconv -f GB18030 -t UTF-8 "$work/help.gb18030" | cmp -s - "$work/help" ||
    fail "under GB18030 the help is not written in GB18030"
fi

printf 'Say("Hi");\r\nSay("Bye");\r\n' >"$work/mod.cs"
printf '"Hi"---"你好"\n' >"$work/list.txt"
[ "$("$binary" extract "$work/mod.cs")" = $'Hi\r\nBye' ] || fail "extract: $("$binary" extract "$work/mod.cs" 2>&1)"
"$binary" apply "$work/mod.cs" "$work/list.txt" -o "$work/mod-zh.cs" || fail "apply failed"
[ "$(cat "$work/mod-zh.cs")" = $'Say("你好");\r\nSay("Bye");\r' ] || fail "apply wrote: $(cat "$work/mod-zh.cs")"
echo PASS
