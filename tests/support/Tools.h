#pragma once
// Running programs from tests, and the programs a test needs on the machine.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace kordavo::test {

struct ToolRun {
    // -1 when the program did not start, crashed or did not finish.
    int exitCode = -1;
    QByteArray out;
    QString err; // also why the program could not be started
    QString outText() const { return QString::fromUtf8(out); }
};

struct ToolOptions {
    QString workingFolder; // empty: the test's current folder
    // Changes the program's environment (a copy of the test's own).
    std::function<void(QProcessEnvironment &)> environment;
    int timeoutMs = 60000;
};

// Runs a program with an argument list (never through a shell) and waits
// for it. A program that does not finish in time is killed and fails the
// test.
ToolRun runTool(const QString &program, const QStringList &args, const ToolOptions &options = {});

// A program of the project as the build stages it (kordavo-cli, ...).
QString stagedProgram(const QString &name);

// scripts/display.sh of the source tree: runs a command on a display of
// its own (Xvfb with openbox), as every script and test that needs one does.
QString displayScript();

// The programs in names that are not on PATH, joined by ", ".
QString missingTools(const QStringList &names);

// True where a missing tool must fail a test instead of skipping it: CI
// sets KORDAVO_REQUIRE_TOOLS=1, so an image that lost a tool goes red.
bool toolsRequired();

} // namespace kordavo::test

// Ends the test when the machine lacks what it needs (`available` is false):
// skipped on a developer's machine, failed where KORDAVO_REQUIRE_TOOLS=1.
// `what` names what is missing. Use it in the test body or in SetUp.
#define KORDAVO_REQUIRE(available, what)                                                                               \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            const std::string kordavoMissing_ = std::string(what);                                                     \
            if (::kordavo::test::toolsRequired())                                                                      \
                GTEST_FAIL() << "missing: " << kordavoMissing_ << " (required because KORDAVO_REQUIRE_TOOLS=1)";       \
            else                                                                                                       \
                GTEST_SKIP() << "missing: " << kordavoMissing_;                                                        \
        }                                                                                                              \
    } while (false)

// The same for programs that must be on PATH:
//   KORDAVO_REQUIRE_TOOLS("qpdf", "pdftotext");
#define KORDAVO_REQUIRE_TOOLS(...)                                                                                     \
    do {                                                                                                               \
        const QString kordavoTools_ = ::kordavo::test::missingTools({__VA_ARGS__});                                    \
        KORDAVO_REQUIRE(kordavoTools_.isEmpty(), kordavoTools_.toStdString());                                         \
    } while (false)
