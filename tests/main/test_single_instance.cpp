// Two starts of the staged Kordavo for one user (one settings store): the
// second ends at once with exit code 0 and the first goes on; a program with
// a settings store of its own is another user's and runs beside it; and a
// program that was killed, as by a crash, does not keep the next start from
// running. (That the first program comes to the front is shown on a real
// display by the walkthrough walk_single_instance.)
#include "app/SingleInstance.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace kordavo;

namespace {

struct Programs {
    test::TestEnv env;
    QString runtime = env.path(QStringLiteral("run"));
    std::vector<std::unique_ptr<QProcess>> started;

    Programs()
    {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~Programs()
    {
        for (auto &p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Kordavo of the user whose settings lie in the folder user/.
    QProcess &start(const QString &user)
    {
        const QString folder = env.path(user);
        QDir().mkpath(folder + QStringLiteral("/prog"));
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(folder + QStringLiteral("/prog"));
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        pe.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/cfg"));
        pe.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        p->setProcessEnvironment(pe);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(test::stageDir() + QStringLiteral("/kordavo"), {});
        EXPECT_TRUE(p->waitForStarted(10000));
        started.push_back(std::move(p));
        return *started.back();
    }

    QString lockOf(const QString &user) const
    {
        return runtime + u'/' + InstanceName(env.path(user) + QStringLiteral("/cfg/Marvolt/Kordavo.reg"))
               + QStringLiteral(".lock");
    }

    // The program holds the lock of its user and listens; it is running.
    bool holdsTheLock(QProcess &p, const QString &user) const
    {
        return QTest::qWaitFor(
            [&] {
                qint64 pid = 0;
                QString host, app;
                QLockFile lock(lockOf(user));
                return p.state() == QProcess::Running && lock.getLockInfo(&pid, &host, &app) && pid == p.processId()
                       && QFileInfo::exists(runtime + u'/' + QFileInfo(lockOf(user)).completeBaseName()
                                            + QStringLiteral(".socket"));
            },
            30000);
    }
};

bool endsWithExitCodeZero(QProcess &p)
{
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

TEST(SingleInstance, ASecondStartForTheSameUserEndsAndTheFirstGoesOn)
{
    Programs programs;
    QProcess &first = programs.start(QStringLiteral("eva"));
    ASSERT_TRUE(programs.holdsTheLock(first, QStringLiteral("eva")));

    QProcess &second = programs.start(QStringLiteral("eva"));
    EXPECT_TRUE(endsWithExitCodeZero(second)) << second.exitCode();
    QTest::qWait(300);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Another settings store is another user: that program runs too.
    QProcess &other = programs.start(QStringLiteral("max"));
    EXPECT_TRUE(programs.holdsTheLock(other, QStringLiteral("max")));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST(SingleInstance, AKilledProgramDoesNotKeepTheNextStartFromRunning)
{
    Programs programs;
    QProcess &crashed = programs.start(QStringLiteral("eva"));
    ASSERT_TRUE(programs.holdsTheLock(crashed, QStringLiteral("eva")));
    crashed.kill(); // SIGKILL: no clean-up, the lock file and the socket stay
    ASSERT_TRUE(crashed.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(programs.lockOf(QStringLiteral("eva"))));

    QProcess &next = programs.start(QStringLiteral("eva"));
    ASSERT_TRUE(programs.holdsTheLock(next, QStringLiteral("eva")));
    // And it is the one program again: a further start ends.
    QProcess &again = programs.start(QStringLiteral("eva"));
    EXPECT_TRUE(endsWithExitCodeZero(again));
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST(SingleInstance, TheNameComesFromTheWholePathOfTheSettingsStore)
{
    const QString a = InstanceName(QStringLiteral("/home/eva/.config/Marvolt/Kordavo.reg"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("kordavo-")));
    EXPECT_EQ(a.size(), 8 + 16);
    EXPECT_EQ(a, InstanceName(QStringLiteral("/home/eva/.config/../.config/Marvolt/Kordavo.reg")));
    EXPECT_NE(a, InstanceName(QStringLiteral("/home/max/.config/Marvolt/Kordavo.reg")));
}
