// The refusal rules: which folder arguments may be deleted and which never.

#include "uninstall/FolderRules.h"
#include "uninstall/RemoveFolderTree.h"
#include "support/TestEnv.h"
#include "TreeSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The refusal builders quote the argument exactly as written, not its resolved form, so "//" and
// "/usr/.." appear literally in their messages.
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
// Names both the argument and the first link component found on the way to it, each as written.
QString linkOnTheWayRefusal(const QString &arg, const QString &link)
{
    return QStringLiteral("Der Weg zu \"") + arg + QStringLiteral("\" führt über die symbolische Verknüpfung \"") + link
           + QStringLiteral("\"; es wird nichts gelöscht.");
}
// Names the protected home folder that lies inside the argument.
QString holdsHomeRefusal(const QString &arg, const QString &home)
{
    return u'"' + arg + QStringLiteral("\" enthält den persönlichen Ordner \"") + home
           + QStringLiteral("\" eines Benutzers und wird nicht gelöscht.");
}
// One text covers a missing mark, a mark that is not a plain file, and a mark with another owner.
QString unmarkedRefusal(const QString &arg)
{
    return u'"' + arg
           + QStringLiteral("\" ist kein Kordavo-Programmordner (die Datei .kordavo-programmordner fehlt "
                            "oder gehört nicht dem Besitzer des Ordners) und wird nicht gelöscht.");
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
// The only refusal text that does not quote the argument.
const QString kEmptyRefusal = QStringLiteral("Es wurde kein Ordner zum Löschen angegeben.");

// One row of the rule table. '@' is replaced in all three fields before comparing.
struct RuleCase {
    QString argument; // "@" stands for the test's folder
    QString refusal;  // expected text, "" when the folder may go
    QString target;   // expected folder to delete when accepted
};

// Builds a small tree inside a temporary folder for each test: marked and unmarked folders, a
// plain file, links to folders, and marks that are a folder or a link.
class FolderRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Resolved so that the expected targets match the resolved paths the check returns. This
        // also keeps the test root free of link components, which would otherwise trigger the
        // link-on-the-way refusal in every row.
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        makeFolder(at("@/home/sub"));
        makeFile(at("@/data/behalten.txt"), "bleibt");
        // work/link-to-folder points at data, which is used for the direct-link and link-with-".."
        // rows.
        makeLink(at("@/data"), at("@/work/link-to-folder"));
        makeFile(at("@/work/datei.txt"), "Inhalt");
        makeFolder(at("@/work/prog/sub"));
        markProgramFolder(at("@/work/prog"));
        makeFolder(at("@/real/prog"));
        markProgramFolder(at("@/real/prog"));
        // linkparent leads to real, so the same marked folder is accepted under its real path and
        // refused through the link.
        makeLink(at("@/real"), at("@/linkparent"));
        makeFolder(at("@/work/ohne-marke/sub"));
        // Here the mark name exists but is a folder, which must not count as a mark.
        makeFolder(at("@/work/marke-als-ordner/.kordavo-programmordner"));
        makeFile(at("@/work/marke-als-verknuepfung-ziel"), "x");
        makeFolder(at("@/work/marke-als-verknuepfung"));
        // Here the mark is a link to a plain file, which must not count either.
        makeLink(at("@/work/marke-als-verknuepfung-ziel"), at("@/work/marke-als-verknuepfung/.kordavo-programmordner"));
        // A home folder that someone marked, and a marked folder that holds one.
        markProgramFolder(at("@/andere"));
        // haeuser is marked and holds a listed home, so the holds-home refusal must win over the
        // mark.
        markProgramFolder(at("@/haeuser"));
        makeFolder(at("@/haeuser/anna"));
    }

    static void markProgramFolder(const QString &folder)
    {
        // Creates the mark as a plain file inside the folder. Creating it also creates the folder
        // if needed, as for andere and haeuser.
        makeFile(folder + QStringLiteral("/.kordavo-programmordner"), "Kordavo-Programmordner");
    }

    QString at(const QString &s) const
    {
        // Replaces every '@' with the resolved test root. For example, "@/work/prog" becomes
        // "<root>/work/prog". It is applied to arguments and expected texts alike.
        QString out = s;
        return out.replace(u'@', m_root);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(FolderRules, RefuseWhatMustNeverGoAndNameWhatMayGo)
{
    // Notable rows: "/usr/.." resolves to the root. "/usr/lib/../share" is not a system folder
    // itself but is unmarked. "@" holds all three listed homes and names @/home, the first list
    // entry. "@/work/link-to-folder/../prog" is refused for the link even though ".." would cancel
    // it out as text. A trailing slash does not make a link count as a folder. A missing parent
    // gives the missing refusal. The last seven rows all normalise to one accepted folder.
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
        {QStringLiteral("/usr/lib/../share"), unmarkedRefusal(QStringLiteral("/usr/lib/../share")), {}},
        {QStringLiteral("/usr/local"), unmarkedRefusal(QStringLiteral("/usr/local")), {}},
        {QStringLiteral("/var/lib"), unmarkedRefusal(QStringLiteral("/var/lib")), {}},
        {QStringLiteral("/etc/ssl"), unmarkedRefusal(QStringLiteral("/etc/ssl")), {}},
        {QStringLiteral("/media"), systemRefusal(QStringLiteral("/media")), {}},
        {QStringLiteral("@/andere"), homeRefusal(QStringLiteral("@/andere")), {}},
        {QStringLiteral("@/haeuser"),
         holdsHomeRefusal(QStringLiteral("@/haeuser"), QStringLiteral("@/haeuser/anna")),
         {}},
        {QStringLiteral("@"), holdsHomeRefusal(QStringLiteral("@"), QStringLiteral("@/home")), {}},
        {QStringLiteral("@/work/ohne-marke"), unmarkedRefusal(QStringLiteral("@/work/ohne-marke")), {}},
        {QStringLiteral("@/work/ohne-marke/sub/.."), unmarkedRefusal(QStringLiteral("@/work/ohne-marke/sub/..")), {}},
        {QStringLiteral("@/work/marke-als-ordner"), unmarkedRefusal(QStringLiteral("@/work/marke-als-ordner")), {}},
        {QStringLiteral("@/work/marke-als-verknuepfung"),
         unmarkedRefusal(QStringLiteral("@/work/marke-als-verknuepfung")),
         {}},
        {QStringLiteral("@/linkparent/prog"),
         linkOnTheWayRefusal(QStringLiteral("@/linkparent/prog"), QStringLiteral("@/linkparent")),
         {}},
        {QStringLiteral("@/work/link-to-folder/../prog"),
         linkOnTheWayRefusal(QStringLiteral("@/work/link-to-folder/../prog"), QStringLiteral("@/work/link-to-folder")),
         {}},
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
        {QStringLiteral("@/real/prog"), {}, QStringLiteral("@/real/prog")},
    };
    // Homes are passed in directly so that the table does not depend on the users of the machine.
    const QStringList homes = {at(QStringLiteral("@/home")), at(QStringLiteral("@/andere")),
                               at(QStringLiteral("@/haeuser/anna"))};
    for (const RuleCase &c : cases) {
        const QString argument = at(c.argument);
        SCOPED_TRACE(argument.toStdString());
        // A refused argument must give an empty target, and an accepted one an empty refusal.
        const FolderCheck check = CheckFolderToDelete(argument, homes);
        EXPECT_EQ(check.refusal.toStdString(), at(c.refusal).toStdString());
        EXPECT_EQ(check.target.toStdString(), at(c.target).toStdString());
    }
}

TEST_F(FolderRules, ProtectedHomesTakeHomeAndTheUserWhoAskedForRights)
{
    // Both variables are saved so they can be restored before any check.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPkexec = qgetenv("PKEXEC_UID");
    qputenv("HOME", at(QStringLiteral("@/home")).toUtf8());
    // A value of 0 makes the user who asked for rights root, whose home must then be protected.
    qputenv("PKEXEC_UID", "0");
    const QStringList homes = ProtectedHomeFolders();
    qputenv("HOME", oldHome);
    // isNull tells an unset variable apart from an empty one, so an unset variable is removed
    // again rather than left set to empty.
    if (oldPkexec.isNull())
        qunsetenv("PKEXEC_UID");
    else
        qputenv("PKEXEC_UID", oldPkexec);
    EXPECT_TRUE(homes.contains(at(QStringLiteral("@/home")))) << homes.join(u' ').toStdString();
    EXPECT_TRUE(homes.contains(QStringLiteral("/root"))) << homes.join(u' ').toStdString();
    // Every home folder of the password database, whoever asks.
    for (const QByteArray &line : readBytes(QStringLiteral("/etc/passwd")).split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() >= 6 && !fields.at(5).isEmpty()) {
            EXPECT_TRUE(homes.contains(QFile::decodeName(fields.at(5)))) << line.toStdString();
        }
    }
    // Refused through the real list as well.
    EXPECT_EQ(CheckFolderToDelete(at(QStringLiteral("@/home")), homes).refusal,
              homeRefusal(at(QStringLiteral("@/home"))));
}

// The mark counts only as a plain file of the folder's own owner: a user
// who may write into a folder of root's (as /var/tmp) cannot mark it.
TEST_F(FolderRules, AMarkOfAnotherOwnerIsNoMark)
{
    // Changing the owner of a file needs root.
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (to give the mark another owner)");
    const QString folder = at(QStringLiteral("@/work/fremde-marke"));
    markProgramFolder(folder);
    // lchown changes the owner of the mark itself, giving it an owner other than the folder's.
    ASSERT_EQ(::lchown(QFile::encodeName(folder + QStringLiteral("/.kordavo-programmordner")).constData(), 4242, 4242),
              0);
    // Both the check and the removal refuse, and the mark is still there afterwards.
    EXPECT_EQ(CheckFolderToDelete(folder, {}).refusal, unmarkedRefusal(folder));
    EXPECT_FALSE(RemoveFolderTree(folder).removed);
    EXPECT_TRUE(existsNoFollow(folder + QStringLiteral("/.kordavo-programmordner")));

    // The folder's owner marking it is what counts, whoever that is.
    ASSERT_EQ(::lchown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
    EXPECT_EQ(CheckFolderToDelete(folder, {}).target, folder);
}

// RemoveFolderTree itself on every refused argument, inside a chroot so that
// a broken rule could not reach the real system folders. Every target and
// everything around it stays exactly as it was; the installed program folder
// and one below a temporary prefix go.
TEST_F(FolderRules, RefusedArgumentsLeaveEveryTargetByteIdentical)
{
    // The sandbox root. Every absolute path below is seen from inside the chroot.
    const QString box = at(QStringLiteral("@/box"));
    makeFile(box + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n");
    makeFile(box + QStringLiteral("/etc/sub/x"), "x");
    makeFile(box + QStringLiteral("/usr/bin/werkzeug"), "#!/bin/sh\n");
    makeFile(box + QStringLiteral("/usr/lib/bibliothek"), "lib");
    // A relative link, so inside the chroot /bin resolves to the box's usr/bin.
    makeLink(QStringLiteral("usr/bin"), box + QStringLiteral("/bin"));
    makeFile(box + QStringLiteral("/home/nutzer/notizen.txt"), "Notizen");
    makeFile(box + QStringLiteral("/home/nutzer/sub/y"), "y");
    makeFile(box + QStringLiteral("/data/behalten.txt"), "bleibt");
    // An absolute link, which inside the chroot resolves to the box's /data.
    makeLink(QStringLiteral("/data"), box + QStringLiteral("/work/link-to-folder"));
    makeFile(box + QStringLiteral("/work/datei.txt"), "Inhalt");
    makeFile(box + QStringLiteral("/work/relative/path/z"), "z");
    // A system subfolder, another user's home (from the password database),
    // a folder without the mark, and a link on the way that leads into /etc
    // (where "/etc/sub" would be deleted if the link were followed).
    makeFile(box + QStringLiteral("/usr/share/doc/x"), "x");
    // The box's own password database makes /daten/anna a home inside the sandbox, and
    // nsswitch.conf makes lookups read that file.
    makeFile(box + QStringLiteral("/etc/passwd"), "root:x:0:0:root:/root:/bin/sh\n"
                                                  "anna:x:1001:1001:Anna:/daten/anna:/bin/sh\n");
    makeFile(box + QStringLiteral("/etc/nsswitch.conf"), "passwd: files\n");
    // Marked, so only the home rule can keep it.
    markProgramFolder(box + QStringLiteral("/daten/anna"));
    makeFile(box + QStringLiteral("/daten/anna/briefe.txt"), "Briefe");
    makeFile(box + QStringLiteral("/opt/andere/lib/andere/programm"), "ELF");
    makeLink(QStringLiteral("/etc"), box + QStringLiteral("/opt/x/lnk"));
    // The marked /etc/sub would be accepted if the check followed /opt/x/lnk.
    markProgramFolder(box + QStringLiteral("/etc/sub"));
    // The second entry has a trailing slash, and both entries must still be removed.
    const QStringList installed = {QStringLiteral("/opt/kordavo/lib/kordavo"),
                                   QStringLiteral("/tmp/tmp.Xy12/lib/kordavo/")};
    for (const QString &folder : installed) {
        makeFile(box + folder + QStringLiteral("/kordavo"), "ELF");
        makeFile(box + folder + QStringLiteral("/abrako"), "ELF");
        makeFile(box + folder + QStringLiteral("/scripts/Chart.min.js"), "js");
        markProgramFolder(box + folder);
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
        {QStringLiteral("/usr/share"), unmarkedRefusal(QStringLiteral("/usr/share"))},
        {QStringLiteral("/daten/anna"), homeRefusal(QStringLiteral("/daten/anna"))},
        {QStringLiteral("/daten"), holdsHomeRefusal(QStringLiteral("/daten"), QStringLiteral("/daten/anna"))},
        {QStringLiteral("/opt/andere/lib/andere"), unmarkedRefusal(QStringLiteral("/opt/andere/lib/andere"))},
        {QStringLiteral("/opt/x/lnk/sub"),
         linkOnTheWayRefusal(QStringLiteral("/opt/x/lnk/sub"), QStringLiteral("/opt/x/lnk"))},
    };
    // The refused arguments come first and the installed folders last, matching the order of the
    // output lines checked below.
    QStringList arguments;
    for (const auto &row : refused)
        arguments.append(row.first);
    arguments += installed;

    const TreeSnapshot before = snapshotTree(box);
    // Inside the chroot the working folder is /work, so "relative/path" names an existing folder
    // and is still refused.
    const SandboxRun run = runInSandbox(box, QStringLiteral("/work"), [&arguments] {
        // HOME makes /home/nutzer protected. Both uid variables are cleared so the outer
        // environment adds no other home.
        qputenv("HOME", "/home/nutzer");
        qunsetenv("PKEXEC_UID");
        qunsetenv("SUDO_UID");
        QString out;
        for (const QString &argument : arguments) {
            const FolderRemoval r = RemoveFolderTree(argument);
            // One line per argument. Newlines in a reason are flattened so that the line count
            // equals the argument count.
            out += (r.removed ? QStringLiteral("removed") : QStringLiteral("kept")) + u'\t'
                   + QString(r.reason).replace(u'\n', u' ') + u'\n';
        }
        return out;
    });
    // Without chroot permission the output cannot be checked.
    KORDAVO_REQUIRE(run.ok, "permission to chroot");

    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), arguments.size()) << run.output.toStdString();
    for (qsizetype i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i].first.toStdString());
        EXPECT_EQ(lines[i].toStdString(), (QStringLiteral("kept\t") + refused[i].second).toStdString());
    }
    for (qsizetype i = 0; i < installed.size(); ++i)
        EXPECT_EQ(lines[refused.size() + i].toStdString(), "removed\t") << installed[i].toStdString();

    TreeSnapshot after = snapshotTree(box);
    // Snapshot keys are paths relative to the box, without a leading slash. Only the two installed
    // folders may disappear, and every other entry must match byte for byte.
    TreeSnapshot expected = before;
    std::erase_if(expected, [](const auto &entry) {
        return entry.first.starts_with("opt/kordavo/lib/kordavo")
               || entry.first.starts_with("tmp/tmp.Xy12/lib/kordavo");
    });
    EXPECT_EQ(after, expected) << describeDifference(expected, after);
    // Only the named folder goes; its parent lib stays.
    EXPECT_TRUE(existsNoFollow(box + QStringLiteral("/opt/kordavo/lib")));
}

// A folder above the target keeps turning into a link to "/" and back while
// the target is deleted (inside a chroot, where "/etc" is the test's own).
// Whenever the check saw the real folder, the deletion must not be led
// through the link afterwards: the system's "/etc" is never touched.
TEST_F(FolderRules, AFolderAboveSwappedForALinkNeverRedirectsTheDeletion)
{
    // Each repetition starts a new swapper and a new sandbox run.
    constexpr int kRepetitions = 20;
    const QString box = at(QStringLiteral("@/box"));
    makeFile(box + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n");
    makeFile(box + QStringLiteral("/etc/sub/x"), "x");
    // The box's /etc, which must match this snapshot after every repetition.
    const TreeSnapshot systemBefore = snapshotTree(box + QStringLiteral("/etc"));
    long flips = 0;
    int removed = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        SCOPED_TRACE(repetition);
        // Recreated each time, because a successful repetition deletes it.
        makeFile(box + QStringLiteral("/work/real/etc/eigene.txt"), "eigene Datei");
        markProgramFolder(box + QStringLiteral("/work/real/etc"));
        // Keeps swapping the folder above the target, as described above, until stop() is called.
        // stop() returns how many flips it made.
        SwapperProcess swapper(
            {"--flip", "..", "5000", QFile::encodeName(box + QStringLiteral("/work/real")).toStdString()});
        ASSERT_TRUE(swapper.started());
        const SandboxRun run = runInSandbox(box, QStringLiteral("/"), [] {
            qunsetenv("PKEXEC_UID");
            qunsetenv("SUDO_UID");
            // Up to 2000 attempts. Refusals are expected while the link is in place, and the loop
            // stops at the first removal.
            for (int attempt = 0; attempt < 2000; ++attempt)
                if (RemoveFolderTree(QStringLiteral("/work/real/etc")).removed)
                    return QStringLiteral("removed");
            return QStringLiteral("kept");
        });
        // Stopped before any check, so the swapping cannot spill into the next repetition.
        flips += swapper.stop();
        KORDAVO_REQUIRE(run.ok, "permission to chroot");
        if (run.output == QStringLiteral("removed"))
            ++removed;
        const TreeSnapshot systemAfter = snapshotTree(box + QStringLiteral("/etc"));
        // An ASSERT, so the test stops at the first repetition in which the box's /etc changed.
        ASSERT_EQ(systemAfter, systemBefore) << describeDifference(systemBefore, systemAfter);
    }
    // Without more flips than repetitions, the race would not have been exercised at all.
    EXPECT_GT(flips, kRepetitions);
    // The real target was met and deleted now and then.
    EXPECT_GT(removed, 0);
}

} // namespace
