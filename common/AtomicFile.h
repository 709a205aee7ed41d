#pragma once
#include <QByteArray>
#include <QString>

namespace kordavo {

// A new version of a file, written beside it and put in its place in one
// step. The bytes go to "<target>.kordavo-tmp" in the target's folder; the
// file is synced and renamed over the target only when every write went
// through, so a full disk, an I/O error, a kill or a power cut leaves either
// the old file or the new one, whole.
//
// A save that was killed after creating the temporary file leaves it behind;
// the next save of the same target by the same user takes it over and
// removes it. Anything else under the temporary name (another user's file in
// a folder shared with others, a link) is never written into: it is removed
// and the temporary file made afresh (O_EXCL), or the save fails when it
// cannot be removed. While a save runs it holds a lock on its temporary
// file, so two saves of the same target never write into each other's file.
// The new version gets the permissions of the old one; when they cannot be
// given, the save fails.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &target);
    ~AtomicFile(); // an uncommitted file is removed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, renames over the target and syncs the folder. After a failure
    // the target is as it was and the temporary file is gone.
    bool commit();
    void cancel();

    // The system's reason for the last failure.
    const QString &errorString() const { return m_error; }

    static QString temporaryPathFor(const QString &target);

private:
    bool fail(int err);

    QString m_target;
    QByteArray m_targetPath; // local 8-bit
    QByteArray m_tempPath;
    int m_fd = -1;
    QString m_error;
};

} // namespace kordavo
