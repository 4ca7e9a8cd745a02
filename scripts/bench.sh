#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every one of them (a few minutes). The output ends with
# one line per workload: summary <workload> speedup=<x>x floor=<x>x peak=<MiB>.
# Arguments go to the benchmark, e.g. --benchmark_filter=localise/gen-10MB
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --workflow --preset bench >/dev/null
exec build-bench/bench/zantrel_bench "$@"
