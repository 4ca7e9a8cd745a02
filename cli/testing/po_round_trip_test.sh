#!/usr/bin/env bash
# A list through the translators' editors and back, on the real mods: to-po, then gettext's own
# tools or Translate Toolkit re-wrapping or re-writing the file, then from-po gives the list back
# byte for byte; and update --po marks each proposal fuzzy with its previous msgid.
#
# Usage: po_round_trip_test.sh ZANTREL CORPUS
set -uo pipefail
binary=$1
corpus=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ ! -f "$corpus/stardew-mods.cs" ] || [ ! -f "$corpus/taiwu-mods.cs" ]; then
  echo "SKIPPED: the real mod sources are missing from $corpus" >&2
  exit 0
fi
command -v msgfmt >/dev/null && command -v msgcat >/dev/null ||
  fail "gettext's msgfmt and msgcat are missing (scripts/install-deps.sh installs them)"
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'from translate.storage import po' 2>/dev/null; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || echo "SKIPPED: Translate Toolkit is missing (package translate-toolkit)" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# A list of the source's first strings, translated, with what a list may hold besides rows: a
# blank line, a row of another shape, a second row for the same string, a row that matches
# nothing, and a blank line at the end.
make_list() {
  "$binary" extract "$1" --encoding utf-8 | tr -d '\r' | head -n 300 |
    grep -v -e '^$' -e '---' -e '"' | awk '
      { printf "\"%s\"---\"译%s\"\n", $0, $0 }
      NR == 3 { print "" }
      NR == 5 { printf "\"%s\" --- \"another shape\"\n", $0 }
      NR == 7 { printf "\"%s\"---\"second\"\n", $0 }
      END { print "\"Nowhere in the source\"---\"无处\""; print "" }'
}
make_list "$corpus/stardew-mods.cs" >"$work/utf8-lf.txt"
make_list "$corpus/taiwu-mods.cs" | iconv -c -f UTF-8 -t GBK | sed 's/$/\r/' |
  head -c -2 >"$work/gbk-crlf.txt"
grep -q $'\r' "$work/gbk-crlf.txt" || fail "the GBK list has no CR LF"

for list in utf8-lf gbk-crlf; do
  source=$corpus/stardew-mods.cs
  [ "$list" = gbk-crlf ] && source=$corpus/taiwu-mods.cs
  "$binary" to-po "$source" "$work/$list.txt" -o "$work/$list.po" 2>"$work/err" ||
    fail "$list: to-po failed: $(cat "$work/err")"
  grep -q ': 注意: ' "$work/err" || fail "$list: to-po did not name the row of another shape"
  msgfmt -c -o /dev/null "$work/$list.po" || fail "$list: msgfmt -c refuses the PO"

  cp "$work/$list.po" "$work/$list-as-written.po"
  msgcat --width=30 "$work/$list.po" -o "$work/$list-width-30.po" || fail "msgcat --width=30"
  msgcat --no-wrap "$work/$list.po" -o "$work/$list-no-wrap.po" || fail "msgcat --no-wrap"
  grep -q '^"' "$work/$list-width-30.po" || fail "msgcat --width=30 wrapped nothing"
  saves="as-written width-30 no-wrap"
  if [ -n "$python" ]; then
    "$python" -c 'import sys
from translate.storage import po
store = po.pofile.parsefile(sys.argv[1])
open(sys.argv[2], "wb").write(bytes(store))' "$work/$list.po" "$work/$list-toolkit.po" ||
      fail "Translate Toolkit could not parse and write the PO"
    saves="$saves toolkit"
  fi
  for save in $saves; do
    "$binary" from-po "$work/$list-$save.po" -o "$work/$list-$save.txt" 2>"$work/err" ||
      fail "$list after $save: from-po failed: $(cat "$work/err")"
    cmp "$work/$list.txt" "$work/$list-$save.txt" ||
      fail "$list after $save: from-po does not give the list back"
  done
done

# A translation changed in the editor: the list differs by exactly that row.
first=$(head -n1 "$work/utf8-lf.txt")
sed "0,/^msgstr \"译/s//msgstr \"改/" "$work/utf8-lf.po" >"$work/edited.po"
"$binary" from-po "$work/edited.po" -o "$work/edited.txt" || fail "from-po of an edited PO"
sed '1s/---"译/---"改/' "$work/utf8-lf.txt" | cmp - "$work/edited.txt" ||
  fail "an edited translation changed more than its row ($first)"

# A syntax error: named at its line, status 1, and no list written.
printf 'msgid "a"\nmsgstr "b\n' >"$work/broken.po"
"$binary" from-po "$work/broken.po" -o "$work/broken.txt" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a syntax error: status $status, expected 1"
grep -q "broken.po:2: 错误: " "$work/err" || fail "a syntax error is not named: $(cat "$work/err")"
[ ! -e "$work/broken.txt" ] || fail "a list was written for a PO with a syntax error"

# The mod updates: two strings edited, and the update's PO marks each proposal fuzzy with the old
# string as its previous msgid.
old=$corpus/stardew-mods.cs
mapfile -t edited < <(head -n 20 "$work/utf8-lf.txt" | grep -o '^"[A-Za-z]*"---' | sed 's/---$//' |
  sort -u | head -n 2)
[ "${#edited[@]}" -eq 2 ] || fail "found no two strings to edit"
sed -e "s/${edited[0]}/\"${edited[0]//\"/}s\"/g" -e "s/${edited[1]}/\"${edited[1]//\"/}s\"/g" \
  "$old" >"$work/new.cs"
"$binary" update "$work/new.cs" "$work/utf8-lf.txt" --old "$old" --po "$work/update.po" \
  >"$work/update.out" 2>"$work/err" || fail "update --po failed: $(cat "$work/err")"
[ ! -s "$work/update.out" ] || fail "update --po alone wrote the list to standard output"
msgfmt -c -o /dev/null "$work/update.po" || fail "msgfmt -c refuses the update's PO"
for string in "${edited[@]}"; do
  grep -B2 -A1 "^#| msgid $string\$" "$work/update.po" | grep -q '^#, fuzzy' ||
    fail "the proposal for $string is not fuzzy with its previous msgid"
  grep -A1 "^#| msgid $string\$" "$work/update.po" | grep -q "^msgid \"${string//\"/}s\"\$" ||
    fail "the proposal for $string does not propose the edited string"
done
echo "PASS"
