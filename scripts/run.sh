#!/usr/bin/env bash
# Builds Zantrel and starts it. With --build-only it stops once the program is built, so that the
# README's install lines can follow.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel
[ "${1:-}" = "--build-only" ] && exit 0
exec build/app/zantrel
