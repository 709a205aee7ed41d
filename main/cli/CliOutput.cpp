/*
 * Shared by the commands for what they put out. Text goes to a stream as UTF-8 and is flushed
 * there. samePath and checkOutputs compare paths and throw UsageError on a clash. Pictures are
 * encoded to PNG in memory, with empty bytes as the sign of failure. writeOutputs writes each file
 * atomically and, on the first failure, removes the ones written before it.
 */
#include "cli/CliOutput.h"

#include "cli/CommandLine.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace kordavo::cli {

void writeTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

bool reported(const Outcome &outcome)
{
    return ShowOutcome(outcome);
}

bool samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    // Comparing absolute paths catches outputs that do not exist yet. Canonical paths, which also
    // resolve links, are compared only when both files exist, because QFileInfo gives an empty
    // canonical path for a missing file.
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

void checkOutputs(const QString &table, const QStringList &outputs)
{
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (samePath(outputs.at(i), table))
            throw UsageError{QStringLiteral("Die Tabellendatei wird nie überschrieben: ") + outputs.at(i)};
        // Each pair is compared once. Three outputs, for example, are compared as (1,0), (2,0) and
        // (2,1).
        for (qsizetype j = 0; j < i; ++j) {
            if (samePath(outputs.at(i), outputs.at(j)))
                throw UsageError{QStringLiteral("Zwei Bilder in dieselbe Datei: ") + outputs.at(i)};
        }
    }
}

QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

Outcome writeOutputs(const QList<QPair<QString, QByteArray>> &files)
{
    QStringList written;
    for (const auto &[path, bytes] : files) {
        QString error;
        // Empty bytes come from a failed encoding; they fail without the path being touched.
        if (bytes.isEmpty())
            error = QStringLiteral("Das Bild konnte nicht erzeugt werden.");
        else if (writeFileAtomic(path, bytes, &error)) {
            written << path;
            continue;
        }
        // Only the files written earlier in this call are removed, not the one that failed.
        for (const QString &done : written)
            QFile::remove(done);
        return Outcome::failure(QStringLiteral("Die Datei \"") + path
                                    + QStringLiteral("\" kann nicht erstellt werden. ") + error,
                                MsgType::Error);
    }
    return {};
}

} // namespace kordavo::cli
