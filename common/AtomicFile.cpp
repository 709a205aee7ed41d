#include "common/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kordavo {
namespace {

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

QString AtomicFile::temporaryPathFor(const QString &target)
{
    return target + QStringLiteral(".kordavo-tmp");
}

AtomicFile::AtomicFile(const QString &target) : m_target(target)
{
    // A link is followed, so the file it points at gets the new version and
    // the link stays a link.
    const QFileInfo info(target);
    if (info.isSymLink() && info.exists())
        m_target = info.canonicalFilePath();
    m_targetPath = QFile::encodeName(m_target);
    m_tempPath = QFile::encodeName(temporaryPathFor(m_target));
}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::fail(int err)
{
    m_error = QString::fromLocal8Bit(std::strerror(err));
    cancel();
    return false;
}

bool AtomicFile::open()
{
    cancel();
    m_error.clear();
    struct stat target {
    };
    const bool targetExists = ::stat(m_targetPath.constData(), &target) == 0;
    if (targetExists && S_ISDIR(target.st_mode))
        return fail(EISDIR);
    // A file the user made read-only stays as it is.
    if (targetExists && ::access(m_targetPath.constData(), W_OK) != 0)
        return fail(errno);

    // A leftover of an earlier save of one's own is taken over: locked,
    // checked to be still the file under that name, emptied. Anything else
    // under that name (another user's file in a shared folder, a link, a
    // pipe) is never written into: it is removed and the file made afresh,
    // or the save fails when it cannot be removed.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(m_tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        const bool fresh = fd >= 0;
        if (!fresh) {
            if (errno != EEXIST)
                return fail(errno);
            fd = ::open(m_tempPath.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        }
        if (fd < 0) {
            if (errno != ENOENT && ::unlink(m_tempPath.constData()) != 0 && errno != ENOENT)
                return fail(errno);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return fail(err);
        }
        // The save that held the lock before may have renamed or removed the
        // file meanwhile; then this descriptor belongs to no temporary file.
        struct stat opened {
        };
        struct stat named {
        };
        if (::fstat(fd, &opened) != 0 || ::lstat(m_tempPath.constData(), &named) != 0 || opened.st_dev != named.st_dev
            || opened.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        if (!fresh && (opened.st_uid != ::geteuid() || !S_ISREG(opened.st_mode) || opened.st_nlink != 1)) {
            // Removed while locked, so no save of its owner is using it.
            const int err = ::unlink(m_tempPath.constData()) == 0 ? 0 : errno;
            ::close(fd);
            if (err != 0)
                return fail(err);
            continue;
        }
        m_fd = fd;
        if (!fresh && ::ftruncate(fd, 0) != 0)
            return fail(errno);
        // The new version keeps the permissions of the old one.
        if (targetExists && ::fchmod(fd, target.st_mode & 07777) != 0)
            return fail(errno);
        return true;
    }
    return fail(EAGAIN);
}

bool AtomicFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return fail(EBADF);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            return fail(ENOSPC);
        done += n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return fail(EBADF);
    if (::fsync(m_fd) != 0)
        return fail(errno);
    // The folder is opened before the rename, so that once the new version
    // has its name nothing is left that could fail the save.
    // A folder that may be written but not listed cannot be synced; the save
    // goes on without that last step then.
    const int folder = ::open(folderOf(m_targetPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && errno != EACCES)
        return fail(errno);
    // The lock is held through the rename: a second save of the same target
    // cannot take over this file before it has its final name.
    if (::rename(m_tempPath.constData(), m_targetPath.constData()) != 0) {
        const int err = errno;
        if (folder >= 0)
            ::close(folder);
        return fail(err);
    }
    ::close(m_fd);
    m_fd = -1;
    // Makes the new name last through a power cut. The new version is in
    // place and readable already, so a failure here does not undo the save.
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicFile::cancel()
{
    if (m_fd < 0)
        return;
    // Removed while the lock is held, so it is certainly this save's file.
    ::unlink(m_tempPath.constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace kordavo
