#!/usr/bin/env bash
# Runs the exports' walkthrough (all five exports in one program run) under
# Xvfb with openbox and leaves the pictures, the documents, grabs of the
# windows and the documents' pages rendered by pdftoppm in OUTDIR:
#   scripts/walkthrough-export.sh OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-walkthrough-export}")"
mkdir -p "$out"
bin="$here/build/tests/main/cli/test_cli_export_window"
cd "$(dirname "$bin")"
KORDAVO_WALKTHROUGH_OUT="$out" KORDAVO_STAGE_DIR="$here/build/stage" \
KORDAVO_TEST_BIN="$(dirname "$bin")" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox >/dev/null 2>&1 &
    sleep 1
    "$0" --gtest_filter=ExportWindows.WalkthroughOfAllExports
    kill %1 2>/dev/null || true
  ' "$bin"
for pdf in "$out"/*.pdf; do
  pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}-seite"
done
echo "pictures and pages in $out"
