// Deleting a folder tree: everything inside goes, nothing outside is touched,
// whatever links, mounts and concurrent changes the tree holds.

#include "uninstall/RemoveFolderTree.h"
#include "support/TestEnv.h"
#include "TreeSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace kordavo;
using namespace kordavo::test;

namespace {

class RemoveTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        // Files outside the tree that links inside it point at.
        makeFile(outside() + QStringLiteral("/wichtig.txt"), "Messwerte");
        makeFile(outside() + QStringLiteral("/unter/mehr.txt"), "mehr");
    }

    QString tree() const { return m_root + QStringLiteral("/baum"); }
    QString outside() const { return m_root + QStringLiteral("/draussen"); }

    // The mark that makes a folder one Abrako may delete.
    void markTree() { makeFile(tree() + QStringLiteral("/.kordavo-programmordner"), "Kordavo-Programmordner"); }

    // Subfolders, files, an empty folder and links of every kind that lead out.
    void buildTree()
    {
        markTree();
        makeFile(tree() + QStringLiteral("/a.txt"), "a");
        makeFile(tree() + QStringLiteral("/sub/b.txt"), "b");
        makeFile(tree() + QStringLiteral("/sub/tiefer/c.bin"), QByteArray(70000, '\x07'));
        makeFolder(tree() + QStringLiteral("/leer"));
        makeLink(outside() + QStringLiteral("/wichtig.txt"), tree() + QStringLiteral("/sub/zur-datei"));
        makeLink(outside(), tree() + QStringLiteral("/zum-ordner"));
        makeLink(QStringLiteral("../../draussen/unter"), tree() + QStringLiteral("/sub/relativ"));
        makeLink(QStringLiteral("/nirgendwo/hin"), tree() + QStringLiteral("/ins-leere"));
        makeFile(tree() + QStringLiteral("/sub/Übersicht März.txt"), "Umlaute");
        ASSERT_EQ(::mkfifo(QFile::encodeName(tree() + QStringLiteral("/leer-fifo")).constData(), 0600), 0);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(RemoveTree, RemovesEverythingInsideAndNothingOutside)
{
    buildTree();
    const TreeSnapshot outsideBefore = snapshotTree(outside());
    const FolderRemoval r = RemoveFolderTree(tree());
    EXPECT_TRUE(r.removed) << r.reason.toStdString();
    EXPECT_TRUE(r.reason.isEmpty());
    EXPECT_TRUE(r.leftBehind.isEmpty());
    EXPECT_FALSE(existsNoFollow(tree()));
    const TreeSnapshot outsideAfter = snapshotTree(outside());
    EXPECT_EQ(outsideAfter, outsideBefore) << describeDifference(outsideBefore, outsideAfter);
}

TEST_F(RemoveTree, TrailingSlashesNameTheSameFolder)
{
    for (const QString &suffix : {QStringLiteral("/"), QStringLiteral("//"), QStringLiteral("/./")}) {
        SCOPED_TRACE(suffix.toStdString());
        buildTree();
        makeFile(m_root + QStringLiteral("/baum-nachbar/bleibt.txt"), "Nachbar");
        const FolderRemoval r = RemoveFolderTree(tree() + suffix);
        EXPECT_TRUE(r.removed) << r.reason.toStdString();
        EXPECT_FALSE(existsNoFollow(tree()));
        EXPECT_TRUE(existsNoFollow(m_root + QStringLiteral("/baum-nachbar/bleibt.txt")));
        EXPECT_TRUE(existsNoFollow(m_root));
    }
}

// Deeper than the walk keeps descriptors open: the parents are found again
// through ".." and checked.
TEST_F(RemoveTree, RemovesTreesDeeperThanItsDescriptorBudget)
{
    QString path = tree();
    for (int depth = 0; depth < 300; ++depth) {
        path += QStringLiteral("/e");
        if (depth % 50 == 0) {
            makeFile(path + QStringLiteral("/datei"), QByteArray::number(depth));
            makeLink(outside(), path + QStringLiteral("/raus"));
        }
    }
    makeFolder(path);
    markTree();
    const FolderRemoval r = RemoveFolderTree(tree());
    EXPECT_TRUE(r.removed) << r.reason.toStdString();
    EXPECT_FALSE(existsNoFollow(tree()));
    EXPECT_TRUE(existsNoFollow(outside() + QStringLiteral("/wichtig.txt")));
}

TEST_F(RemoveTree, RefusalDeletesNothing)
{
    buildTree();
    makeLink(tree(), m_root + QStringLiteral("/verweis"));
    const TreeSnapshot before = snapshotTree(m_root);
    const FolderRemoval r = RemoveFolderTree(m_root + QStringLiteral("/verweis"));
    EXPECT_FALSE(r.removed);
    EXPECT_TRUE(r.reason.contains(QStringLiteral("symbolische Verknüpfung"))) << r.reason.toStdString();
    const TreeSnapshot after = snapshotTree(m_root);
    EXPECT_EQ(after, before) << describeDifference(before, after);
}

TEST_F(RemoveTree, LeavesAMountedFileSystemAloneAndNamesIt)
{
    buildTree();
    const QString mountPoint = tree() + QStringLiteral("/sub/eingehaengt");
    SmallDisk disk(mountPoint, 256);
    KORDAVO_REQUIRE(disk.mounted(), "permission to mount a tmpfs (a small disk)");
    makeFile(mountPoint + QStringLiteral("/auf-dem-tmpfs.txt"), "tmpfs");
    makeFolder(mountPoint + QStringLiteral("/ordner"));
    const TreeSnapshot mountedBefore = snapshotTree(mountPoint);

    const FolderRemoval r = RemoveFolderTree(tree());
    EXPECT_FALSE(r.removed);
    EXPECT_TRUE(r.reason.startsWith(QStringLiteral("Der Ordner \"") + tree()
                                    + QStringLiteral("\" wurde nicht vollständig gelöscht.")))
        << r.reason.toStdString();
    EXPECT_TRUE(r.reason.contains(mountPoint + QStringLiteral(" (eingehängtes Dateisystem, nicht angetastet)")))
        << r.reason.toStdString();
    EXPECT_EQ(r.leftBehind, QStringList{mountPoint});
    const TreeSnapshot mountedAfter = snapshotTree(mountPoint);
    EXPECT_EQ(mountedAfter, mountedBefore) << describeDifference(mountedBefore, mountedAfter);
    // Everything else went; only the folders that hold the mount remain, and
    // the mark, which goes last, so the rest can still be deleted later.
    EXPECT_EQ(QDir(tree()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral(".kordavo-programmordner"), QStringLiteral("sub")}));
    EXPECT_EQ(QDir(tree() + QStringLiteral("/sub"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("eingehaengt")});
}

// A bind mount of a folder of the same file system has the same device
// number; it is still another mount and stays untouched.
TEST_F(RemoveTree, LeavesABindMountOfAnOutsideFolderAlone)
{
    buildTree();
    const QString mountPoint = tree() + QStringLiteral("/gebunden");
    BindMount bind(outside(), mountPoint);
    KORDAVO_REQUIRE(bind.mounted(), "permission to bind-mount a folder");
    const TreeSnapshot outsideBefore = snapshotTree(outside());
    const FolderRemoval r = RemoveFolderTree(tree());
    EXPECT_FALSE(r.removed);
    EXPECT_TRUE(r.reason.contains(mountPoint + QStringLiteral(" (eingehängtes Dateisystem, nicht angetastet)")))
        << r.reason.toStdString();
    const TreeSnapshot outsideAfter = snapshotTree(outside());
    EXPECT_EQ(outsideAfter, outsideBefore) << describeDifference(outsideBefore, outsideAfter);
}

// Another process keeps replacing subfolders of the tree by links to the
// outside folder while the tree is deleted. The deletion ends in bounded
// time and never reaches through a link, over many repetitions.
TEST_F(RemoveTree, FoldersSwappedForLinksDuringTheDeletionAreNeverFollowed)
{
    constexpr int kRepetitions = 40;
    constexpr int kDepth = 16;
    const TreeSnapshot outsideBefore = snapshotTree(outside());
    long totalSwaps = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        SCOPED_TRACE(repetition);
        // A deep chain with side folders and files on every level.
        std::vector<std::string> arguments = {QFile::encodeName(outside()).toStdString(), "1500",
                                              std::to_string(repetition + 1)};
        markTree();
        QString level = tree();
        for (int depth = 0; depth < kDepth; ++depth) {
            for (int side = 0; side < 3; ++side) {
                const QString sideFolder = level + QStringLiteral("/seite%1").arg(side);
                for (int f = 0; f < 8; ++f)
                    makeFile(sideFolder + QStringLiteral("/d%1").arg(f), "x");
                arguments.push_back(QFile::encodeName(sideFolder).toStdString());
            }
            level += QStringLiteral("/tiefer");
            makeFolder(level);
            arguments.push_back(QFile::encodeName(level).toStdString());
        }

        SwapperProcess swapper(arguments);
        ASSERT_TRUE(swapper.started());
        QElapsedTimer clock;
        clock.start();
        const FolderRemoval r = RemoveFolderTree(tree());
        const qint64 elapsed = clock.elapsed();
        totalSwaps += swapper.stop();

        EXPECT_LT(elapsed, 20000);
        if (!r.removed) {
            EXPECT_FALSE(r.reason.isEmpty());
        }
        const TreeSnapshot outsideAfter = snapshotTree(outside());
        ASSERT_EQ(outsideAfter, outsideBefore) << describeDifference(outsideBefore, outsideAfter);
        // What the swapper left behind is cleared for the next round without
        // following anything either. (A deletion that lost its race at the
        // very end has removed the mark already.)
        if (existsNoFollow(tree()))
            markTree();
        RemoveFolderTree(tree());
        ASSERT_FALSE(existsNoFollow(tree()));
    }
    // The swapper really raced the deletions.
    EXPECT_GT(totalSwaps, kRepetitions);
}

} // namespace
