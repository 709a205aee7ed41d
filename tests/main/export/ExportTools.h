#pragma once
// Real clients judge the exports: qpdf and poppler the documents, djpeg and
// ImageMagick the pictures. The tools run through the shared runTool().
#include "support/Tools.h"

#define KORDAVO_REQUIRE_TOOL(program) KORDAVO_REQUIRE_TOOLS(program)
