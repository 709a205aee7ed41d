// The refusal rules: which folder arguments may be deleted and which never.

#include "FolderRules.h"
#include "RemoveFolderTree.h"
#include "TreeSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

QString rootRefusal(const QString &arg)
{
    return u'"' + arg + QStringLiteral("\" ist das Wurzelverzeichnis des Systems und wird nicht gelöscht.");
}
QString systemRefusal(const QString &arg)
{
    return u'"' + arg + QStringLiteral("\" ist ein Systemordner und wird nicht gelöscht.");
}
QString homeRefusal(const QString &arg)
{
    return u'"' + arg + QStringLiteral("\" ist der persönliche Ordner eines Benutzers und wird nicht gelöscht.");
}
QString linkRefusal(const QString &arg)
{
    return u'"' + arg + QStringLiteral("\" ist eine symbolische Verknüpfung und kein Ordner; sie wird nicht gelöscht.");
}
QString fileRefusal(const QString &arg)
{
    return u'"' + arg + QStringLiteral("\" ist kein Ordner und wird nicht gelöscht.");
}
QString missingRefusal(const QString &arg)
{
    return QStringLiteral("Der Ordner \"") + arg + QStringLiteral("\" existiert nicht.");
}
QString relativeRefusal(const QString &arg)
{
    return QStringLiteral("Der Ordner \"") + arg
        + QStringLiteral("\" ist nicht mit vollständigem Pfad angegeben und wird nicht gelöscht.");
}
const QString kEmptyRefusal = QStringLiteral("Es wurde kein Ordner zum Löschen angegeben.");

struct RuleCase {
    QString argument; // "@" stands for the test's folder
    QString refusal;  // expected text, "" when the folder may go
    QString target;   // expected folder to delete when accepted
};

class FolderRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        makeFolder(at("@/home/sub"));
        makeFile(at("@/data/behalten.txt"), "bleibt");
        makeLink(at("@/data"), at("@/work/link-to-folder"));
        makeFile(at("@/work/datei.txt"), "Inhalt");
        makeFolder(at("@/work/prog/sub"));
        makeFolder(at("@/real/prog"));
        makeLink(at("@/real"), at("@/linkparent"));
    }

    QString at(const QString &s) const
    {
        QString out = s;
        return out.replace(u'@', m_root);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(FolderRules, RefuseWhatMustNeverGoAndNameWhatMayGo)
{
    const QList<RuleCase> cases = {
        {QString(), kEmptyRefusal, {}},
        {QStringLiteral("relative/path"), relativeRefusal(QStringLiteral("relative/path")), {}},
        {QStringLiteral("./prog"), relativeRefusal(QStringLiteral("./prog")), {}},
        {QStringLiteral("/"), rootRefusal(QStringLiteral("/")), {}},
        {QStringLiteral("//"), rootRefusal(QStringLiteral("//")), {}},
        {QStringLiteral("/usr/.."), rootRefusal(QStringLiteral("/usr/..")), {}},
        {QStringLiteral("/."), rootRefusal(QStringLiteral("/.")), {}},
        {QStringLiteral("/etc"), systemRefusal(QStringLiteral("/etc")), {}},
        {QStringLiteral("/etc/"), systemRefusal(QStringLiteral("/etc/")), {}},
        {QStringLiteral("/usr/lib/.."), systemRefusal(QStringLiteral("/usr/lib/..")), {}},
        {QStringLiteral("/tmp/."), systemRefusal(QStringLiteral("/tmp/.")), {}},
        {QStringLiteral("/var"), systemRefusal(QStringLiteral("/var")), {}},
        {QStringLiteral("@/home"), homeRefusal(QStringLiteral("@/home")), {}},
        {QStringLiteral("@/home/"), homeRefusal(QStringLiteral("@/home/")), {}},
        {QStringLiteral("@/home/sub/.."), homeRefusal(QStringLiteral("@/home/sub/..")), {}},
        {QStringLiteral("@/work/link-to-folder"), linkRefusal(QStringLiteral("@/work/link-to-folder")), {}},
        {QStringLiteral("@/work/link-to-folder/"), linkRefusal(QStringLiteral("@/work/link-to-folder/")), {}},
        {QStringLiteral("@/work/datei.txt"), fileRefusal(QStringLiteral("@/work/datei.txt")), {}},
        {QStringLiteral("@/work/fehlt"), missingRefusal(QStringLiteral("@/work/fehlt")), {}},
        {QStringLiteral("@/fehlt/prog"), missingRefusal(QStringLiteral("@/fehlt/prog")), {}},
        {QStringLiteral("@/work/prog"), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@/work/prog/"), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@/work/prog//"), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@/work/./prog"), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@//work/prog"), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@/work/prog/sub/.."), {}, QStringLiteral("@/work/prog")},
        {QStringLiteral("@/linkparent/prog"), {}, QStringLiteral("@/real/prog")},
    };
    for (const RuleCase &c : cases) {
        const QString argument = at(c.argument);
        SCOPED_TRACE(argument.toStdString());
        const FolderCheck check = CheckFolderToDelete(argument, {at(QStringLiteral("@/home"))});
        EXPECT_EQ(check.refusal.toStdString(), at(c.refusal).toStdString());
        EXPECT_EQ(check.target.toStdString(), at(c.target).toStdString());
    }
}

TEST_F(FolderRules, ProtectedHomesTakeHomeAndTheUserWhoAskedForRights)
{
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPkexec = qgetenv("PKEXEC_UID");
    qputenv("HOME", at(QStringLiteral("@/home")).toUtf8());
    qputenv("PKEXEC_UID", "0");
    const QStringList homes = ProtectedHomeFolders();
    qputenv("HOME", oldHome);
    if (oldPkexec.isNull())
        qunsetenv("PKEXEC_UID");
    else
        qputenv("PKEXEC_UID", oldPkexec);
    EXPECT_TRUE(homes.contains(at(QStringLiteral("@/home")))) << homes.join(u' ').toStdString();
    EXPECT_TRUE(homes.contains(QStringLiteral("/root"))) << homes.join(u' ').toStdString();
    // Refused through the real list as well.
    EXPECT_EQ(CheckFolderToDelete(at(QStringLiteral("@/home")), homes).refusal,
              homeRefusal(at(QStringLiteral("@/home"))));
}

// RemoveFolderTree itself on every refused argument, inside a chroot so that
// a broken rule could not reach the real system folders. Every target and
// everything around it stays exactly as it was; the installed program folder
// and one below a temporary prefix go.
TEST_F(FolderRules, RefusedArgumentsLeaveEveryTargetByteIdentical)
{
    const QString box = at(QStringLiteral("@/box"));
    makeFile(box + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n");
    makeFile(box + QStringLiteral("/etc/sub/x"), "x");
    makeFile(box + QStringLiteral("/usr/bin/werkzeug"), "#!/bin/sh\n");
    makeFile(box + QStringLiteral("/usr/lib/bibliothek"), "lib");
    makeLink(QStringLiteral("usr/bin"), box + QStringLiteral("/bin"));
    makeFile(box + QStringLiteral("/home/nutzer/notizen.txt"), "Notizen");
    makeFile(box + QStringLiteral("/home/nutzer/sub/y"), "y");
    makeFile(box + QStringLiteral("/data/behalten.txt"), "bleibt");
    makeLink(QStringLiteral("/data"), box + QStringLiteral("/work/link-to-folder"));
    makeFile(box + QStringLiteral("/work/datei.txt"), "Inhalt");
    makeFile(box + QStringLiteral("/work/relative/path/z"), "z");
    const QStringList installed = {QStringLiteral("/opt/kordavo/lib/kordavo"),
                                   QStringLiteral("/tmp/tmp.Xy12/lib/kordavo/")};
    for (const QString &folder : installed) {
        makeFile(box + folder + QStringLiteral("/kordavo"), "ELF");
        makeFile(box + folder + QStringLiteral("/abrako"), "ELF");
        makeFile(box + folder + QStringLiteral("/scripts/Chart.min.js"), "js");
    }

    const QList<std::pair<QString, QString>> refused = {
        {QStringLiteral("/"), rootRefusal(QStringLiteral("/"))},
        {QStringLiteral("//"), rootRefusal(QStringLiteral("//"))},
        {QStringLiteral("/usr/.."), rootRefusal(QStringLiteral("/usr/.."))},
        {QStringLiteral("/etc"), systemRefusal(QStringLiteral("/etc"))},
        {QStringLiteral("/etc/"), systemRefusal(QStringLiteral("/etc/"))},
        {QStringLiteral("/bin"), systemRefusal(QStringLiteral("/bin"))},
        {QStringLiteral("/usr/bin"), systemRefusal(QStringLiteral("/usr/bin"))},
        {QStringLiteral("/home/nutzer"), homeRefusal(QStringLiteral("/home/nutzer"))},
        {QString(), kEmptyRefusal},
        {QStringLiteral("relative/path"), relativeRefusal(QStringLiteral("relative/path"))},
        {QStringLiteral("/work/link-to-folder"), linkRefusal(QStringLiteral("/work/link-to-folder"))},
        {QStringLiteral("/work/link-to-folder/"), linkRefusal(QStringLiteral("/work/link-to-folder/"))},
        {QStringLiteral("/work/datei.txt"), fileRefusal(QStringLiteral("/work/datei.txt"))},
    };
    QStringList arguments;
    for (const auto &row : refused)
        arguments.append(row.first);
    arguments += installed;

    const TreeSnapshot before = snapshotTree(box);
    const SandboxRun run = runInSandbox(box, QStringLiteral("/work"), [&arguments] {
        qputenv("HOME", "/home/nutzer");
        qunsetenv("PKEXEC_UID");
        qunsetenv("SUDO_UID");
        QString out;
        for (const QString &argument : arguments) {
            const FolderRemoval r = RemoveFolderTree(argument);
            out += (r.removed ? QStringLiteral("removed") : QStringLiteral("kept")) + u'\t'
                + QString(r.reason).replace(u'\n', u' ') + u'\n';
        }
        return out;
    });
    if (!run.ok)
        KORDAVO_SKIP_UNLESS_REQUIRED("a chroot is not permitted here");

    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), arguments.size()) << run.output.toStdString();
    for (qsizetype i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i].first.toStdString());
        EXPECT_EQ(lines[i].toStdString(), (QStringLiteral("kept\t") + refused[i].second).toStdString());
    }
    for (qsizetype i = 0; i < installed.size(); ++i)
        EXPECT_EQ(lines[refused.size() + i].toStdString(), "removed\t") << installed[i].toStdString();

    TreeSnapshot after = snapshotTree(box);
    TreeSnapshot expected = before;
    std::erase_if(expected, [](const auto &entry) {
        return entry.first.starts_with("opt/kordavo/lib/kordavo") || entry.first.starts_with("tmp/tmp.Xy12/lib/kordavo");
    });
    EXPECT_EQ(after, expected) << describeDifference(expected, after);
    EXPECT_TRUE(existsNoFollow(box + QStringLiteral("/opt/kordavo/lib")));
}

// A folder above the target keeps turning into a link to "/" and back while
// the target is deleted (inside a chroot, where "/etc" is the test's own).
// Whenever the check saw the real folder, the deletion must not be led
// through the link afterwards: the system's "/etc" is never touched.
TEST_F(FolderRules, AFolderAboveSwappedForALinkNeverRedirectsTheDeletion)
{
    constexpr int kRepetitions = 20;
    const QString box = at(QStringLiteral("@/box"));
    makeFile(box + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n");
    makeFile(box + QStringLiteral("/etc/sub/x"), "x");
    const TreeSnapshot systemBefore = snapshotTree(box + QStringLiteral("/etc"));
    long flips = 0;
    int removed = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        SCOPED_TRACE(repetition);
        makeFile(box + QStringLiteral("/work/real/etc/eigene.txt"), "eigene Datei");
        SwapperProcess swapper({"--flip", "..", "5000", QFile::encodeName(box + QStringLiteral("/work/real")).toStdString()});
        ASSERT_TRUE(swapper.started());
        const SandboxRun run = runInSandbox(box, QStringLiteral("/"), [] {
            qunsetenv("PKEXEC_UID");
            qunsetenv("SUDO_UID");
            for (int attempt = 0; attempt < 2000; ++attempt)
                if (RemoveFolderTree(QStringLiteral("/work/real/etc")).removed)
                    return QStringLiteral("removed");
            return QStringLiteral("kept");
        });
        flips += swapper.stop();
        if (!run.ok)
            KORDAVO_SKIP_UNLESS_REQUIRED("a chroot is not permitted here");
        if (run.output == QStringLiteral("removed"))
            ++removed;
        const TreeSnapshot systemAfter = snapshotTree(box + QStringLiteral("/etc"));
        ASSERT_EQ(systemAfter, systemBefore) << describeDifference(systemBefore, systemAfter);
    }
    EXPECT_GT(flips, kRepetitions);
    // The real target was met and deleted now and then.
    EXPECT_GT(removed, 0);
}

} // namespace
