#!/usr/bin/env bash
# What `cmake --install` puts into an empty prefix, and what the portable archive holds: the
# program, its manual page, its desktop entry pointing at it, and its icons.
#
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$work/为我所有"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/zantrel" ] || fail "no program in bin/"
LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" man zantrel 2>/dev/null | grep -q 'zantrel extract' ||
  fail "man does not find the manual page under share/man"
entry="$prefix/share/applications/zantrel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/zantrel" "$entry" || fail "the entry does not start $prefix/bin/zantrel"
grep -qx 'Categories=Development;Translation;' "$entry" || fail "categories: $(grep Categories "$entry")"
grep -q '^Name\[zh_CN\]=' "$entry" || fail "no Chinese name"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zantrel.png"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  width=$((16#$(od -An -tx1 -j16 -N4 "$icon" | tr -d ' \n')))
  [ "$width" -eq "$size" ] || fail "$icon is $width pixels wide"
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
archive=$(ls "$work"/package/zantrel-*.tar.gz)
listing=$(tar -tzf "$archive")
top=$(head -n1 <<<"$listing" | cut -d/ -f1)
for file in bin/zantrel share/man/man1/zantrel.1 share/applications/zantrel.desktop \
  share/icons/hicolor/32x32/apps/zantrel.png; do
  grep -qx "$top/$file" <<<"$listing" || fail "$file is not in $(basename "$archive")"
done
[ "$(cut -d/ -f1 <<<"$listing" | sort -u)" = "$top" ] || fail "the archive holds more than one folder"
echo PASS
