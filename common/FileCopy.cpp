#include "FileCopy.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

#include <vector>

namespace kordavo {

bool copyFileAtomic(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    QSaveFile out(target);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (out.isOpen())
            out.cancelWriting();
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());

    constexpr qint64 kChunk = 1 << 20;
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    qint64 total = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), kChunk);
        if (got < 0)
            return fail(in.errorString());
        if (got == 0)
            break;
        qint64 done = 0;
        while (done < got) {
            const qint64 n = out.write(buffer.data() + done, got - done);
            if (n <= 0)
                return fail(out.errorString());
            done += n;
        }
        total += got;
    }
    if (in.error() != QFileDevice::NoError)
        return fail(in.errorString());
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return fail(out.errorString());
    if (::fsync(out.handle()) != 0)
        return fail(QStringLiteral("fsync"));
    if (out.size() != total)
        return fail(QStringLiteral("short write"));
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace kordavo
