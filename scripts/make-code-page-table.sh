#!/usr/bin/env bash
# Writes text/code_page_table.cpp, the code page's two-byte codes as the C library's converter
# (glibc's iconv) reads them, to standard output:
#   bash scripts/make-code-page-table.sh > text/code_page_table.cpp
# The program carries the table rather than asking a converter at run time, so that every build,
# on every system, gives the same bytes. A test checks that the committed table is still what this
# script makes.
set -euo pipefail
export LC_ALL=C

# Every pair of a lead byte 81 to FE and a trail byte 40 to FE but 7F, in that order.
pairs() {
  awk 'BEGIN {
    for (lead = 129; lead <= 254; ++lead)
      for (trail = 64; trail <= 254; ++trail)
        if (trail != 127)
          printf "%c%c", lead, trail
  }'
}

cat <<'HEAD'
// Made by scripts/make-code-page-table.sh from the C library's converter; do not edit.
#include "text/code_page_table.h"

namespace zantrel::detail {

// clang-format off
const std::array<char32_t, kTwoByteCodeCount> kTwoByteCodes = {
HEAD
pairs | iconv -f GB18030 -t UTF-32BE | od -An -v -tu1 | awk '
  { for (k = 1; k <= NF; ++k) bytes[n++] = $k }
  END {
    if (n != 4 * 126 * 190) {
      print "the converter did not read every pair as one character" > "/dev/stderr"
      exit 1
    }
    for (i = 0; i < n / 4; ++i) {
      if (i % 190 == 0)
        printf "    // %02X40 to %02XFE\n", 129 + i / 190, 129 + i / 190
      cp = ((bytes[4 * i] * 256 + bytes[4 * i + 1]) * 256 + bytes[4 * i + 2]) * 256 + bytes[4 * i + 3]
      printf "%s0x%04X,", (i % 10 == 0 ? "    " : " "), cp
      if (i % 10 == 9)
        printf "\n"
    }
  }'
cat <<'TAIL'
};
// clang-format on

}  // namespace zantrel::detail
TAIL
