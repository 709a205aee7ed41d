#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kordavo::test {

// A private folder for one test: its own settings store under cfg/ and the
// current directory moved into prog/ (the program folder) while it lives.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString root() const;          // ends without a separator
    QString programFolder() const; // ends in a separator
    QString path(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// Every file below folder (paths relative to it) with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder);

// Reads a file's bytes; empty when it does not exist.
QByteArray readBytes(const QString &path);
// Writes bytes to a file, creating its folder.
void writeBytes(const QString &path, const QByteArray &bytes);

// A small tmpfs mounted on a folder for the life of the object, to make
// writes fail on a full disk. mounted() is false where mounting is not
// permitted (tests then end through KORDAVO_REQUIRE, see Tools.h).
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// The staged program folder of the build (templates, scripts, programs).
QString stageDir();

} // namespace kordavo::test
