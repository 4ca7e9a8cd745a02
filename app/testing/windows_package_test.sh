#!/bin/bash
# Checks the Windows package: one folder holding both programs, the guide and the licences, each
# name stored as UTF-8 with the zip's UTF-8 flag. Without the flag, unzip, like Explorer, reads a
# name in an old code page of its own, and 使用说明.txt does not come out as itself.
#   windows_package_test.sh ZIP FOLDER
set -euo pipefail
zip=$1 folder=$2
expected=$(printf '%s\n' "$folder/" "$folder/licences/" "$folder/licences/GCC-runtime-library-exception.txt" \
  "$folder/licences/MinGW-w64-runtime.txt" "$folder/licences/PCRE2.txt" "$folder/zantrel.com" \
  "$folder/zantrel.exe" "$folder/使用说明.txt" | LC_ALL=C sort)
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
  echo "The package holds:"; echo "$listed"; echo "but should hold:"; echo "$expected"
  exit 1
fi
