// Raised rights: the marker switch, the start check of the raised instance,
// and the start through pkexec with its exit codes and messages.

#include "ElevationSupport.h"
#include "common/MachPause.h"
#include "uninstall/RunElevatedSupport.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Shared by every case below; the MarkerSwitch test asserts it is exactly 32 hexadecimal digits,
// so the cases can build valid switches and near misses from it.
const QString kId = ElevationMarkerId();
// The parameter that the operation should receive in most cases, both after the raised start and
// on the direct path.
const QString kInstall = QStringLiteral("/install_update");

// Restores the registered operation and the forced answers after a test.
struct SeamGuard {
    // Runs on every exit from a test body, including an early return after a failed ASSERT. This
    // keeps a forced elevated answer or a registered lambda from leaking into later tests, such as
    // IsElevated, which expects the real geteuid answer.
    ~SeamGuard()
    {
        SetOnElevateProc(nullptr);
        SetElevatedForTests(std::nullopt);
    }
};

// Only '/' or '-' followed by exactly the identifier, in either letter case, counts. A bare
// identifier, a backslash, a doubled slash, one digit more or less, another switch and the empty
// string are all refused.
TEST(MarkerSwitch, FixedIdentifierWithSlashOrDashInAnyCase)
{
    // ASSERT rather than EXPECT, because the loop and the left(31) case below only mean something
    // for a 32-digit identifier.
    ASSERT_EQ(kId.size(), 32);
    for (const QChar c : kId)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEFabcdef").contains(c)) << c.toLatin1();
    // Each pair is an argument and whether it is a marker. For example, '/' + kId + '0' has 34
    // characters and is refused, so the match is exact and not a prefix match.
    const QList<std::pair<QString, bool>> cases = {
        {u'/' + kId, true},
        {u'-' + kId, true},
        {u'/' + kId.toLower(), true},
        {u'-' + kId.toLower(), true},
        {kId, false},
        {u'\\' + kId, false},
        {QStringLiteral("//") + kId, false},
        {u'/' + kId + u'0', false},
        {u'/' + kId.left(31), false},
        {QStringLiteral("/install_update"), false},
        {QString(), false},
    };
    for (const auto &[argument, expected] : cases)
        EXPECT_EQ(IsMarkerSwitch(argument), expected) << argument.toStdString();
}

TEST(JoinParameters, QuotesArgumentsWithBlanksAndTrims)
{
    // A single argument without blanks comes back unchanged, with no quotes added.
    EXPECT_EQ(JoinParameters({kInstall}), kInstall);
    // An empty list gives an empty string, not a lone separator.
    EXPECT_EQ(JoinParameters({}), QString());
    // Only the argument that contains a blank is wrapped in double quotes, and a single space
    // separates the arguments.
    EXPECT_EQ(JoinParameters({QStringLiteral("a b"), QStringLiteral("c")}), QStringLiteral("\"a b\" c"));
    // Empty arguments are dropped without leaving a separator, so the result does not start with a
    // space.
    EXPECT_EQ(JoinParameters({QString(), kInstall}), kInstall);
    EXPECT_EQ(JoinParameters({kInstall, QString()}), kInstall);
}

TEST(IsElevated, IsTheEffectiveUserRoot)
{
    // No forced answer is set here, because every other test's guard has cleared it, so the real
    // effective user id decides.
    EXPECT_EQ(IsElevated(), ::geteuid() == 0);
}

// std::nullopt means that HandleElevatedStart lets the normal start continue. A value is the code
// that the raised instance must end with. The handed list records how often the operation ran and
// with what.
TEST(HandleElevatedStart, ExitCodesOfTheRaisedInstance)
{
    // elevated is the answer forced through SetElevatedForTests, and registered says whether an
    // operation is set at all.
    struct Case {
        const char *name;
        QStringList arguments;
        bool elevated;
        bool registered;
        std::function<int()> operation;
        std::optional<int> expected;
        QString expectedParameters; // what the operation was handed
    };
    const QString marker = u'/' + kId;
    // Without the marker, the operation is not called even though it is registered. The marker is
    // found whether it comes after the program folder or first. Only the arguments after it are
    // joined and handed on. kStillActive is turned into kExitFailed, ElevationAborted into
    // kExitCancelled, and any other exception into kExitFailed.
    const QList<Case> cases = {
        {"no marker: the start goes on",
         {QStringLiteral("/opt/x"), kInstall},
         true,
         true,
         [] { return 9; },
         std::nullopt,
         {}},
        {"marker without raised rights",
         {QStringLiteral("/opt/x"), marker, kInstall},
         false,
         true,
         [] { return 0; },
         kExitAccessDenied,
         {}},
        {"raised, nothing registered",
         {QStringLiteral("/opt/x"), marker, kInstall},
         true,
         false,
         {},
         kExitNoElevateProc,
         {}},
        {"raised: the operation's code",
         {QStringLiteral("/opt/x"), marker, kInstall},
         true,
         true,
         [] { return 0; },
         0,
         kInstall},
        {"dash marker in lower case",
         {QStringLiteral("/opt/x"), u'-' + kId.toLower(), kInstall},
         true,
         true,
         [] { return 42; },
         42,
         kInstall},
        {"marker first, no folder", {marker, kInstall}, true, true, [] { return 0; }, 0, kInstall},
        {"still-running code never ends up final",
         {marker, kInstall},
         true,
         true,
         [] { return kStillActive; },
         kExitFailed,
         kInstall},
        {"an abort",
         {marker, kInstall},
         true,
         true,
         []() -> int { throw ElevationAborted(); },
         kExitCancelled,
         kInstall},
        {"any other failure",
         {marker, kInstall},
         true,
         true,
         []() -> int { throw std::runtime_error("x"); },
         kExitFailed,
         kInstall},
        {"parameters with blanks",
         {marker, QStringLiteral("a b"), QStringLiteral("c")},
         true,
         true,
         [] { return 0; },
         0,
         QStringLiteral("\"a b\" c")},
    };
    // Declared before the loop so that the state left by the last case is cleared, even when a
    // case fails.
    SeamGuard guard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case. The registration below captures it by reference and is
        // replaced or cleared at the start of the next iteration, before anything can call it.
        QStringList handed;
        SetElevatedForTests(c.elevated);
        if (c.registered)
            SetOnElevateProc([&handed, op = c.operation](const QString &parameters) {
                handed.append(parameters);
                return op();
            });
        else
            SetOnElevateProc(nullptr);
        EXPECT_EQ(HandleElevatedStart(c.arguments), c.expected);
        // Exactly one call with the joined parameters happens only when a code is expected, the
        // rights are raised and an operation is registered. In every other row, including the one
        // without a marker, the operation must not have run.
        if (c.expected && c.elevated && c.registered)
            EXPECT_EQ(handed, QStringList{c.expectedParameters});
        else
            EXPECT_TRUE(handed.isEmpty());
    }
}

// The command line is the absolute program path, then the folder list, then the marker switch,
// then the parameters. The third argument is the wait callback, which may be empty.
TEST(RunElevated, StartsItselfThroughPkexecWithAnArgumentList)
{
    SeamGuard guard;
    SetOnElevateProc([](const QString &) { return 0; });
    // Records the argument list it was started with and answers with its default behaviour, which
    // the exit-code check below expects to be success.
    FakePkexec pkexec;
    // Blanks, quotes and shell syntax stay one argument, taken literally.
    QTemporaryDir work;
    // Blanks, quotes and a command substitution in one folder name. If a shell interpreted the
    // line, the name would split or the embedded touch would create its file.
    const QString folder = work.path() + QStringLiteral("/Kordavo Ordner/$(touch gehackt); 'x' \"y\"");
    const ElevatedRun run = RunElevated({kInstall}, {folder}, {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.message.isEmpty()) << run.message.toStdString();
    EXPECT_EQ(pkexec.recordedArguments(),
              (QStringList{QCoreApplication::applicationFilePath(), folder, u'/' + kId, kInstall}));
    // The program is named by an absolute path, so pkexec does not need to look it up itself.
    EXPECT_TRUE(QDir::isAbsolutePath(pkexec.recordedArguments().value(0)));
    // Checked in both the working folder and the home folder, the two likely places where a stray
    // touch would leave its file.
    EXPECT_FALSE(QFile::exists(QStringLiteral("gehackt")));
    EXPECT_FALSE(QFile::exists(QDir::homePath() + QStringLiteral("/gehackt")));
}

struct ExitCase {
    const char *name;
    FakePkexec::Behaviour behaviour;
    int expectedCode;
    QString expectedMessage;
};

// Exit 126 means the prompt was dismissed. Exit 127 is told apart by pkexec's message. For the
// other codes, the raised instance's own report is preferred over a fixed text. Trailing newlines
// are trimmed, and pkexec's text is appended after a blank line.
TEST(RunElevated, MapsTheExitStatusToCodesAndGermanMessages)
{
    const QByteArray report = "Der Ordner \"/opt/kordavo\" wurde nicht vollständig gelöscht. Übrig geblieben:\n"
                              "/opt/kordavo/mnt (eingehängtes Dateisystem, nicht angetastet)\n";
    // Behaviour fields, as used here: the exit status, the text the raised instance writes,
    // pkexec's own message, and a duration that is zero except in the waiting test.
    const QList<ExitCase> cases = {
        {"success", {0, {}, {}, 0}, 0, {}},
        {"prompt dismissed",
         {126, {}, "Error executing command as another user: Request dismissed\n", 0},
         kExitCancelled,
         QStringLiteral("Die Anfrage nach Administratorrechten wurde abgebrochen. Es wurde nichts gelöscht.")},
        {"not authorised",
         {127, {}, "Error executing command as another user: Not authorized\n\nThis incident has been reported.\n", 0},
         kExitNoElevateProc,
         QStringLiteral("Administratorrechte wurden nicht erteilt: Dieser Benutzer ist nicht berechtigt, Abrako mit "
                        "Administratorrechten zu starten. Es wurde nichts gelöscht.\n\nMeldung von pkexec: Error "
                        "executing command as another user: Not authorized\n\nThis incident has been reported.")},
        {"no agent",
         {127, {}, "Error executing command as another user: No authentication agent found.\n", 0},
         kExitNoElevateProc,
         QStringLiteral("Administratorrechte konnten nicht angefordert werden: Es läuft kein "
                        "Authentifizierungsprogramm, das nach dem Passwort fragen könnte. Es wurde nichts gelöscht."
                        "\n\nMeldung von pkexec: Error executing command as another user: No authentication agent "
                        "found.")},
        {"127 without a known reason",
         {127, {}, {}, 0},
         kExitNoElevateProc,
         QStringLiteral("Administratorrechte wurden nicht erteilt (keine Berechtigung oder kein "
                        "Authentifizierungsprogramm). Es wurde nichts gelöscht.")},
        {"the raised instance's report", {31, report, {}, 0}, kExitFailed, QString::fromUtf8(report).trimmed()},
        {"failure without a report",
         {31, {}, {}, 0},
         kExitFailed,
         QStringLiteral("Das Löschen mit Administratorrechten ist fehlgeschlagen.")},
        {"raised instance without rights",
         {5, {}, {}, 0},
         kExitAccessDenied,
         QStringLiteral("Zugriff verweigert: Abrako lief ohne Administratorrechte. Es wurde nichts gelöscht.")},
        {"an abort, cut to 8 bits",
         {kExitCancelled & 0xFF, {}, {}, 0},
         kExitCancelled,
         QStringLiteral("Die Anfrage nach Administratorrechten wurde abgebrochen. Es wurde nichts gelöscht.")},
        {"any other code",
         {42, {}, "etwas\n", 0},
         42,
         QStringLiteral("Abrako mit Administratorrechten endete mit dem Fehlercode 42.\n\nMeldung von pkexec: etwas")},
    };
    SeamGuard guard;
    SetOnElevateProc([](const QString &) { return 0; });
    for (const ExitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, so each run sees only that row's behaviour.
        FakePkexec pkexec(c.behaviour);
        const ElevatedRun run = RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {});
        EXPECT_TRUE(pkexec.ran());
        EXPECT_EQ(run.exitCode, c.expectedCode);
        // Compared as std::string so that a failure prints the message text readably.
        EXPECT_EQ(run.message.toStdString(), c.expectedMessage.toStdString());
    }
}

TEST(RunElevated, WaitsWhileEventsGoOn)
{
    SeamGuard guard;
    SetOnElevateProc([](const QString &) { return 0; });
    // A run that lasts long enough for several 20 ms waits; 0.4 against 20 ms allows about twenty
    // waits, and the check asks for only more than three.
    FakePkexec pkexec({0, {}, {}, 0.4});
    int waits = 0;
    bool timerFired = false;
    // Nothing else processes events in this test, so the timer can only fire if events are handled
    // while RunElevated waits.
    QTimer::singleShot(100, [&timerFired] { timerFired = true; });
    TMachPause pause;
    // The callback is invoked repeatedly until pkexec ends. Each call counts itself and pauses for
    // 20 ms.
    const ElevatedRun run = RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, [&] {
        ++waits;
        pause.Pause(20);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GT(waits, 3);
    EXPECT_TRUE(timerFired);
}

TEST(RunElevated, MissingPkexecIsReportedAndNothingRuns)
{
    SeamGuard guard;
    SetOnElevateProc([](const QString &) { return 0; });
    FakePkexec placeholder;
    QTemporaryDir emptyPath;
    // PATH is restored straight after the call, before any check, so later tests look up programs
    // normally again.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const ElevatedRun run = RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {});
    qputenv("PATH", oldPath);
    EXPECT_EQ(run.exitCode, kExitNotFound);
    EXPECT_EQ(run.message, QStringLiteral("Das Programm \"pkexec\" wurde nicht gefunden; ohne pkexec kann Abrako keine "
                                          "Administratorrechte anfordern. Es wurde nichts gelöscht."));
    // The fake's file exists, but it must never have been started once the lookup fails.
    EXPECT_FALSE(placeholder.ran());
}

// The real run takes pkexec from the system folders before anything on PATH.
TEST(RunElevated, PrefersThePkexecOfTheSystemFolders)
{
    // The default order, checked before it is overridden for this test.
    EXPECT_EQ(DefaultPkexecFolders(), (QStringList{QStringLiteral("/usr/bin"), QStringLiteral("/bin")}));
    SeamGuard guard;
    SetOnElevateProc([](const QString &) { return 0; });
    // This fake would answer 126 (cancelled). A result of 0 therefore shows that it was not the
    // one used.
    FakePkexec onPath({126, {}, {}, 0});
    QTemporaryDir system;
    // The fake in the preferred folder writes the record file when it runs, which proves it ran.
    writeFakePkexec(system.path(), {0, {}, {}, 0}, system.path() + QStringLiteral("/record"));
    SetPreferredPkexecFolders({system.path()});
    const ElevatedRun run = RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(QFile::exists(system.path() + QStringLiteral("/record")));
    EXPECT_FALSE(onPath.ran());
}

// When the rights are already raised, no pkexec is started. The operation runs in-process with the
// joined parameters, and its codes are mapped as in HandleElevatedStart.
TEST(RunElevated, WithRaisedRightsRunsTheOperationDirectly)
{
    SeamGuard guard;
    FakePkexec pkexec;
    SetElevatedForTests(true);
    QStringList handed;
    SetOnElevateProc([&handed](const QString &parameters) {
        handed.append(parameters);
        return 0;
    });
    EXPECT_EQ(RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {}).exitCode, 0);
    EXPECT_EQ(handed, QStringList{kInstall});
    EXPECT_FALSE(pkexec.ran());

    // A failing code without any report text gets the fixed failure message.
    SetOnElevateProc([](const QString &) { return kExitFailed; });
    const ElevatedRun failed = RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {});
    EXPECT_EQ(failed.exitCode, kExitFailed);
    EXPECT_EQ(failed.message, QStringLiteral("Das Löschen mit Administratorrechten ist fehlgeschlagen."));

    // kStillActive is again never passed on as the final code.
    SetOnElevateProc([](const QString &) { return kStillActive; });
    EXPECT_EQ(RunElevated({kInstall}, {QStringLiteral("/opt/kordavo")}, {}).exitCode, kExitFailed);
}

} // namespace
