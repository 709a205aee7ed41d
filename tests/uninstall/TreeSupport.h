#pragma once
#include "support/Tools.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kordavo::test {

// Everything below a folder as it lies on disk, links not followed: type,
// mode, inode, content or link target per relative path.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot snapshotTree(const QString &folder);
// Readable differences of two snapshots, for a failure message.
std::string describeDifference(const TreeSnapshot &before, const TreeSnapshot &after);

void makeFile(const QString &path, const QByteArray &bytes);
void makeFolder(const QString &path);
void makeLink(const QString &target, const QString &link);
bool existsNoFollow(const QString &path);

// A folder bind-mounted onto another for the life of the object.
class BindMount
{
public:
    BindMount(const QString &from, const QString &onto);
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_onto;
    bool m_mounted = false;
};

// Runs body in a child process whose root is root (chroot) and whose
// current folder is cwd; body's text comes back. Deletion with a broken
// rule then cannot reach the real system. ok is false where chroot is not
// permitted.
struct SandboxRun {
    bool ok = false;
    QString output;
};
SandboxRun runInSandbox(const QString &root, const QString &cwd, const std::function<QString()> &body);

// The race tests' other process (tree_swapper, see there for its
// arguments), started without copying this one. It has begun its work once
// the constructor returns with started().
class SwapperProcess
{
public:
    explicit SwapperProcess(const std::vector<std::string> &arguments);
    ~SwapperProcess();
    SwapperProcess(const SwapperProcess &) = delete;
    SwapperProcess &operator=(const SwapperProcess &) = delete;
    bool started() const { return m_started; }
    // Stops it and returns how many swaps it made.
    long stop();

private:
    pid_t m_pid = -1;
    FILE *m_output = nullptr;
    bool m_started = false;
};

} // namespace kordavo::test
