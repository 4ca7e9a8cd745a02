#!/bin/bash
# Runs a Windows program that opens windows under Wine, on a private X server without a window
# manager, so that Wine draws the frames itself and they are Win32's size, in a Wine prefix of its
# own, made on first use, with the ANSI code page that the locale's name gives (zh_CN: 936,
# en_US: 1252), and with LOGPIXELS set, at that system DPI.
#   [LOGPIXELS=DPI] wine_window_test.sh PREFIX LOCALE PROGRAM [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1 LC_ALL=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift 2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init
  wineserver --wait
fi
# Wine names files in the Unix locale's character set, so without the locale a Chinese file name
# cannot be written. Most systems have none: it is made beside the prefix.
export LOCPATH=$WINEPREFIX-locales
if [ ! -d "$LOCPATH/$LC_ALL" ]; then
  mkdir -p "$LOCPATH"
  localedef -i "${LC_ALL%%.*}" -f UTF-8 "$LOCPATH/$LC_ALL" || [ -d "$LOCPATH/$LC_ALL" ]
fi
if [ -n "${LOGPIXELS:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$LOGPIXELS" /f > /dev/null
  wineserver --wait
fi
# A desktop session has X resources. Without any, Wine's X driver reads the resource files again at
# every font it selects, which makes the edit controls half again as slow.
export XENVIRONMENT=$WINEPREFIX-xresources
[ -f "$XENVIRONMENT" ] || echo "Zantrel.session: resources, as a desktop session has" >"$XENVIRONMENT"
# A program that the test's result opens (Wine's notepad) ends with the server.
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" bash -c '
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /d N /f > /dev/null
  status=0
  wine "$@" || status=$?
  wineserver --kill
  exit $status' wine_window_test "$@"
