#!/usr/bin/env bash
# Fails when anything in the user's own cache folder of the app was written after STAMP (a file
# touched before the tests ran): every test runs on a cache folder of its own, never the user's.
set -euo pipefail
stamp="$1"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/ar-companion"
[ -d "$cache" ] || exit 0
written=$(find "$cache" -newer "$stamp" -print)
if [ -n "$written" ]; then
  echo "The tests wrote into the user's cache folder $cache:" >&2
  echo "$written" >&2
  exit 1
fi
