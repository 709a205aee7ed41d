/*
 * Helpers for uninstall tests. They snapshot a folder tree for before and after comparison, make
 * files, folders and links, and hold a bind mount for an object's lifetime. They also run a
 * function in a chrooted child process and read its text back through a pipe. SwapperProcess
 * spawns tree_swapper with posix_spawn, waits for its "go" line, and on stop() sends SIGTERM and
 * reads the swap count it prints.
 */
#include "TreeSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <spawn.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the swapper gets this process's environment.
extern char **environ;

namespace kordavo::test {
namespace {

// Recurses depth-first. The root itself is stored under the empty key, so a missing root gives the
// single entry {"": "missing"}.
void snapshotInto(const std::string &root, const std::string &relative, TreeSnapshot &out)
{
    const std::string path = relative.empty() ? root : root + '/' + relative;
    struct stat st {
    };
    if (::lstat(path.c_str(), &st) != 0) {
        out[relative] = "missing";
        return;
    }
    std::ostringstream entry;
    // The inode is included, so a file replaced by another with identical content and mode still
    // counts as changed. A 0644 regular file shows as "100644 ino 1234 file ...".
    entry << std::oct << st.st_mode << std::dec << " ino " << st.st_ino << ' ';
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        // readlink does not NUL-terminate, so its byte count sets the length; a failed read
        // records an empty target.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        entry << "-> " << std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    } else if (S_ISREG(st.st_mode)) {
        QFile f(QFile::decodeName(path.c_str()));
        // Content is hex-encoded so any bytes compare and print safely.
        entry << "file " << (f.open(QIODevice::ReadOnly) ? f.readAll().toHex().toStdString() : "unreadable");
    } else if (S_ISDIR(st.st_mode)) {
        entry << "folder";
    }
    out[relative] = entry.str();
    // lstat was used, so a link to a folder is recorded as a link and never descended into.
    if (!S_ISDIR(st.st_mode))
        return;
    DIR *dir = ::opendir(path.c_str());
    if (!dir)
        return;
    // readdir order does not matter, because the map keeps its keys sorted.
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            snapshotInto(root, relative.empty() ? name : relative + '/' + name, out);
    }
    ::closedir(dir);
}

} // namespace

TreeSnapshot snapshotTree(const QString &folder)
{
    TreeSnapshot out;
    snapshotInto(QFile::encodeName(folder).toStdString(), std::string(), out);
    return out;
}

std::string describeDifference(const TreeSnapshot &before, const TreeSnapshot &after)
{
    std::ostringstream text;
    // Before {a, b} and after {b altered, c} give "gone: a", "changed: b", "new: c", with gone and
    // changed entries listed before new ones.
    for (const auto &[path, what] : before) {
        const auto it = after.find(path);
        if (it == after.end())
            text << "gone: " << path << '\n';
        else if (it->second != what)
            text << "changed: " << path << '\n';
    }
    for (const auto &[path, what] : after)
        if (!before.count(path))
            text << "new: " << path << '\n';
    return text.str();
}

void makeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first. A failed ASSERT returns only from this helper, so the
    // caller continues unless it checks for a fatal failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void makeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

void makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
        << link.toStdString();
}

bool existsNoFollow(const QString &path)
{
    struct stat st {
    };
    // True for a dangling link, since the link itself is examined.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

BindMount::BindMount(const QString &from, const QString &onto) : m_onto(onto)
{
    // The mount point must exist before mounting. Without the needed rights, mount fails and
    // mounted() reports false.
    QDir().mkpath(onto);
    m_mounted =
        ::mount(QFile::encodeName(from).constData(), QFile::encodeName(onto).constData(), nullptr, MS_BIND, nullptr)
        == 0;
}

BindMount::~BindMount()
{
    // A detached unmount succeeds even if something still uses the mount.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_onto).constData(), MNT_DETACH);
}

SandboxRun runInSandbox(const QString &root, const QString &cwd, const std::function<QString()> &body)
{
    SandboxRun run;
    int fds[2];
    if (::pipe(fds) != 0)
        return run;
    const QByteArray rootBytes = QFile::encodeName(root);
    const QByteArray cwdBytes = QFile::encodeName(cwd);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return run;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // chdir runs after chroot, so cwd is resolved inside the new root; exit code 3 marks this
        // failure.
        if (::chroot(rootBytes.constData()) != 0 || ::chdir(cwdBytes.constData()) != 0)
            ::_exit(3);
        const QByteArray text = body().toUtf8();
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.constData() + done, static_cast<size_t>(text.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // ok is false for a nonzero exit and for death by a signal.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.output = QString::fromUtf8(text);
    return run;
}

SwapperProcess::SwapperProcess(const std::vector<std::string> &arguments)
{
    // KORDAVO_TEST_BIN is the build folder that test_main fills in when it is unset.
    std::vector<std::string> all = {QFile::encodeName(qEnvironmentVariable("KORDAVO_TEST_BIN")).toStdString()
                                    + "/tree_swapper"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    // argv points into the strings of all, which stays alive until posix_spawn returns.
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return;
    // The child's stdout becomes the pipe's write end, and its copy of the read end is closed.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        m_pid = -1;
        ::close(out[0]);
        return;
    }
    m_output = ::fdopen(out[0], "r");
    char line[64] = {};
    // Blocks until the first line arrives; started is true only when that line is exactly "go\n".
    m_started = m_output && std::fgets(line, sizeof line, m_output) && std::strcmp(line, "go\n") == 0;
}

SwapperProcess::~SwapperProcess()
{
    stop();
}

long SwapperProcess::stop()
{
    long swaps = 0;
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        char line[64] = {};
        if (m_output && std::fgets(line, sizeof line, m_output))
            swaps = std::atol(line);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_output) {
        std::fclose(m_output);
        m_output = nullptr;
    }
    return swaps;
}

} // namespace kordavo::test
