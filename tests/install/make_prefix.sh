#!/usr/bin/env bash
# Fixture: a fresh install of the build into $KORDAVO_PREFIX.
set -euo pipefail
rm -rf -- "$KORDAVO_PREFIX"
cmake --install "$KORDAVO_BUILD_DIR" --prefix "$KORDAVO_PREFIX" >"$KORDAVO_PREFIX.log"
echo "installed into $KORDAVO_PREFIX"
