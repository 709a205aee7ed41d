#include "common/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kordavo {

namespace {

QString errnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // close() reports write-back errors of some file systems (NFS, FUSE).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool copyBytes(int in, int out, qint64 &total, QString &why)
{
    // The kernel copies without a trip through user space where it can; a
    // source it cannot copy that way (a pipe, another file system on an old
    // kernel) goes through the buffer below before anything was copied.
    total = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) {
            total += n;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (total == 0
            && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF))
            break;
        why = errnoText("copy");
        return false;
    }
    constexpr size_t kChunk = 1 << 20;
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), kChunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            why = errnoText("read");
            return false;
        }
        if (got == 0)
            return true;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t n = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                why = n < 0 ? errnoText("write") : QStringLiteral("write: 0");
                return false;
            }
            done += n;
        }
        total += got;
    }
}

// A name beside the target that no reader takes for a picture or document.
QByteArray temporaryName(const QByteArray &folder, const QByteArray &fileName)
{
    return folder + "/." + fileName + ".teil-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

} // namespace

bool copyFileAtomic(const QString &source, const QString &target, QString *error)
{
    QString why;
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };

    Fd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return fail(errnoText("open") + QStringLiteral(" (%1)").arg(source));

    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray finalName = QFile::encodeName(info.absoluteFilePath());
    const QByteArray fileName = QFile::encodeName(info.fileName());

    // First choice: a file without a name, so a killed copy leaves nothing.
    Fd out(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    QByteArray namedTemporary;
    if (out.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errnoText("open") + QStringLiteral(" (%1)").arg(info.absolutePath()));
        namedTemporary = temporaryName(folder, fileName);
        out.reset(::open(namedTemporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.get() < 0)
            return fail(errnoText("open") + QStringLiteral(" (%1)").arg(info.absolutePath()));
    }
    auto dropTemporary = [&] {
        if (!namedTemporary.isEmpty())
            ::unlink(namedTemporary.constData());
    };

    qint64 total = 0;
    struct stat written {
    };
    if (!copyBytes(in.get(), out.get(), total, why)) {
        dropTemporary();
        return fail(why);
    }
    if (::fstat(out.get(), &written) != 0 || written.st_size != total) {
        dropTemporary();
        return fail(QStringLiteral("short write"));
    }

    if (namedTemporary.isEmpty()) {
        // Give the finished file a name: straight under the target's name
        // when there is none yet, else under a temporary one that then
        // replaces the older copy in one step.
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(out.get());
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, finalName.constData(), AT_SYMLINK_FOLLOW) == 0) {
            if (out.close())
                return true;
            // The file system could not write it back: take the name away again.
            const QString text = errnoText("close");
            ::unlink(finalName.constData());
            return fail(text);
        }
        if (errno != EEXIST)
            return fail(errnoText("link"));
        namedTemporary = temporaryName(folder, fileName);
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, namedTemporary.constData(), AT_SYMLINK_FOLLOW) != 0)
            return fail(errnoText("link"));
    }
    if (!out.close()) {
        const QString text = errnoText("close");
        dropTemporary();
        return fail(text);
    }
    if (::rename(namedTemporary.constData(), finalName.constData()) != 0) {
        const QString text = errnoText("rename");
        dropTemporary();
        return fail(text);
    }
    return true;
}

} // namespace kordavo
