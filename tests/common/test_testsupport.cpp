// The shared test support that other tests lean on: running programs, the
// skip-or-fail decision for missing tools, and the seam guards.
#include "common/Clock.h"
#include "common/OpenWithShell.h"
#include "support/Seams.h"
#include "support/TestEnv.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

TEST(RunTool, GivesExitCodeOutputAndErrors)
{
    // sh -c runs a script that writes to both streams and exits with 3. out is compared as raw
    // bytes, err as text.
    const ToolRun r =
        runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo aus; echo fehl >&2; exit 3")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, QByteArray("aus\n"));
    EXPECT_EQ(r.err, QStringLiteral("fehl\n"));
}

TEST(RunTool, RunsInTheFolderAndEnvironmentItIsGiven)
{
    TestEnv env;
    ToolOptions options;
    // The working folder and an environment callback are checked together: the callback edits the
    // process environment before the start, and the script prints the folder with pwd and the
    // variable with echo.
    options.workingFolder = env.root();
    options.environment = [](QProcessEnvironment &e) {
        e.insert(QStringLiteral("KORDAVO_PROBE"), QStringLiteral("da"));
    };
    const ToolRun r =
        runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("pwd; echo $KORDAVO_PROBE")}, options);
    EXPECT_EQ(r.exitCode, 0);
    // outText gives the standard output as text: first the folder, then the variable.
    EXPECT_EQ(r.outText(), env.root() + QStringLiteral("\nda\n"));
}

TEST(RunTool, AProgramThatIsMissingGivesMinusOneAndSaysWhy)
{
    // A program that cannot be started reports exit code -1 and a non-empty error text.
    const ToolRun r = runTool(QStringLiteral("kordavo-kein-solches-programm"), {});
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST(RequiredTools, MissingOnesAreNamedAndTheVariableDecides)
{
    // missingTools names only the programs it cannot find, and gives an empty string when none are
    // missing.
    EXPECT_EQ(missingTools({QStringLiteral("sh"), QStringLiteral("kordavo-kein-solches-programm")}),
              QStringLiteral("kordavo-kein-solches-programm"));
    EXPECT_EQ(missingTools({QStringLiteral("sh")}), QString());

    // The variable's old value is saved and put back at the end. "0" and an unset variable both
    // mean that tools are not required.
    const QByteArray before = qgetenv("KORDAVO_REQUIRE_TOOLS");
    qputenv("KORDAVO_REQUIRE_TOOLS", "1");
    EXPECT_TRUE(toolsRequired());
    qputenv("KORDAVO_REQUIRE_TOOLS", "0");
    EXPECT_FALSE(toolsRequired());
    qunsetenv("KORDAVO_REQUIRE_TOOLS");
    EXPECT_FALSE(toolsRequired());
    if (!before.isNull())
        qputenv("KORDAVO_REQUIRE_TOOLS", before);
}

TEST(Guards, TheClockIsFixedWhileTheGuardLives)
{
    {
        // FixedClock pins Clock::now to the given date at 09:00, and set moves it. Once the guard
        // is destroyed, today no longer returns the set date.
        FixedClock clock(2024, 12, 17);
        EXPECT_EQ(Clock::now(), QDateTime(QDate(2024, 12, 17), QTime(9, 0)));
        clock.set(QDateTime(QDate(2025, 3, 9), QTime(7, 30)));
        EXPECT_EQ(Clock::today(), QDate(2025, 3, 9));
    }
    EXPECT_NE(Clock::today(), QDate(2025, 3, 9));
}

TEST(Guards, TheShellRecorderAnswersAsToldAndLeavesNoHandlerBehind)
{
    {
        // With no answer set, the recorder reports success. answerWith then makes only program
        // starts succeed, so the later OpenDocument fails. All three calls are recorded in order.
        ShellRecorder shell;
        EXPECT_TRUE(OpenDocument(QStringLiteral("/tmp/seite.html")));
        shell.answerWith([](const ShellRequest &r) { return r.isProgram; });
        EXPECT_TRUE(StartProgram(QStringLiteral("firefox"), {QStringLiteral("/tmp/seite.html")}));
        EXPECT_FALSE(OpenDocument(QStringLiteral("/tmp/seite.html")));
        ASSERT_EQ(shell.requests().size(), 3);
        EXPECT_EQ(shell.requests()[1].file, QStringLiteral("firefox"));
        EXPECT_EQ(shell.requests()[1].arguments, QStringList{QStringLiteral("/tmp/seite.html")});
    }
    // A second recorder sees only its own requests.
    ShellRecorder next;
    EXPECT_TRUE(OpenDocument(QStringLiteral("/tmp/andere.html")));
    EXPECT_EQ(next.requests().size(), 1);
}
