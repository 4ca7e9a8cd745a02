#!/usr/bin/env bash
# Builds Zantrel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel
exec build/app/zantrel
