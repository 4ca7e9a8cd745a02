#!/usr/bin/env bash
# The README's route for a new user, from a fresh clone: the program built as scripts/run.sh builds
# it, then the README's install lines run as they are written, with the home folder (and so the
# prefix) in a temporary folder. Checks the program, its manual page as the README says to read
# it, its desktop entry and its icons, both where they are installed and where the desktop finds
# them. Then the command line alone, configured without Qt as the README says, and its install.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

git clone -q "$top" "$work/zantrel"
cd "$work/zantrel"
bash scripts/run.sh --build-only

# The install lines of the README's section on installing, as a user copies them.
sed -n '/^## Installing it for your account/,/^## /p' README.md |
  grep -E '^    (cmake --install|mkdir|cp) ' | sed 's/^    //' >"$work/install-lines.sh"
[ "$(wc -l <"$work/install-lines.sh")" -ge 3 ] || fail "no install lines found in the README"
export HOME="$work/home"
mkdir -p "$HOME"
bash -e "$work/install-lines.sh" || fail "the README's install lines failed: $(cat "$work/install-lines.sh")"

[ -x "$HOME/zantrel/bin/zantrel" ] || fail "no program in ~/zantrel/bin"
"$HOME/zantrel/bin/zantrel" --version | grep -q '^zantrel ' || fail "the installed program does not run"
man_line=$(sed -n '/^## Installing it for your account/,/^## /p' README.md | grep -E '^    man ' | sed 's/^    //')
[ -n "$man_line" ] || fail "no line that reads the manual page in the README"
LC_ALL=C.UTF-8 MANPAGER=cat bash -c "$man_line" 2>&1 | grep -q 'zantrel extract' ||
  fail "the README's $man_line does not show the manual page"
for entry in "$HOME/zantrel/share/applications/zantrel.desktop" \
  "$HOME/.local/share/applications/zantrel.desktop"; do
  [ -f "$entry" ] || fail "no desktop entry $entry"
  grep -qx "Exec=$HOME/zantrel/bin/zantrel" "$entry" || fail "$entry starts: $(grep '^Exec=' "$entry")"
done
for size in 16 24 32 48 64 128 256; do
  for icons in "$HOME/zantrel/share/icons" "$HOME/.local/share/icons"; do
    [ -s "$icons/hicolor/${size}x${size}/apps/zantrel.png" ] ||
      fail "no ${size}x${size} icon in $icons"
  done
done

# The command line alone: no Qt linked, no window, and the program and its manual page installed.
cmake -S . -B build-cli -G Ninja -DBUILD_TESTING=OFF -DZANTREL_BUILD_APP=OFF >/dev/null
cmake --build build-cli >/dev/null
cmake --install build-cli --prefix "$work/cli" >/dev/null
program="$work/cli/bin/zantrel"
[ -x "$program" ] || fail "the command line alone installs no program"
[ -f "$work/cli/share/man/man1/zantrel.1" ] || fail "the command line alone installs no manual page"
[ ! -e "$work/cli/share/applications" ] || fail "the command line alone installs a desktop entry"
! ldd "$program" | grep -qi 'libQt' || fail "the command line alone links Qt: $(ldd "$program" | grep -i qt)"
status=0
"$program" 2>"$work/cli-err" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "the command line alone without arguments: status $status, expected 2"
grep -q '^  zantrel extract ' "$work/cli-err" || fail "the command line alone shows no help: $(cat "$work/cli-err")"
! grep -q '打开窗口' "$work/cli-err" || fail "the command line alone offers a window"
echo "PASS: the README's install route"
