#!/usr/bin/env bash
# Which folders each folder's sources include (the project's own headers only),
# with the number of includes: "count from -> to". Usage: tools/include-graph.sh [--rooms]
# --rooms folds subfolders into their room (datasources/pages -> datasources).
set -euo pipefail
cd "$(dirname "$0")/.."
rooms='s#^(app|comm|datasources|platform|scripts|wizard|ui)/[a-z]+#\1#'
[ "${1:-}" = "--rooms" ] || rooms='s#^$##'
for dir in platform comm ui scripts models stepframe datasources scriptwizard wizard app; do
  [ -d "$dir" ] || continue
  find "$dir/" \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 grep -oE '^#include "[a-z_]+/[^"]+"' |
    sed -E 's#^(.*)/[^/]+:\#include "(.*)/[^/]+"$#\1 \2#'
done | sed -E "s#^([^ ]+) ([^ ]+)#\1\n\2#" | sed -E "$rooms" | paste - - |
  awk '$1 != $2 { print $1 " -> " $2 }' | sort | uniq -c
