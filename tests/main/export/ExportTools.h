#pragma once
// Real clients judge the exports: qpdf and poppler the documents, djpeg and
// ImageMagick the pictures.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kordavo::test {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs a program with an argument list and waits for it (60 s at most).
ToolRun runTool(const QString &program, const QStringList &args);

// Whether the program can be found. When it cannot, the test is skipped on
// a developer's machine, but fails when KORDAVO_REQUIRE_TOOLS=1 is set, as
// in CI.
bool toolMissing(const char *program);

} // namespace kordavo::test

#define KORDAVO_REQUIRE_TOOL(program)                                                      \
    do {                                                                                   \
        if (::kordavo::test::toolMissing(program)) {                                       \
            if (qEnvironmentVariable("KORDAVO_REQUIRE_TOOLS") == QLatin1String("1"))       \
                FAIL() << program << " is required (KORDAVO_REQUIRE_TOOLS=1)";             \
            GTEST_SKIP() << program << " is not installed";                                \
        }                                                                                  \
    } while (false)
