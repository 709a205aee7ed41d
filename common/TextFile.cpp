/*
 * Reads and writes text files as Windows-1252 lines with CRLF endings: decoding goes through
 * fromWin1252 and splitTextLines, encoding through toWin1252 with a CRLF after every line, and
 * writing replaces the file through AtomicFile.
 */
#include "common/TextFile.h"

#include "common/AtomicFile.h"
#include "common/Win1252.h"

#include <QFile>

namespace kordavo {

// Accepts LF and CRLF endings; a final line ending adds no empty line, so "a\r\nb\n" gives a and
// b, while "a\n\nb" keeps the empty middle line.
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
        // The last line gets a CRLF too, which splitTextLines drops again on reading.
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
    return decodeTextLines(bytes);
}

QStringList decodeTextLines(const QByteArray &bytes)
{
    return splitTextLines(fromWin1252(bytes));
}

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFile f(path);
    if (f.open() && f.write(bytes) && f.commit())
        return true;
    // The error text is filled in only when the caller passed somewhere to put it.
    if (error)
        *error = f.errorString();
    return false;
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomic(path, encodeCrLfLines(lines), error);
}

} // namespace kordavo
