#!/usr/bin/env bash
# Builds Zantrel and runs every test: once as shipped, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and then each fuzz target for a short run from its seeds (the
# workflow presets of CMakePresets.json), and last the README's install route from a fresh clone.
# Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset fuzz
bash scripts/check-install-route.sh
