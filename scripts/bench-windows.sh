#!/usr/bin/env bash
# Times zantrel.com under Wine beside the Linux build, on the same machine, as whole processes:
# extract and apply on the commands benchmark's 36 MB mod (with its list of 20,000 rows), and
# apart from them each build's start-up alone (--help), most of which is Wine's own under Wine.
# Both builds are the test command's (the release and windows presets, both -O2). Each pair runs
# in turn after a warm-up; the figures are hyperfine's, with the ratio of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel_command_line_program zantrel_write_workload
cmake --preset windows >/dev/null
cmake --build --preset windows --target zantrel wine_prefix

work=$(mktemp -d)
export WINEPREFIX=$top/build-windows/wine-prefix WINEDEBUG=-all LC_ALL=zh_CN.UTF-8
# One Wine server for the whole run, so that no run pays for starting it.
wineserver --persistent
trap 'wineserver --kill; rm -rf "$work"' EXIT
build/bench/zantrel_write_workload "$work"
cd "$work"
linux=$top/build/cli/zantrel_command_line_program
windows="wine $top/build-windows/cli/zantrel.com"

for case in "start-up|--help" \
  "extract|extract mod.cs --encoding utf-8 -o strings.txt" \
  "apply|apply mod.cs list.txt --encoding utf-8 -o out.cs"; do
  name=${case%%|*}
  arguments=${case#*|}
  hyperfine --shell=none --warmup 1 --runs 5 --export-markdown "$work/$name.md" \
    --command-name "$name, Linux" "$linux $arguments" \
    --command-name "$name, Wine" "$windows $arguments"
done
cat "$work"/*.md
