#!/bin/bash
# Photographs the Windows window under Wine, docs/screenshot-windows.png: on a private X server
# without a window manager, so that the frame is the one Wine draws, a source pasted into the
# first box and its strings extracted, cropped to the window as Wine reports it.
#   windows_screenshot.sh ZANTREL_EXE SOURCE SCREENSHOT.png [WINEPREFIX]
set -euo pipefail
exe=$(realpath "$1") source=$(realpath "$2") screenshot=$(realpath -m "$3")
export WINEPREFIX=${4:-$(dirname "$exe")/wine-screenshot} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init
  wineserver --wait
fi
export exe source screenshot
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Decorated /d N /f > /dev/null
  wine "$exe" &
  trap "wineserver --kill" EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Zantrel$" | head -n1)
  sleep 2
  # Wine takes the X clipboard as its own; the first box has the focus, and the extraction
  # button is two Tabs on, where Space clicks it.
  xclip -selection clipboard -quiet -i "$source" > /dev/null 2>&1 &
  sleep 1
  xdotool key --window "$window" ctrl+v
  sleep 2
  xdotool key --window "$window" Tab Tab space
  sleep 3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
  echo "Saved $screenshot (${WIDTH} x ${HEIGHT})"'
