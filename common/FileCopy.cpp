#include "FileCopy.h"

#include "AtomicFile.h"

#include <QFile>

#include <vector>

namespace kordavo {

bool copyFileAtomic(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    AtomicFile out(target);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        out.cancel();
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    if (!out.open())
        return fail(out.errorString());

    constexpr qint64 kChunk = 1 << 20;
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    for (;;) {
        const qint64 got = in.read(buffer.data(), kChunk);
        if (got < 0)
            return fail(in.errorString());
        if (got == 0)
            break;
        if (!out.write(buffer.data(), got))
            return fail(out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        return fail(in.errorString());
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace kordavo
