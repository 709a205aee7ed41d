/*
 * Gives each test a temporary folder with cfg/ for its settings and prog/ as the current
 * directory, plus helpers for file bytes, a small tmpfs mount and the stage folder path. The
 * QTemporaryDir member is destroyed after the destructor body has moved the current directory
 * back.
 */
#include "support/TestEnv.h"

#include "common/Settings.h"
#include "support/Tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kordavo::test {

// The current directory is captured before the move into prog/ so the destructor can return to it.
TestEnv::TestEnv() : m_oldCwd(QDir::currentPath())
{
    EXPECT_TRUE(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("cfg"));
    QDir(m_dir.path()).mkpath(QStringLiteral("prog"));
    // Settings point at cfg/ before the test reads or writes any of them.
    Settings::setConfigFolder(m_dir.path() + QStringLiteral("/cfg"));
    QDir::setCurrent(m_dir.path() + QStringLiteral("/prog"));
}

TestEnv::~TestEnv()
{
    QDir::setCurrent(m_oldCwd);
}

QString TestEnv::root() const
{
    return m_dir.path();
}

QString TestEnv::programFolder() const
{
    // Ends in '/', so relative names can be appended directly.
    return m_dir.path() + QStringLiteral("/prog/");
}

QString TestEnv::path(const QString &relative) const
{
    return m_dir.path() + u'/' + relative;
}

QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and system files are included and subfolders are walked; only files enter the map,
    // keyed by their path relative to folder, such as "sub/a.txt".
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

SmallDisk::SmallDisk(const QString &folder, int kilobytes) : m_folder(folder)
{
    QDir().mkpath(folder);
    // Counted as mounted only on exit code 0; 64 kilobytes gives the option "size=64k".
    m_mounted =
        runTool(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), folder})
            .exitCode
        == 0;
}

SmallDisk::~SmallDisk()
{
    // Only a folder this object mounted is unmounted.
    if (m_mounted)
        runTool(QStringLiteral("umount"), {m_folder});
}

QString stageDir()
{
    // Empty when KORDAVO_STAGE_DIR is not set.
    return qEnvironmentVariable("KORDAVO_STAGE_DIR");
}

} // namespace kordavo::test
