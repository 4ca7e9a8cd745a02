#!/usr/bin/env bash
# Builds Zantrel and runs every test: once as shipped, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a short run from its seeds, then zantrel.com
# cross-built for Windows with its tests under Wine, beside it the two builds' commands on the real
# mods (which needs both builds), and last the README's install route from a fresh clone. Installs
# the Debian packages it needs first. Says how long each part took, at its end and at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

timings=()
part() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-24s %5d s' "$name" $((SECONDS - start)))")
  echo "== $name took $((SECONDS - start)) s"
}

part install-deps bash scripts/install-deps.sh

export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
part release cmake --workflow --preset release
part sanitize cmake --workflow --preset sanitize
part fuzz cmake --workflow --preset fuzz
part windows cmake --workflow --preset windows
part install-route bash scripts/check-install-route.sh

echo "== time taken, part by part:"
printf '   %s\n' "${timings[@]}"
