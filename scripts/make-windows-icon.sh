#!/bin/bash
# Makes app/zantrel-windows.ico, the Windows program's icon, from the Linux icon art: the images of
# 16 to 256 pixels that a Linux build makes from app/zantrel.ico with Qt. The cross build cannot
# run that Qt tool, so the icon is committed; run this again when the art changes.
#   scripts/make-windows-icon.sh [LINUX_BUILD_FOLDER]   (by default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
command -v icotool > /dev/null || { echo "icotool is missing: apt-get install icoutils" >&2; exit 1; }
cmake --build "$build" --target zantrel_icons
images=()
for size in 16 24 32 48 64 128; do
  images+=("$build/app/icons/${size}x${size}/zantrel.png")
done
# The 256-pixel image stays PNG inside the icon, as Windows takes that size; the smaller ones are
# bitmaps, which every Windows draws.
icotool --create --output="$root/app/zantrel-windows.ico" "${images[@]}" \
        --raw="$build/app/icons/256x256/zantrel.png"
icotool --list "$root/app/zantrel-windows.ico"
