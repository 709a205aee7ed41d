// The whole-file copy that puts pictures and documents into the cloud
// folder: a copy is complete under its name or not there at all.
#include "common/FileCopy.h"
#include "GalleryFixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray pattern(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 131 + i / 4093) & 0xff);
    return b;
}

TEST(FileCopy, CopiesEveryByteAndReplacesAnOlderCopy)
{
    TestEnv env;
    const QString source = env.path("quelle.jpg");
    const QString target = env.path("ziel/quelle.jpg");
    QDir().mkpath(env.path("ziel"));
    for (const qint64 size : {0LL, 1LL, 4096LL, (1LL << 20) + 17, 3LL * (1 << 20)}) {
        writeBytes(source, pattern(size));
        writeBytes(target, "eine alte Kopie");
        QString error;
        ASSERT_TRUE(copyFileAtomic(source, target, &error)) << error.toStdString();
        EXPECT_EQ(readBytes(target), pattern(size)) << size;
        EXPECT_EQ(entries(env.path("ziel")), QStringList{"quelle.jpg"});
    }
}

TEST(FileCopy, FailuresLeaveTheTargetAsItWas)
{
    TestEnv env;
    writeBytes(env.path("alt.jpg"), "alt");
    QString error;
    EXPECT_FALSE(copyFileAtomic(env.path("fehlt.jpg"), env.path("alt.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(env.path("alt.jpg")), "alt");
    writeBytes(env.path("neu.jpg"), "neu");
    EXPECT_FALSE(copyFileAtomic(env.path("neu.jpg"), env.path("kein/Ordner/neu.jpg")));
    QDir().mkpath(env.path("ordner.jpg"));
    EXPECT_FALSE(copyFileAtomic(env.path("neu.jpg"), env.path("ordner.jpg")));
    EXPECT_TRUE(QFileInfo(env.path("ordner.jpg")).isDir());
}

TEST(FileCopy, AFullDiskLeavesNoPartialFile)
{
    TestEnv env;
    const QString mountPoint = env.path("klein");
    SmallDisk disk(mountPoint, 256);
    KORDAVO_REQUIRE(disk.mounted(), "permission to mount a tmpfs (a small disk)");
    writeBytes(env.path("gross.pdf"), pattern(1 << 20));
    writeBytes(mountPoint + "/gross.pdf", "alt");
    EXPECT_FALSE(copyFileAtomic(env.path("gross.pdf"), mountPoint + "/gross.pdf"));
    EXPECT_EQ(readBytes(mountPoint + "/gross.pdf"), "alt");
    EXPECT_EQ(entries(mountPoint), QStringList{"gross.pdf"});
}

// The copying process is killed while it is half-way through a file: what
// it read from a pipe up to then must not appear under the real name.
TEST(FileCopy, ACopyKilledMidwayLeavesNoPartialFileUnderTheRealName)
{
    TestEnv env;
    const QString child = QStringLiteral(GALLERY_COPY_CHILD);
    ASSERT_TRUE(QFileInfo(child).isExecutable()) << child.toStdString();
    const QString fifo = env.path("quelle.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = env.path("Cloud/2013");
    QDir().mkpath(folder);

    for (const bool hadOldCopy : {false, true}) {
        const QString target = folder + "/Januar_2013_Max_Mustermann.jpg";
        QFile::remove(target);
        if (hadOldCopy)
            writeBytes(target, "die alte, ganze Kopie");

        QProcess copy;
        copy.start(child, {fifo, target});
        ASSERT_TRUE(copy.waitForStarted());
        // Opening the pipe waits for the child to open it for reading; the
        // write of 2 MiB returns only once the child has read all but the
        // pipe's buffer, so it is in the middle of its copy.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const QByteArray half = pattern(2 << 20);
        qint64 done = 0;
        while (done < half.size()) {
            const ssize_t n = ::write(fd, half.constData() + done, static_cast<size_t>(half.size() - done));
            ASSERT_GT(n, 0);
            done += n;
        }
        ASSERT_EQ(copy.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(copy.processId()), SIGKILL);
        ASSERT_TRUE(copy.waitForFinished());
        ::close(fd);
        EXPECT_EQ(copy.exitStatus(), QProcess::CrashExit);

        if (hadOldCopy)
            EXPECT_EQ(readBytes(target), "die alte, ganze Kopie");
        else
            EXPECT_FALSE(QFileInfo::exists(target));
        // Whatever the killed copy left behind is not a picture name.
        for (const QString &name : entries(folder)) {
            if (name != QFileInfo(target).fileName()) {
                EXPECT_FALSE(name.endsWith(".jpg", Qt::CaseInsensitive)) << name.toStdString();
            }
        }
    }
}

} // namespace
