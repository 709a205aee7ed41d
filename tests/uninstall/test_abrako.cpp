// The program Abrako: the raised instance's work, the start with and without
// a folder, the window, and the staged program itself.

#include "Abrako.h"
#include "ElevationSupport.h"
#include "MachPause.h"
#include "ScriptedDialogs.h"
#include "Seams.h"
#include "TAbrakoForm.h"
#include "TestEnv.h"
#include "Tools.h"
#include "TreeSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

const QString kLabel1 = QStringLiteral("Dieses Programm hilft bei der Deinstallation, damit  keine leeren Ordner bzw. "
                                       "nicht der Ordnrer mit der Setup.exe übrig bleibt.");
const QString kInstall = QStringLiteral("/install_update");

class Abrako : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        makeFile(folder() + QStringLiteral("/kordavo"), "ELF");
        makeFile(folder() + QStringLiteral("/scripts/Chart.min.js"), "js");
    }
    void TearDown() override
    {
        SetOnElevateProc(nullptr);
        SetElevatedForTests(std::nullopt);
    }

    QString folder() const { return m_root + QStringLiteral("/lib/kordavo"); }

    QTemporaryDir m_dir;
    QString m_root;
    ShortPauses m_pauses;
};

TEST_F(Abrako, RaisedWorkDeletesTheFirstArgumentForInstallUpdateOnly)
{
    QStringList reports;
    const auto report = [&reports](const QString &text) { reports.append(text); };
    const QString marker = u'/' + ElevationMarkerId();

    EXPECT_EQ(MakeOnElevateProc({folder(), marker, QStringLiteral("/anders")}, report)(QStringLiteral("/anders")), 0);
    EXPECT_TRUE(existsNoFollow(folder()));

    EXPECT_EQ(MakeOnElevateProc({QStringLiteral("/etc"), marker, kInstall}, report)(kInstall), kExitFailed);
    EXPECT_EQ(reports, QStringList{QStringLiteral("\"/etc\" ist ein Systemordner und wird nicht gelöscht.")});

    reports.clear();
    EXPECT_EQ(MakeOnElevateProc({marker, kInstall}, report)(kInstall), kExitFailed);
    EXPECT_EQ(reports, QStringList{QStringLiteral("Es wurde kein Ordner zum Löschen angegeben.")});

    reports.clear();
    EXPECT_EQ(MakeOnElevateProc({folder() + u'/', marker, kInstall}, report)(kInstall), 0);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(existsNoFollow(folder()));
    EXPECT_TRUE(existsNoFollow(m_root + QStringLiteral("/lib")));
}

TEST_F(Abrako, WithoutAFolderNothingHappens)
{
    FakePkexec pkexec;
    bool busy = false;
    TMachPause pause;
    const FangAnResult r = FangAn({}, pause, [&busy](bool b) { busy = b; });
    EXPECT_FALSE(r.endProgram);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_FALSE(pkexec.ran());
    EXPECT_TRUE(NeedsWindow({}));
}

TEST_F(Abrako, ARefusedFolderIsReportedBeforeAnyPasswordIsAsked)
{
    FakePkexec pkexec;
    TMachPause pause;
    const FangAnResult r = FangAn({QStringLiteral("/usr/..")}, pause, {});
    EXPECT_FALSE(r.endProgram);
    EXPECT_EQ(r.message, QStringLiteral("\"/usr/..\" ist das Wurzelverzeichnis des Systems und wird nicht gelöscht."));
    EXPECT_FALSE(pkexec.ran());
}

TEST_F(Abrako, WithoutRightsTheRaisedInstanceIsAskedAndWaitedFor)
{
    FakePkexec pkexec({0, {}, {}, 0.2});
    SetOnElevateProc(MakeOnElevateProc({folder()}, {}));
    QList<bool> busy;
    TMachPause pause;
    const FangAnResult r = FangAn({folder()}, pause, [&busy](bool b) { busy.append(b); });
    EXPECT_FALSE(r.endProgram);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(pkexec.recordedArguments(), (QStringList{QCoreApplication::applicationFilePath(), folder(),
                                                       u'/' + ElevationMarkerId(), kInstall}));
    // The stand-in deleted nothing; the folder is the raised instance's work.
    EXPECT_TRUE(existsNoFollow(folder()));
    EXPECT_TRUE(NeedsWindow({folder()}));
}

TEST_F(Abrako, WithRaisedRightsTheFolderGoesAndTheProgramEnds)
{
    FakePkexec pkexec;
    SetElevatedForTests(true);
    SetOnElevateProc(MakeOnElevateProc({folder()}, {}));
    EXPECT_FALSE(NeedsWindow({folder()}));
    EXPECT_TRUE(NeedsWindow({}));
    TMachPause pause;
    const FangAnResult r = FangAn({folder()}, pause, {});
    EXPECT_TRUE(r.endProgram);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(existsNoFollow(folder()));
    EXPECT_FALSE(pkexec.ran());
}

TEST_F(Abrako, WindowShowsItsTextAndFitsIt)
{
    ScriptedDialogs dialogs;
    TAbrakoForm form({});
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Abrako"));
    // 634 x 127 outside, frame included, as for the table window.
    EXPECT_EQ(form.size(), QSize(634 - 16, 127 - 39));
    ASSERT_NE(form.Label1(), nullptr);
    EXPECT_EQ(form.Label1()->objectName(), QStringLiteral("Label1"));
    EXPECT_EQ(form.Label1()->text(), kLabel1);
    EXPECT_EQ(form.MachPause1->Interval(), 1000);
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    // The caption fits its label in the font the label really uses.
    QLabel *label = form.Label1();
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, label->contentsRect().width(), 10000),
                                           Qt::TextWordWrap | int(label->alignment()), label->text());
    EXPECT_LE(needed.width(), label->contentsRect().width());
    EXPECT_LE(needed.height(), label->contentsRect().height());
    EXPECT_TRUE(form.rect().contains(label->geometry()));

    form.FangAn();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Abrako, WindowShowsTheBusyCursorWhileWaitingAndReportsAFailure)
{
    ScriptedDialogs dialogs;
    FakePkexec pkexec({127, {}, "Error executing command as another user: No authentication agent found.\n", 0.3});
    SetOnElevateProc(MakeOnElevateProc({folder()}, {}));
    TAbrakoForm form({folder()});
    form.show();
    // Events go on while the raised instance runs; they see the busy cursor.
    bool sawBusy = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &form, [&sawBusy, &form] {
        const QCursor *c = QApplication::overrideCursor();
        if (c && c->shape() == Qt::WaitCursor && form.cursor().shape() == Qt::WaitCursor)
            sawBusy = true;
    });
    watch.start(20);
    form.FangAn();
    watch.stop();
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].type, MsgType::Error);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("Administratorrechte konnten nicht angefordert werden: Es läuft kein Authentifizierungsprogramm")))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(existsNoFollow(folder()));
}

// The staged program, as the uninstaller starts it.
class StagedAbrako : public Abrako
{
protected:
    void SetUp() override
    {
        Abrako::SetUp();
        m_program = stagedProgram(QStringLiteral("abrako"));
        ASSERT_TRUE(QFileInfo(m_program).isExecutable()) << m_program.toStdString();
    }

    // Runs the program without any display: a window could not even open.
    int run(const QStringList &arguments, const QStringList &prefix = {}, QByteArray *output = nullptr)
    {
        ToolOptions noDisplay;
        noDisplay.timeoutMs = 30000;
        noDisplay.environment = [](QProcessEnvironment &env) {
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        };
        const ToolRun r = prefix.isEmpty()
                              ? runTool(m_program, arguments, noDisplay)
                              : runTool(prefix.first(), prefix.mid(1) + QStringList{m_program} + arguments, noDisplay);
        if (output)
            *output = r.out;
        return r.exitCode;
    }

    QString m_program;
};

TEST_F(StagedAbrako, RaisedWithAFolderDeletesItWithoutAWindowAndEnds)
{
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (for the program's raised start)");
    EXPECT_EQ(run({folder()}), 0);
    EXPECT_FALSE(existsNoFollow(folder()));

    makeFile(folder() + QStringLiteral("/kordavo"), "ELF");
    EXPECT_EQ(run({folder() + u'/'}), 0);
    EXPECT_FALSE(existsNoFollow(folder()));
    EXPECT_TRUE(existsNoFollow(m_root + QStringLiteral("/lib")));

    QByteArray output;
    EXPECT_EQ(run({QStringLiteral("/etc")}, {}, &output), kExitFailed);
    EXPECT_EQ(output, "\"/etc\" ist ein Systemordner und wird nicht gelöscht.\n");
}

TEST_F(StagedAbrako, TheRaisedInstanceFollowsTheMarkerSwitch)
{
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (for the raised instance)");
    const QString marker = u'-' + ElevationMarkerId().toLower();
    EXPECT_EQ(run({folder(), marker, QStringLiteral("/anders")}), 0);
    EXPECT_TRUE(existsNoFollow(folder()));
    EXPECT_EQ(run({folder(), marker, kInstall}), 0);
    EXPECT_FALSE(existsNoFollow(folder()));

    // The raised instance checks the folder again itself.
    QByteArray output;
    EXPECT_EQ(run({QStringLiteral("//"), marker, kInstall}, {}, &output), kExitFailed);
    EXPECT_EQ(output, "\"//\" ist das Wurzelverzeichnis des Systems und wird nicht gelöscht.\n");
}

TEST_F(StagedAbrako, TheMarkerWithoutRightsEndsWithAccessDenied)
{
    KORDAVO_REQUIRE_TOOLS("setpriv");
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (to drop them)");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_EQ(::chmod(QFile::encodeName(m_root).constData(), 0755), 0);
    EXPECT_EQ(run({folder(), u'/' + ElevationMarkerId(), kInstall},
                  {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups")}),
              kExitAccessDenied);
    EXPECT_TRUE(existsNoFollow(folder() + QStringLiteral("/kordavo")));
}

TEST_F(StagedAbrako, WithoutAFolderOnlyTheWindowShows)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(m_program, {});
    ASSERT_TRUE(p.waitForStarted());
    // It waits its second and then stays with its window until closed.
    EXPECT_FALSE(p.waitForFinished(2500));
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    p.waitForFinished();
    EXPECT_TRUE(existsNoFollow(folder()));
}

} // namespace
