#!/usr/bin/env bash
# Packs a directory of fuzz inputs into a compressed archive:
#
#   scripts/pack_corpus.sh DIR ARCHIVE.tar.xz
#
# The archive holds the regular files of DIR, flat, in byte order of their
# names, each with mode 0644, owner and group 0 and time 0, compressed
# single-threaded: the same set of inputs always packs to the same bytes, so
# an archive changes in git only when its inputs do. The replay tests unpack
# it into the build tree (tests/fuzz/CMakeLists.txt).
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ]; then
  echo "usage: scripts/pack_corpus.sh DIR ARCHIVE.tar.xz" >&2
  exit 2
fi
dir=$1
archive=$2
tmp=$(mktemp "$archive.XXXXXX")
trap 'rm -f "$tmp"' EXIT
find "$dir" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort |
  tar -C "$dir" --format=ustar --owner=0 --group=0 --numeric-owner --mtime=@0 --mode=0644 \
    --no-recursion --verbatim-files-from -T - -cf - |
  xz -9 -T1 -c >"$tmp"
chmod 0644 "$tmp"
mv "$tmp" "$archive"
trap - EXIT
echo "$archive: $(find "$dir" -maxdepth 1 -type f | wc -l) inputs, $(stat -c %s "$archive") bytes"
