// The program Abrako: the raised instance's work, the start with and without
// a folder, the window, and the staged program itself.

#include "uninstall/Abrako.h"
#include "ElevationSupport.h"
#include "uninstall/FolderRules.h"
#include "common/MachPause.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "uninstall/TAbrakoForm.h"
#include "support/TestEnv.h"
#include "support/Tools.h"
#include "TreeSupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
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
        makeProgramFolder();
    }

    void makeProgramFolder()
    {
        makeFile(folder() + QStringLiteral("/kordavo"), "ELF");
        makeFile(folder() + QStringLiteral("/scripts/Chart.min.js"), "js");
        makeFile(folder() + QStringLiteral("/.kordavo-programmordner"), "Kordavo-Programmordner");
    }
    void TearDown() override
    {
        SetOnElevateProc(nullptr);
        SetElevatedForTests(std::nullopt);
    }

    QString folder() const { return m_root + QStringLiteral("/lib/kordavo"); }

    // FangAn without raised rights on the folder, as the window runs it,
    // expected to end well and quietly, busy while it works.
    void fangAnEndsWell()
    {
        SetOnElevateProc(MakeOnElevateProc({folder()}, {}));
        TMachPause pause;
        QList<bool> busy;
        const FangAnResult r = FangAn({folder()}, pause, [&busy](bool b) { busy.append(b); });
        EXPECT_FALSE(r.endProgram);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        EXPECT_EQ(busy, (QList<bool>{true, false}));
    }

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

// A folder the user may delete (an installation of the user's own) goes
// with the user's own rights: no password is asked for.
TEST_F(Abrako, AFolderTheUserMayDeleteGoesWithoutAnyPassword)
{
    FakePkexec pkexec;
    fangAnEndsWell();
    EXPECT_FALSE(pkexec.ran());
    EXPECT_FALSE(existsNoFollow(folder()));
}

// What the user's own rights cannot delete (here a mount inside, which no
// deletion touches) is asked of the raised instance: pkexec starts the
// program's own file where it lies, with the same folder, and is waited for.
TEST_F(Abrako, WhatIsLeftIsAskedOfTheRaisedInstanceAndWaitedFor)
{
    makeFolder(m_root + QStringLiteral("/anderswo"));
    BindMount bind(m_root + QStringLiteral("/anderswo"), folder() + QStringLiteral("/eingehaengt"));
    KORDAVO_REQUIRE(bind.mounted(), "permission to bind-mount a folder");
    FakePkexec pkexec({0, {}, {}, 0.2});
    fangAnEndsWell();
    EXPECT_EQ(pkexec.recordedArguments(),
              (QStringList{QCoreApplication::applicationFilePath(), folder(), u'/' + ElevationMarkerId(), kInstall}));
    // The user's own rights took what they could; the mark stays, so the
    // raised instance still knows the folder for what it is.
    EXPECT_FALSE(existsNoFollow(folder() + QStringLiteral("/kordavo")));
    EXPECT_TRUE(existsNoFollow(folder() + QStringLiteral("/.kordavo-programmordner")));
    EXPECT_TRUE(CheckFolderToDelete(folder(), {}).target == folder());
    EXPECT_TRUE(NeedsWindow({folder()}));
}

// pkexec would run the program's own file as root: a file that anyone but
// root can change (or a folder above it) is never handed to it.
TEST(ReasonNotToRunAsRoot, OnlyAFileThatOnlyRootCanChange)
{
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (to give files other owners)");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    struct Case {
        const char *name;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;
        uid_t fileOwner;
        const char *why; // "" when it may run; %F the folder, %P the file
    };
    const Case cases[] = {
        {"root", 0755, 0, 0755, 0, ""},
        {"sticky", 01777, 0, 0755, 0, ""},
        {"userfile", 0755, 0, 0755, 65534, "\"%P\" gehört dem Benutzer nobody"},
        {"userfolder", 0755, 65534, 0755, 0, "\"%F\" gehört dem Benutzer nobody"},
        {"openfolder", 0777, 0, 0755, 0, "in \"%F\" können auch andere Benutzer schreiben"},
        {"groupfile", 0755, 0, 0775, 0, "in \"%P\" können auch andere Benutzer schreiben"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = root + u'/' + QLatin1String(c.name);
        const QString file = folder + QStringLiteral("/abrako");
        makeFile(file, "ELF");
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.fileOwner, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        const QString why =
            QString::fromUtf8(c.why).replace(QStringLiteral("%F"), folder).replace(QStringLiteral("%P"), file);
        EXPECT_EQ(ReasonNotToRunAsRoot(file), why);
        // Through a link the file is judged where it lies.
        const QString link = root + QStringLiteral("/verweis-") + QLatin1String(c.name);
        makeLink(file, link);
        EXPECT_EQ(ReasonNotToRunAsRoot(link), why);
    }
    EXPECT_EQ(ReasonNotToRunAsRoot(root + QStringLiteral("/fehlt")),
              QStringLiteral("die Programmdatei \"") + root + QStringLiteral("/fehlt\" ist nicht mehr vorhanden"));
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
    makeFolder(m_root + QStringLiteral("/anderswo"));
    BindMount bind(m_root + QStringLiteral("/anderswo"), folder() + QStringLiteral("/eingehaengt"));
    KORDAVO_REQUIRE(bind.mounted(), "permission to bind-mount a folder");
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
    // What was left after the user's own attempt, then why it stays.
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Der Ordner \"") + folder()
                                                      + QStringLiteral("\" wurde nicht vollständig gelöscht.")))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral(
        "\n\nAdministratorrechte konnten nicht angefordert werden: Es läuft kein Authentifizierungsprogramm")))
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

    makeProgramFolder();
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

// Gives a tree to a user, links not followed.
void giveTo(const QString &path, uid_t uid)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, uid), 0) << path.toStdString();
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        ASSERT_EQ(::lchown(QFile::encodeName(entry).constData(), uid, uid), 0) << entry.toStdString();
    }
}

// The uninstall of a user's own installation, as that user and without a
// display. The installed Abrako (root's, in root's folders) deletes what the
// user may with the user's own rights and asks for no password then; what
// only root may delete is asked of pkexec, which is to run that very file
// where it lies. A copy that the user could have changed is never handed to
// pkexec: the message says how to go on instead.
TEST_F(StagedAbrako, AUserDeletesWhatTheUserMayAndNeverHasRootRunAFileTheUserCanChange)
{
    KORDAVO_REQUIRE_TOOLS("setpriv");
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (to run as another user)");
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(m_root).constData(), 0755), 0);
    const QString home = m_root + QStringLiteral("/nutzer");
    const QString program = home + QStringLiteral("/opt/lib/kordavo");
    const QString stand = m_root + QStringLiteral("/pkexec");
    const QString called = stand + QStringLiteral("/aufgerufen");
    makeFolder(stand);
    ASSERT_EQ(::chmod(QFile::encodeName(stand).constData(), 0777), 0);
    writeFakePkexec(stand, {}, called);
    const auto asUser = [&](const QString &abrako, QString *err) {
        ToolOptions options;
        options.timeoutMs = 30000;
        options.workingFolder = m_root;
        options.environment = [&](QProcessEnvironment &env) {
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("PATH"), stand + QStringLiteral(":/usr/bin:/bin"));
        };
        const ToolRun r = runTool(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--"), abrako, program},
                                  options);
        if (err)
            *err = r.err;
        return r.exitCode;
    };
    const auto userInstall = [&] {
        makeFile(program + QStringLiteral("/kordavo"), "ELF");
        makeFile(program + QStringLiteral("/scripts/Chart.min.js"), "js");
        makeFile(program + QStringLiteral("/.kordavo-programmordner"), "Kordavo-Programmordner");
        giveTo(home, kNobody);
    };

    // All of it the user's own: gone, and pkexec never started.
    userInstall();
    QString err;
    EXPECT_EQ(asUser(m_program, &err), 0) << err.toStdString();
    EXPECT_FALSE(existsNoFollow(program));
    EXPECT_TRUE(existsNoFollow(home + QStringLiteral("/opt/lib")));
    EXPECT_FALSE(QFile::exists(called)) << "pkexec was started";

    // A folder of root's inside: the rest is asked of pkexec, for the
    // installed file itself (the stand-in deletes nothing).
    userInstall();
    makeFile(program + QStringLiteral("/von-root/datei"), "root");
    EXPECT_EQ(asUser(m_program, &err), 0) << err.toStdString();
    EXPECT_EQ(QFile::decodeName(readBytes(called)).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{m_program, program, u'/' + ElevationMarkerId(), kInstall}));
    EXPECT_FALSE(existsNoFollow(program + QStringLiteral("/kordavo")));
    EXPECT_TRUE(existsNoFollow(program + QStringLiteral("/von-root/datei")));
    EXPECT_TRUE(existsNoFollow(program + QStringLiteral("/.kordavo-programmordner")));

    // The same from a copy of Abrako in the user's own folder: no pkexec.
    QFile::remove(called);
    const QString copy = home + QStringLiteral("/kopie/abrako");
    makeFolder(home + QStringLiteral("/kopie"));
    ASSERT_TRUE(QFile::copy(m_program, copy));
    giveTo(home + QStringLiteral("/kopie"), kNobody);
    EXPECT_NE(asUser(copy, &err), 0);
    EXPECT_TRUE(err.contains(QStringLiteral("Abrako fragt nicht nach Administratorrechten, denn \"") + copy
                             + QStringLiteral("\" gehört dem Benutzer nobody")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(called)) << "pkexec was started for a file the user can change";
    EXPECT_TRUE(existsNoFollow(program + QStringLiteral("/von-root/datei")));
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
