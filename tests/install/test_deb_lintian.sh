#!/usr/bin/env bash
# lintian finds no error in the package, and no warning but the one that
# only concerns packages uploaded to Debian itself.
. "$(dirname "$0")/lib.sh"
command -v lintian >/dev/null || fail "lintian missing"
deb=$KORDAVO_DEB_DIR/kordavo_7.7-1_amd64.deb
# initial-upload-closes-no-bugs: a first upload to Debian closes its ITP bug;
# this package is not uploaded there.
out=$(lintian --allow-root --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1) || true
printf '%s\n' "$out"
if grep -E '^[EW]: ' <<<"$out"; then fail "lintian reports errors or warnings"; fi
note "ok"
