#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zantrel need.
# Only what is missing is installed, so a machine that has everything is left alone. Then the
# source the Windows build makes PCRE2 from.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format
  # libraries
  libpcre2-dev qt6-base-dev libgl-dev
  # running: Qt's texts in the user's language, the desktop's opener for the result file
  qt6-translations-l10n xdg-utils
  # tests and benchmarks; nodejs parses a localised JavaScript plugin, man-db shows the manual page
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev nodejs man-db
  # the PO round trip through the translators' tools: gettext's msgfmt and msgcat, Translate
  # Toolkit (Weblate's PO layer)
  gettext translate-toolkit
  # the Windows window's texts under Wine (its tests and picture); icoutils makes its icon
  fonts-wine icoutils
  # the Windows package's names and flags, read as unzip reads them
  unzip
  # real-window tests and the screenshot; locales builds a GB18030 locale for the tests
  xvfb xauth openbox xdotool xclip x11-utils imagemagick locales
  # fonts for the Chinese captions
  fonts-noto-cjk
  # the Windows build, cross-built with MinGW and tested under Wine; dpkg-dev unpacks PCRE2's
  # Debian source; hyperfine times the two builds side by side
  g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev hyperfine
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# PCRE2's source for the Windows build, which Debian has as a source package only (nothing when
# it is already there).
bash "$(dirname "$0")/fetch-pcre2-source.sh"
