#!/usr/bin/env bash
# Fixture: the Debian package, built with CPack as `cpack -G DEB` in the
# build folder would, into $KORDAVO_DEB_DIR.
set -euo pipefail
rm -rf -- "$KORDAVO_DEB_DIR"
mkdir -p "$KORDAVO_DEB_DIR"
(cd "$KORDAVO_BUILD_DIR" && cpack -G DEB -B "$KORDAVO_DEB_DIR") >"$KORDAVO_DEB_DIR/cpack.log" 2>&1 ||
    { cat "$KORDAVO_DEB_DIR/cpack.log"; exit 1; }
ls "$KORDAVO_DEB_DIR"/*.deb
