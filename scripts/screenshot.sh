#!/usr/bin/env bash
# Makes the README's picture of the window, docs/screenshot.png: builds Zantrel and works through
# one localisation in a private X server (the end-to-end test), which photographs the window at
# the end with all three boxes filled.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel
mkdir -p docs
bash app/testing/end_to_end_test.sh build/app/zantrel docs/screenshot.png
