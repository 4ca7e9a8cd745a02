#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb, 1920 x 1200, no window manager) in a locale that is
# not Chinese, with a private home so that none of the user's desktop settings take part, and
# ends with the command's status. Settings before the command are the desktop's: they go into
# the command's environment after these defaults.
#
# Usage: on_x_server.sh [NAME=VALUE...] COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
xvfb=

cleanup() {
  local status=$?
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XAUTHORITY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_CONFIG_DIRS XDG_CURRENT_DESKTOP \
  KDE_SESSION_VERSION QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# The machine may be busy: give the server up to 30 seconds to say its display number.
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
if ! [ -s "$work/display" ]; then
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

env "$@"
