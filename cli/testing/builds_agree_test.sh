#!/usr/bin/env bash
# The Linux build and the Windows build (under Wine) give the same bytes: extract, apply, check
# and update on the real mods, with each --encoding, both in a Chinese system's encoding (GB18030
# on Linux, code page 936 on Windows). Compared: the files written, standard output and the exit
# status. Skips (status 77) when the Linux build or the mods are missing.
#
# Usage: builds_agree_test.sh LINUX_ZANTREL CORPUS_DIR WINE_COMMAND... ZANTREL_COM
set -uo pipefail
linux=$1
corpus=$2
shift 2
windows=("$@")

if [ ! -x "$linux" ]; then
  echo "SKIPPED: no Linux build at $linux (build the release preset first)"
  exit 77
fi
mods=()
for mod in taiwu-mods.cs stardew-mods.cs triacontane-plugins.js dominos-addon.lua; do
  [ -f "$corpus/$mod" ] && mods+=("$mod")
done
if [ ${#mods[@]} -eq 0 ]; then
  echo "SKIPPED: no real mods in $corpus"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/locales"
localedef -i zh_CN -f GB18030 "$work/locales/zh_CN.GB18030" 2>/dev/null ||
  { echo "FAIL: could not make the GB18030 locale" >&2; exit 1; }
failures=0

# Runs one command line in each build, each in a folder of its own with the same relative names,
# and compares what they wrote.
compare() {
  local name=$1
  shift
  local build status_linux status_windows
  for build in linux windows; do
    rm -rf "$work/$build" && mkdir "$work/$build" && cp "$work"/in/* "$work/$build/"
  done
  (cd "$work/linux" && LOCPATH=$work/locales LC_ALL=zh_CN.GB18030 "$linux" "$@" >stdout 2>/dev/null)
  status_linux=$?
  (cd "$work/windows" && LC_ALL=zh_CN.UTF-8 "${windows[@]}" "$@" >stdout 2>/dev/null)
  status_windows=$?
  if [ "$status_linux" -ne "$status_windows" ]; then
    echo "FAIL $name: status $status_linux on Linux, $status_windows on Windows" >&2
    failures=$((failures + 1))
  elif ! diff -rq "$work/linux" "$work/windows" >"$work/diff"; then
    echo "FAIL $name: $(cat "$work/diff")" >&2
    failures=$((failures + 1))
  else
    echo "same: $name (status $status_linux)"
  fi
}

for mod in "${mods[@]}"; do
  rm -rf "$work/in" && mkdir "$work/in"
  cp "$corpus/$mod" "$work/in/new.src"
  # An older version of the mod, in which some strings' first words read differently, so that
  # update finds stale rows and proposes the strings' edited forms.
  sed '0~2s/\("[A-Z][a-z]\+\) /\1s /' "$corpus/$mod" >"$work/in/old.src"
  # A translator's list of the old version's strings, every third translated, in UTF-8.
  LC_ALL=C.UTF-8 "$linux" extract "$work/in/old.src" --encoding utf-8 -o "$work/strings.txt"
  awk 'NR % 3 == 0 && length($0) < 200 { sub(/\r$/, ""); print "\"" $0 "\"---\"译" $0 "\"\r" }' \
    "$work/strings.txt" >"$work/in/list.txt"
  for encoding in utf-8 gb18030 gbk; do
    compare "$mod extract --encoding $encoding" extract new.src --encoding "$encoding" -o out.txt
    compare "$mod extract --not-in --encoding $encoding" extract new.src --not-in list.txt \
      --encoding "$encoding" -o out.txt
    compare "$mod apply --encoding $encoding" apply new.src list.txt --encoding "$encoding" -o out.src
  done
  compare "$mod check" check new.src list.txt
  compare "$mod update" update new.src list.txt --old old.src -o kept.txt --suggest proposals.txt
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures command lines differ" >&2; exit 1; }
echo PASS
