#include "uninstall/RemoveFolderTree.h"

#include "uninstall/FolderRules.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kordavo {
namespace {

// Descriptors one walk holds at most; deeper folders get their parents'
// descriptors back through "..", checked against what was there before.
constexpr int kMaxOpenFolders = 64;
// An entry that keeps changing between file and folder is left after this.
constexpr int kMaxAttempts = 8;
// A folder that keeps filling up while it is emptied is left after this.
constexpr int kMaxScans = 8;
// Lines of the reason; the rest is counted.
constexpr int kMaxReportedLines = 20;

// Marks a folder whose names could not be read (no entry has an empty name).
const std::string kUnreadable;

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    std::uint64_t mountId = 0;
    bool hasMountId = false;
};

bool identify(int fd, Identity &id)
{
    struct stat st {
    };
    if (::fstat(fd, &st) != 0)
        return false;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    // A bind mount of a folder from the same file system keeps st_dev; only
    // the mount id tells it apart.
    struct statx sx {
    };
    id.hasMountId = ::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID);
    id.mountId = id.hasMountId ? sx.stx_mnt_id : 0;
    return true;
}

bool onSameMount(const Identity &a, const Identity &b)
{
    if (a.dev != b.dev)
        return false;
    return !(a.hasMountId && b.hasMountId) || a.mountId == b.mountId;
}

struct Entry {
    std::string name;
    unsigned char type;
};

struct Level {
    int fd = -1; // -1 while given back to stay within kMaxOpenFolders
    Identity id;
    std::string name; // in the parent folder
    std::string path; // for the report
    std::vector<Entry> entries;
    std::size_t next = 0;
    int scans = 0;
    // Names left behind; they are not met again and keep this folder.
    std::set<std::string> kept;
};

class TreeRemover
{
public:
    TreeRemover(int parentFd, std::string rootName, std::string rootPath)
        : m_parentFd(parentFd),
          m_rootName(std::move(rootName)),
          m_rootPath(std::move(rootPath))
    {
    }

    ~TreeRemover()
    {
        for (const Level &l : m_stack)
            if (l.fd >= 0)
                ::close(l.fd);
    }

    void run(int rootFd)
    {
        Level root;
        root.fd = rootFd;
        root.name = m_rootName;
        root.path = m_rootPath;
        if (!identify(rootFd, root.id)) {
            report(m_rootPath, SystemErrorText(errno));
            ::close(rootFd);
            return;
        }
        m_rootId = root.id;
        m_open = 1;
        m_stack.push_back(std::move(root));
        scan(m_stack.back());
        while (!m_stack.empty() && !m_aborted) {
            Level &top = m_stack.back();
            if (top.next < top.entries.size()) {
                const Entry entry = top.entries[top.next++];
                handle(m_stack.size() - 1, entry);
            } else if (!scan(top)) {
                finishTop();
            }
        }
    }

    bool rootRemoved() const { return m_rootRemoved; }
    const QStringList &lines() const { return m_lines; }
    const QStringList &leftBehind() const { return m_leftBehind; }

private:
    // Reads the names still in the folder. False when there are none (or
    // when the folder has changed too often, which leaves what is there).
    bool scan(Level &level)
    {
        level.entries.clear();
        level.next = 0;
        if (level.kept.count(kUnreadable))
            return false;
        const int dupFd = ::fcntl(level.fd, F_DUPFD_CLOEXEC, 0);
        DIR *dir = dupFd >= 0 ? ::fdopendir(dupFd) : nullptr;
        if (!dir) {
            const int error = errno;
            if (dupFd >= 0)
                ::close(dupFd);
            report(level.path, QStringLiteral("Inhalt nicht lesbar: ") + SystemErrorText(error));
            level.kept.insert(kUnreadable);
            return false;
        }
        ::rewinddir(dir);
        const bool root = &level == &m_stack.front();
        while (const dirent *e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || level.kept.count(name) || (root && name == kProgramFolderMark))
                continue;
            level.entries.push_back({name, e->d_type});
        }
        ::closedir(dir);
        if (level.entries.empty())
            return false;
        if (++level.scans > kMaxScans) {
            for (const Entry &e : level.entries)
                keep(level, e.name, QStringLiteral("wurde während des Löschens immer wieder verändert"));
            level.entries.clear();
            return false;
        }
        return true;
    }

    void handle(std::size_t index, const Entry &entry)
    {
        bool asFolder = entry.type == DT_DIR || entry.type == DT_UNKNOWN;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            Level &level = m_stack[index];
            if (asFolder) {
                const int fd = ::openat(level.fd, entry.name.c_str(), kOpenFolderFlags);
                if (fd >= 0) {
                    enter(index, entry.name, fd);
                    return;
                }
                const int error = errno;
                if (error == ENOENT)
                    return;
                if (error == ELOOP || error == ENOTDIR) {
                    // A link or a file now (perhaps swapped in just now):
                    // removed as what it is, never followed.
                    asFolder = false;
                    continue;
                }
                keep(level, entry.name, SystemErrorText(error));
                return;
            }
            if (::unlinkat(level.fd, entry.name.c_str(), 0) == 0 || errno == ENOENT)
                return;
            const int error = errno;
            if (error == EISDIR) {
                asFolder = true;
                continue;
            }
            keep(level, entry.name, SystemErrorText(error));
            return;
        }
        keep(m_stack[index], entry.name, QStringLiteral("wurde während des Löschens immer wieder verändert"));
    }

    void enter(std::size_t index, const std::string &name, int fd)
    {
        Level child;
        child.fd = fd;
        child.name = name;
        child.path = m_stack[index].path + '/' + name;
        if (!identify(fd, child.id)) {
            const int error = errno;
            ::close(fd);
            keep(m_stack[index], name, SystemErrorText(error));
            return;
        }
        if (!onSameMount(child.id, m_rootId)) {
            ::close(fd);
            keep(m_stack[index], name, QStringLiteral("eingehängtes Dateisystem, nicht angetastet"));
            return;
        }
        if (m_open >= kMaxOpenFolders) {
            for (Level &l : m_stack) {
                if (l.fd >= 0) {
                    ::close(l.fd);
                    l.fd = -1;
                    --m_open;
                    break;
                }
            }
        }
        ++m_open;
        m_stack.push_back(std::move(child));
        scan(m_stack.back());
    }

    // The folder on top is as empty as it gets: remove it from its parent.
    void finishTop()
    {
        Level &done = m_stack.back();
        bool keeps = !done.kept.empty();
        if (m_stack.size() == 1) {
            // The mark goes last, once nothing else is left: a folder that
            // could be emptied only in part (by a user without the rights
            // for all of it) is still known for what it is afterwards.
            if (!keeps && ::unlinkat(done.fd, kProgramFolderMark, 0) != 0 && errno != ENOENT) {
                keep(done, kProgramFolderMark, SystemErrorText(errno));
                keeps = true;
            }
            ::close(done.fd);
            --m_open;
            m_stack.pop_back();
            if (keeps)
                return;
            if (::unlinkat(m_parentFd, m_rootName.c_str(), AT_REMOVEDIR) == 0) {
                m_rootRemoved = true;
                return;
            }
            const int error = errno;
            report(m_rootPath, error == ENOTEMPTY || error == EEXIST || error == ENOTDIR
                                   ? QStringLiteral("wurde während des Löschens verändert")
                                   : SystemErrorText(error));
            return;
        }
        Level &parent = m_stack[m_stack.size() - 2];
        if (parent.fd < 0 && !reopenParent(done, parent))
            return;
        ::close(done.fd);
        --m_open;
        const std::string name = done.name;
        m_stack.pop_back();
        Level &level = m_stack.back();
        if (keeps) {
            level.kept.insert(name);
            return;
        }
        if (::unlinkat(level.fd, name.c_str(), AT_REMOVEDIR) == 0)
            return;
        const int error = errno;
        // Gone, swapped for something else, or filled again meanwhile: the
        // parent's next look at its names meets it again.
        if (error == ENOENT || error == ENOTDIR || error == ENOTEMPTY || error == EEXIST)
            return;
        keep(level, name, SystemErrorText(error));
    }

    bool reopenParent(const Level &child, Level &parent)
    {
        const int fd = ::openat(child.fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
        Identity id;
        if (fd >= 0 && identify(fd, id) && id.dev == parent.id.dev && id.ino == parent.id.ino) {
            parent.fd = fd;
            ++m_open;
            return true;
        }
        if (fd >= 0)
            ::close(fd);
        // The folder was moved elsewhere while it was emptied: what lies
        // above it now is not known to be part of the tree.
        report(child.path, QStringLiteral("wurde während des Löschens verschoben; das Löschen wurde abgebrochen"));
        m_aborted = true;
        return false;
    }

    void keep(Level &level, const std::string &name, const QString &why)
    {
        level.kept.insert(name);
        report(level.path + '/' + name, why);
    }

    void report(const std::string &path, const QString &why)
    {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
        m_leftBehind.append(shown);
        m_lines.append(shown + QStringLiteral(" (") + why + u')');
    }

    int m_parentFd;
    std::string m_rootName;
    std::string m_rootPath;
    Identity m_rootId;
    std::vector<Level> m_stack;
    int m_open = 0;
    bool m_rootRemoved = false;
    bool m_aborted = false;
    QStringList m_lines;
    QStringList m_leftBehind;
};

// Opens a checked folder path one name at a time without following any
// link: a folder above the target that was swapped for a link after the
// check cannot move the deletion somewhere else.
int openCheckedFolder(const QByteArray &path)
{
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    for (const QByteArray &name : path.split('/')) {
        if (fd < 0 || name.isEmpty())
            continue;
        const int next = ::openat(fd, name.constData(), kOpenFolderFlags);
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    return fd;
}

QString notRemoved(const QString &folder, const QStringList &lines)
{
    QString text = QStringLiteral("Der Ordner \"%1\" wurde nicht vollständig gelöscht.").arg(folder);
    if (lines.isEmpty())
        return text;
    text += QStringLiteral(" Übrig geblieben:");
    for (qsizetype i = 0; i < lines.size() && i < kMaxReportedLines; ++i)
        text += u'\n' + lines[i];
    if (lines.size() > kMaxReportedLines)
        text += QStringLiteral("\n… und %1 weitere").arg(lines.size() - kMaxReportedLines);
    return text;
}

} // namespace

FolderRemoval RemoveFolderTree(const QString &folder)
{
    FolderRemoval result;
    const FolderCheck check = CheckFolderToDelete(folder, ProtectedHomeFolders());
    if (check.refused()) {
        result.reason = check.refusal;
        return result;
    }
    const QByteArray target = QFile::encodeName(check.target);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray parent = slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray name = target.mid(slash + 1);

    const int parentFd = openCheckedFolder(parent);
    const int rootFd = parentFd >= 0 ? ::openat(parentFd, name.constData(), kOpenFolderFlags) : -1;
    if (rootFd < 0) {
        const int error = errno;
        if (parentFd >= 0)
            ::close(parentFd);
        const QString shown = u'"' + folder + u'"';
        if (error == ELOOP || error == ENOTDIR)
            result.reason = QStringLiteral("%1 wurde gerade durch etwas anderes als einen Ordner ersetzt "
                                           "und wird nicht gelöscht.")
                                .arg(shown);
        else if (error == ENOENT)
            result.reason = QStringLiteral("Der Ordner %1 existiert nicht.").arg(shown);
        else
            result.reason =
                QStringLiteral("Der Ordner %1 kann nicht geöffnet werden (%2).").arg(shown, SystemErrorText(error));
        return result;
    }

    // The mark is looked at once more in the folder as opened: a folder put
    // in its place after the check is deleted only when it is marked too.
    if (!HoldsProgramFolderMark(rootFd)) {
        ::close(rootFd);
        ::close(parentFd);
        result.reason = NotAProgramFolderText(folder);
        return result;
    }
    TreeRemover remover(parentFd, name.toStdString(), target.toStdString());
    remover.run(rootFd);
    ::close(parentFd);
    result.removed = remover.rootRemoved();
    result.leftBehind = remover.leftBehind();
    if (!result.removed)
        result.reason = notRemoved(check.target, remover.lines());
    return result;
}

} // namespace kordavo
