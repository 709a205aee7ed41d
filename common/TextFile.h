#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kordavo {

// Line ends are CR LF when written; CR LF and a lone LF both end a line when
// read. A final line end does not start another (empty) line.
QStringList splitTextLines(const QString &text);

// The lines encoded in Windows-1252, each followed by CR LF.
QByteArray encodeCrLfLines(const QStringList &lines);

// The lines of a Windows-1252 text file's bytes.
QStringList decodeTextLines(const QByteArray &bytes);

// Reads a Windows-1252 text file; nullopt when it cannot be opened.
std::optional<QStringList> readTextLines(const QString &path);

// Replaces the file at path with bytes, or leaves it untouched (AtomicFile):
// the bytes go to a temporary file in the same folder, every write is
// checked and synced, and only a complete file is renamed over the target.
bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// writeFileAtomic of the encoded lines.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace kordavo
