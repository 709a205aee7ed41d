// The atomic save in a folder that others can write to: a file under the
// temporary name that is not the saver's own leftover is never written into.

#include "common/AtomicFile.h"
#include "support/TestEnv.h"
#include "common/TextFile.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Each id is used as both user and group, so only kSaver's rights decide what the save in the
// child process may do.
constexpr uid_t kSaver = 65534; // nobody: the user who saves
constexpr uid_t kOther = 4242;  // someone else sharing the folder
// Set on the target before the save, and checked again afterwards whether the save succeeded or
// failed.
constexpr mode_t kTargetMode = 0640;

// What lies under the temporary name before the save: nothing, a file of kSaver, a file of kOther,
// or a symbolic link owned by kOther that points to a file of kSaver outside the folder.
enum class Leftover { None, Own, Others, LinkElsewhere };

struct SharedFolderCase {
    const char *name;
    mode_t folderMode;
    Leftover leftover;
    bool saved; // else the save fails and the target stays as it was
};

struct FileFacts {
    bool exists = false;
    uid_t owner = 0;
    mode_t mode = 0;
    QByteArray bytes;
};

// Uses lstat, so for a symbolic link it reports the link itself. Masking with 07777 keeps the
// permission bits plus setuid, setgid and sticky, and drops the file type. A missing path gives
// exists false with zero owner and mode.
FileFacts factsOf(const QString &path)
{
    FileFacts f;
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return f;
    f.exists = true;
    f.owner = st.st_uid;
    f.mode = st.st_mode & 07777;
    f.bytes = readBytes(path);
    return f;
}

// Saves as kSaver in a child process, so that the save runs with that
// user's rights only; true when it reported success.
bool saveAsSaver(const QString &path, const QByteArray &bytes)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Supplementary groups are dropped first and the user id last, since after setuid the
        // child could no longer change its groups. Exit code 3 marks a failed switch, which the
        // parent then counts as a failed save.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kSaver) != 0 || ::setuid(kSaver) != 0)
            ::_exit(3);
        ::_exit(writeFileAtomic(path, bytes) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only a normal exit with status 0 counts as success; a crash or any nonzero code is a
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class AtomicFileShared : public ::testing::TestWithParam<SharedFolderCase>
{
};

TEST_P(AtomicFileShared, OnlyTheSaversOwnLeftoverIsTakenOver)
{
    // Root is needed both to change owners and to switch to another user.
    KORDAVO_REQUIRE(::geteuid() == 0, "root rights (to save as another user)");
    const SharedFolderCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opens the temporary directory to others so that kSaver can reach the shared folder below it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.path() + QStringLiteral("/geteilt");
    const QString target = folder + QStringLiteral("/Eva_03_2024.txt");
    const QString temp = AtomicFile::temporaryPathFor(target);
    const QString elsewhere = dir.path() + QStringLiteral("/anderswo.txt");
    // lchown acts on a link itself rather than on its target. A mode of 0 leaves the mode alone,
    // which the link case needs, because chmod would act on the link's target.
    const auto own = [](const QString &path, uid_t uid, mode_t mode) {
        const QByteArray p = QFile::encodeName(path);
        ASSERT_EQ(::lchown(p.constData(), uid, uid), 0);
        if (mode) {
            ASSERT_EQ(::chmod(p.constData(), mode), 0);
        }
    };
    QDir().mkpath(folder);
    own(folder, 0, c.folderMode);
    writeBytes(target, "alt");
    own(target, kSaver, kTargetMode);
    writeBytes(elsewhere, "fremde Datei");
    own(elsewhere, kSaver, 0644);
    switch (c.leftover) {
    case Leftover::None: break;
    case Leftover::Own:
        writeBytes(temp, "halb");
        own(temp, kSaver, 0600);
        break;
    case Leftover::Others:
        writeBytes(temp, "vom anderen");
        own(temp, kOther, 0666);
        break;
    case Leftover::LinkElsewhere:
        // The link is created first, and own then hands the link itself to kOther, while
        // elsewhere, its target, stays with kSaver.
        ASSERT_TRUE(QFile::link(elsewhere, temp));
        own(temp, kOther, 0);
        break;
    }

    // Writes "neu" over the target, whose old content is "alt".
    const bool saved = saveAsSaver(target, "neu");

    EXPECT_EQ(saved, c.saved);
    const FileFacts after = factsOf(target);
    // On success the content is new, owner and mode are the ones set beforehand, and nothing is
    // left under the temporary name.
    if (c.saved) {
        EXPECT_EQ(after.bytes, "neu");
        EXPECT_EQ(after.owner, kSaver);
        EXPECT_EQ(after.mode, kTargetMode);
        EXPECT_FALSE(factsOf(temp).exists);
    } else {
        EXPECT_EQ(after.bytes, "alt");
        EXPECT_EQ(after.owner, kSaver);
        EXPECT_EQ(after.mode, kTargetMode);
        // The other user's file is left to its owner.
        EXPECT_EQ(factsOf(temp).owner, kOther);
        EXPECT_EQ(factsOf(temp).bytes, "vom anderen");
    }
    // In every case, the link case included, the file outside the folder keeps its content, so the
    // save never wrote through the temporary name.
    EXPECT_EQ(readBytes(elsewhere), "fremde Datei");
}

// Only the sticky folder case expects failure: there kSaver may not remove or replace kOther's
// file, while in the 0777 folder it may. The last argument names each instance after its case's
// name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileShared,
    ::testing::Values(SharedFolderCase{"NoLeftover", 0777, Leftover::None, true},
                      SharedFolderCase{"OwnLeftover", 0777, Leftover::Own, true},
                      SharedFolderCase{"OthersLeftover", 0777, Leftover::Others, true},
                      SharedFolderCase{"OthersLeftoverInStickyFolder", 01777, Leftover::Others, false},
                      SharedFolderCase{"LinkToAFileElsewhere", 0777, Leftover::LinkElsewhere, true}),
    [](const ::testing::TestParamInfo<SharedFolderCase> &param) { return std::string(param.param.name); });

} // namespace
