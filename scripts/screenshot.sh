#!/usr/bin/env bash
# Makes the README's pictures of the window. docs/screenshot.png: builds Zantrel and works through
# one localisation in a private X server (the end-to-end test), which photographs the window at
# the end with all three boxes filled. docs/screenshot-windows.png: cross-builds the Windows window
# and photographs it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel
mkdir -p docs
bash app/testing/end_to_end_test.sh build/app/zantrel docs/screenshot.png

# The Windows window under Wine, docs/screenshot-windows.png, with a mod's first lines pasted in.
cmake --preset windows >/dev/null
cmake --build --preset windows --target zantrel_window_program
snippet=$(mktemp --suffix=.cs)
trap 'rm -f "$snippet"' EXIT
head -n 120 "${ZANTREL_CORPUS_DIR:-../shared/corpus}/taiwu-mods.cs" > "$snippet"
bash app/testing/windows_screenshot.sh build-windows/app/zantrel.exe "$snippet" \
  docs/screenshot-windows.png
