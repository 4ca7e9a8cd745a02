#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every one of them (a few minutes each): first the
# commands on their own, then the same commands through the real window. The output of each ends
# with one line per workload (and step):
#   summary <workload> speedup=<x>x floor=<x>x peak=<MiB>
#   summary window/<workload>/<step> ms=<median> floor=<x>x peak=<MiB>
#   summary commands/<workload> apply=<ms> peak=<MiB> check=<x>x peak=<x>x ...
# Arguments go to the first benchmark, e.g. --benchmark_filter=localise/gen-10MB
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --workflow --preset bench >/dev/null
build-bench/bench/zantrel_bench "$@"
# The window on Qt's offscreen platform, in the usual Linux desktop's UTF-8 locale.
QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8 build-bench/bench/zantrel_window_bench
# The command line's commands whole, beside apply.
LC_ALL=C.UTF-8 build-bench/bench/zantrel_commands_bench
