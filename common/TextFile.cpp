#include "TextFile.h"

#include "Win1252.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

namespace kordavo {

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) == u'\n') {
            qsizetype end = i;
            if (end > start && text.at(end - 1) == u'\r')
                --end;
            lines.append(text.mid(start, end - start));
            start = i + 1;
        }
    }
    if (start < n) {
        QString last = text.mid(start);
        if (last.endsWith(u'\r'))
            last.chop(1);
        lines.append(last);
    }
    return lines;
}

QByteArray encodeCrLfLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toWin1252(line);
        out += "\r\n";
    }
    return out;
}

std::optional<QStringList> readTextLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitTextLines(fromWin1252(bytes));
}

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (f.isOpen())
            f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    // QSaveFile::commit() has been seen to succeed after a short write on a
    // full disk, so every step is checked here and the save is cancelled on
    // the first sign of trouble.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return fail(f.errorString());
        done += n;
    }
    if (!f.flush() || f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    if (::fsync(f.handle()) != 0)
        return fail(QStringLiteral("fsync"));
    if (f.size() != bytes.size())
        return fail(QStringLiteral("short write"));
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomic(path, encodeCrLfLines(lines), error);
}

} // namespace kordavo
