#!/usr/bin/env bash
# Times zantrel.com under Wine beside the Linux build, on the same machine, as whole processes:
# extract and apply on the commands benchmark's 36 MB mod (with its list of 20,000 rows), and
# apart from them each build's start-up alone (--help), most of which is Wine's own under Wine.
# Both builds are the test command's (the release and windows presets, both -O2). Each pair runs
# in turn after a warm-up; the figures are hyperfine's, with the ratio of the two. Then the Win32
# window's commands as the user feels them (bench/win32_window_bench.cpp says what it times).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zantrel_command_line_program zantrel_write_workload
cmake --preset windows >/dev/null
cmake --build --preset windows --target zantrel wine_prefix zantrel_win32_window_bench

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

# The window, as the user feels it: zantrel_win32_window_bench on a private X server in a prefix of
# its own, one workload to a process, then the edit controls alone. The shell opens the result
# file with a program that ends at once, as the Linux window's benchmark records the request
# instead of starting an editor.
prefix=$top/build-windows/wine-window-bench
if [ ! -f "$prefix/system.reg" ]; then
  WINEPREFIX=$prefix wineboot --init
  WINEPREFIX=$prefix wineserver --wait
fi
WINEPREFIX=$prefix wine reg add 'HKCU\Software\Classes\txtfile\shell\open\command' /ve \
  /d 'C:\windows\system32\rundll32.exe' /f >/dev/null
for workload in stardew-mods taiwu-mods game-36MB single-line-10MB controls; do
  bash "$top/app/testing/wine_window_test.sh" "$prefix" zh_CN.UTF-8 \
    "$top/build-windows/bench/zantrel_win32_window_bench.exe" "$workload" | tee -a "$work/window.txt"
done
grep summary "$work/window.txt"
