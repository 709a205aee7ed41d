#!/usr/bin/env python3
"""Fails when a C++ file does not follow the project's .clang-format.

Usage: check_format.py SOURCE_DIR   (exit 1 and the files that differ; 77
when clang-format-14 is missing and KORDAVO_REQUIRE_TOOLS is not set).
One clang-format version, because versions lay out the same code apart.
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path

TOOL = "clang-format-14"
SKIPPED = ("build", "node_modules", ".git")


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    tool = shutil.which(TOOL)
    if tool is None:
        print(f"{TOOL} is not installed")
        return 1 if os.environ.get("KORDAVO_REQUIRE_TOOLS") == "1" else 77
    files = sorted(p for pattern in ("*.cpp", "*.h") for p in root.rglob(pattern)
                   if not p.relative_to(root).as_posix().startswith(SKIPPED))
    differing = []
    for path in files:
        result = subprocess.run([tool, "--style=file", str(path)], capture_output=True)
        if result.returncode != 0 or result.stdout != path.read_bytes():
            differing.append(path.relative_to(root).as_posix())
    for rel in differing:
        print(f"{rel}: not laid out as .clang-format says (clang-format-14 -i {rel})")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
