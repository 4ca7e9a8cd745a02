#!/usr/bin/env bash
# The program where no graphical display can be reached, as over ssh: it says so in Chinese, points
# at the command line, and ends with status 2, not with an abort and a core dump. A platform chosen
# on purpose is still the one it starts on.
#
# Usage: no_display_test.sh ZANTREL
set -uo pipefail
binary=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program without a display but what the arguments set, and checks how it ends.
expect_no_display() {
  local label=$1 err status
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$binary" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$label: status $status, expected 2: $err"
  grep -q '找不到图形显示' <<<"$err" || fail "$label: it did not say why: $err"
  grep -q 'zantrel --help' <<<"$err" || fail "$label: it did not point at the command line: $err"
  # Qt's own words on its plugins would read as a broken installation.
  ! grep -q 'plugin' <<<"$err" || fail "$label: Qt's plugin messages came first: $err"
  echo "ok: $label"
}

expect_no_display "no DISPLAY and no WAYLAND_DISPLAY"
expect_no_display "a display that does not answer" DISPLAY=:97
expect_no_display "the X platform chosen, and no display" QT_QPA_PLATFORM=xcb

# A display that answers but a platform that cannot start is no missing display: Qt's own words
# say what is wrong.
err=$(env -u WAYLAND_DISPLAY DISPLAY=:97 QT_QPA_PLATFORM=no-such-platform "$binary" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a platform that cannot start: status $status, expected 2: $err"
grep -q 'no-such-platform' <<<"$err" || fail "a platform that cannot start: Qt's reason was not said: $err"
! grep -q '找不到图形显示' <<<"$err" || fail "a platform that cannot start was called no display: $err"
echo "ok: a platform that cannot start"

# Chosen on purpose, a platform that needs no display starts the window, which then runs until
# it is ended.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$binary" >/dev/null 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || {
  wait "$pid"
  fail "with QT_QPA_PLATFORM=offscreen it ended with status $?"
}
kill "$pid"
wait "$pid" 2>/dev/null
echo "ok: a platform chosen on purpose"

# The command line needs no display at all. The help is read whole before it is searched: grep -q
# leaves at its first match, and the program's later writes would then meet a closed pipe.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --help) ||
  fail "zantrel --help did not work without a display"
grep -q extract <<<"$help" || fail "zantrel --help without a display did not list the commands"
echo PASS
