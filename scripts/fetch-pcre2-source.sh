#!/usr/bin/env bash
# Fetches PCRE2's source for the Windows build: Debian's source package at the version the Linux
# build links, checked against its .dsc and with Debian's patches applied, so both builds match on
# the same regular-expression engine. apt reads the machine's Debian suites as deb-src entries from
# a private configuration, leaving the system's own apt state alone.
# Usage: fetch-pcre2-source.sh [FOLDER]   (default: build-deps/pcre2 in the checkout, which git
# ignores). The source ends up in FOLDER/source, with the version fetched in .debian-version; a
# second run for the same version of libpcre2-dev does nothing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dest=${1:-$top/build-deps/pcre2}

# A binary rebuild (+bN) has the source version without the suffix.
version=$(dpkg-query -W -f='${Version}' libpcre2-dev)
version=${version%+b[0-9]*}
if [ "$(cat "$dest/source/.wanted-version" 2>/dev/null)" = "$version" ]; then
  exit 0
fi

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir=$(mktemp -d)
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# The machine's entries for its own suites (bookworm, bookworm-updates, bookworm-security, ...),
# one-line and deb822 alike, turned into deb-src entries.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  awk -v c="$codename" '$1 == "deb" && $0 ~ (" " c "([- ]|$)") { $1 = "deb-src"; print }' "$f"
done >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  # Stanzas are separated by blank lines; keep those whose Suites name the machine's release.
  awk -v c="$codename" -v RS= -v ORS='\n\n' '
    $0 ~ ("\nSuites:[^\n]*[ ]" c "([- \n]|$)") || $0 ~ ("(^|\n)Suites: " c "([- \n]|$)") {
      sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
    }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if ! grep -qs . "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*; then
  echo "No apt entries for $codename found to take PCRE2's source from" >&2
  exit 1
fi

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${apt_options[@]}" -qq update
mkdir -p "$apt_dir/work"
fetch() {
  (cd "$apt_dir/work" && apt-get "${apt_options[@]}" -qq source "pcre2=$1" >/dev/null 2>"$apt_dir/error")
}
wanted=$version
echo "Fetching PCRE2 $version's Debian source into $dest"
if ! fetch "$version"; then
  # Some mirrors serve a suite's index but not its source files (the security suite's, at times).
  # Then the newest Debian revision of the same upstream release that can be had, said loudly.
  cat "$apt_dir/error" >&2
  fetched=""
  for other in $(apt-cache "${apt_options[@]}" showsrc pcre2 | sed -n 's/^Version: //p' |
    grep -F "${version%%-*}-" | sort -r -V); do
    [ "$other" != "$version" ] && fetch "$other" && fetched=$other && break
  done
  [ -n "$fetched" ] || exit 1
  echo "WARNING: PCRE2's source $version could not be fetched; using $fetched, the same upstream" \
    "release with fewer of Debian's patches" >&2
  version=$fetched
fi
unpacked=$(find "$apt_dir/work" -mindepth 1 -maxdepth 1 -type d -name 'pcre2-*')
[ -f "$unpacked/CMakeLists.txt" ] || {
  echo "apt-get source pcre2=$version unpacked no source" >&2
  exit 1
}
echo "$wanted" >"$unpacked/.wanted-version"
echo "$version" >"$unpacked/.debian-version"
mkdir -p "$dest"
rm -rf "$dest/source"
mv "$unpacked" "$dest/source"
