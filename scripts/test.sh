#!/usr/bin/env bash
# Builds Zantrel and runs every test: once as shipped, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and then each fuzz target for a short run from its seeds.
# Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
configure() {
  cmake -S . -B "$@" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTREL_WERROR=ON
}

configure build
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

configure build-sanitize -DZANTREL_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

CXX=clang++ configure build-fuzz -DZANTREL_SANITIZE=ON -DZANTREL_BUILD_FUZZ=ON \
  -DZANTREL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
