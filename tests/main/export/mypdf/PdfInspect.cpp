/*
 * Test helpers for the PDF writer: inspectPdf reads a file strictly from its end, checking the CR
 * LF header and %%EOF, the startxref offset, each xref entry against its "N 0 obj" line and the
 * trailer, and then splits each object into dictionary text and stream bytes. inflated and
 * deflatedDefault wrap zlib so tests can decode stream data or rebuild it. PrivateTempPath points
 * TMPDIR at a private folder for as long as it lives and puts the old value back when destroyed.
 * makePdf runs one TmachPDF document through setup, BeginDoc, fill and EndDoc, and returns the
 * file's bytes. twoBandPicture makes the two-colour pictures the tests place.
 */
#include "PdfInspect.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <zlib.h>

namespace kordavo::test {

QString inspectPdf(const QByteArray &pdf, QMap<int, PdfObject> &objects)
{
    // Cleared first, so after a failed check objects holds only what was filled before that check.
    objects.clear();
    // Only the writer's exact header line with CR LF is accepted; any other version or line ending
    // is reported and not parsed.
    if (!pdf.startsWith("%PDF-1.4\r\n"))
        return QStringLiteral("no header line");
    if (!pdf.endsWith("\r\n%%EOF\r\n"))
        return QStringLiteral("no %%EOF line at the end");

    // Only the last 40 bytes are searched and the pattern must reach their end, so a startxref
    // earlier in the file is never taken.
    static const QRegularExpression tail(QStringLiteral("startxref\r\n(\\d+)\r\n%%EOF\r\n$"));
    const auto tailMatch = tail.match(QString::fromLatin1(pdf.right(40)));
    if (!tailMatch.hasMatch())
        return QStringLiteral("no startxref");
    // This is the byte offset of the "xref" keyword; if it lies past the end, mid yields an empty
    // array and the head check below fails.
    const qsizetype xref = tailMatch.captured(1).toLongLong();

    // Only one subsection starting at object 0 is accepted; for example "0 12" means the free
    // entry 0 plus objects 1 to 11.
    static const QRegularExpression head(QStringLiteral("^xref\r\n0 (\\d+)\r\n"));
    const auto headMatch = head.match(QString::fromLatin1(pdf.mid(xref, 30)));
    if (!headMatch.hasMatch())
        return QStringLiteral("startxref does not point at xref");
    const int size = headMatch.captured(1).toInt();
    // The 20-byte entries begin here, and entry n sits at table + 20 * n, so entry 3 is at table +
    // 60.
    const qsizetype table = xref + headMatch.capturedLength(0);
    if (pdf.mid(table, 20) != "0000000000 65535 f\r\n")
        return QStringLiteral("bad free entry");

    QMap<int, qsizetype> offsets;
    for (int n = 1; n < size; ++n) {
        const QByteArray entry = pdf.mid(table + 20 * n, 20);
        // Every entry must be in use with generation 0; a short entry means the table runs past
        // the end of the file.
        if (entry.size() != 20 || !entry.endsWith(" 00000 n\r\n"))
            return QStringLiteral("bad xref entry %1: %2").arg(n).arg(QString::fromLatin1(entry));
        // The first 10 digits are the byte offset, and it must land exactly on that object's "n 0
        // obj" line.
        const qsizetype offset = entry.left(10).toLongLong();
        const QByteArray objHead = QByteArray::number(n) + " 0 obj\r\n";
        if (pdf.mid(offset, objHead.size()) != objHead)
            return QStringLiteral("xref entry %1 points at something else").arg(n);
        // The stored offset skips the header line, so an object's text starts at its dictionary.
        offsets.insert(n, offset + objHead.size());
    }
    static const QRegularExpression trailer(
        QStringLiteral("^trailer\r\n<< /Size (\\d+)\r\n/Root (\\d+) 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n"));
    // The trailer follows the last entry, its /Size must equal the xref count and /Info must be
    // object 1; /Root is matched but not checked further.
    const auto trailerMatch = trailer.match(QString::fromLatin1(pdf.mid(table + 20 * size, 80)));
    if (!trailerMatch.hasMatch() || trailerMatch.captured(1).toInt() != size)
        return QStringLiteral("bad trailer");

    // First the dictionaries, so indirect lengths can be looked up.
    QMap<int, qsizetype> dataStart;
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        const qsizetype end = pdf.indexOf("endobj\r\n", it.value());
        // The search runs from the object's start, so a "stream" found before "endobj" belongs to
        // this object, and one found after it belongs to a later object.
        const qsizetype stream = pdf.indexOf("stream\r\n", it.value());
        if (end < 0)
            return QStringLiteral("object %1 has no endobj").arg(it.key());
        PdfObject obj;
        if (stream >= 0 && stream < end) {
            obj.hasStream = true;
            obj.text = pdf.mid(it.value(), stream - it.value());
            // Adding 8 skips "stream\r\n", so the data starts at the first stream byte.
            dataStart.insert(it.key(), stream + 8);
        } else {
            obj.text = pdf.mid(it.value(), end - it.value());
        }
        objects.insert(it.key(), obj);
    }
    // The second group is non-empty only for " 0 R", which makes the number a reference to an
    // object whose text holds the length.
    static const QRegularExpression lengthRx(QStringLiteral("/Length (\\d+)( 0 R)?\r\n"));
    for (auto it = dataStart.cbegin(); it != dataStart.cend(); ++it) {
        PdfObject &obj = objects[it.key()];
        const auto m = lengthRx.match(QString::fromLatin1(obj.text));
        if (!m.hasMatch())
            return QStringLiteral("stream %1 without /Length").arg(it.key());
        qsizetype length = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty()) {
            // For "/Length 7 0 R", object 7's trimmed text gives the length; this lookup works
            // because the first loop has already collected every dictionary.
            const int ref = m.captured(1).toInt();
            if (!objects.contains(ref))
                return QStringLiteral("stream %1: missing length object").arg(it.key());
            length = objects.value(ref).text.trimmed().toLongLong();
        }
        obj.stream = pdf.mid(it.value(), length);
        // The 21 bytes cover the longer accepted ending with its leading CR LF; both forms are
        // checked as prefixes, so the data must end right at "endstream" or right before one CR
        // LF.
        const QByteArray after = pdf.mid(it.value() + length, 21);
        if (!after.startsWith("endstream\r\nendobj\r\n") && !after.startsWith("\r\nendstream\r\nendobj\r\n"))
            return QStringLiteral("stream %1: /Length does not match").arg(it.key());
    }
    // An empty string means every check passed.
    return {};
}

QByteArray inflated(const QByteArray &data, bool *ok)
{
    // Zero-initialised so the allocator fields are null and zlib uses its defaults, which
    // inflateInit requires.
    z_stream zs{};
    if (ok)
        *ok = false;
    // inflateInit expects the zlib wrapper with its header and Adler-32 check, not raw deflate or
    // gzip.
    if (inflateInit(&zs) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    QByteArray out;
    char buffer[65536];
    int rc = Z_OK;
    // Each round drains up to 64 KiB of output; the loop ends on Z_STREAM_END, on an error, or on
    // Z_BUF_ERROR when the input runs out before the stream ends.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Only the bytes written in this round are appended: the buffer size minus the space still
        // left.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
    }
    // The data counts as valid only if the stream ended and no input is left, so bytes trailing
    // after the zlib data also count as a failure.
    const bool good = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    if (ok)
        *ok = good;
    // Corrupt or truncated data gives an empty array, never partial output.
    return good ? out : QByteArray();
}

QByteArray deflatedDefault(const QByteArray &data)
{
    // compressBound gives the worst-case size, so compress2 has room for its output; compress2
    // then sets size to the real length, which the truncate below uses.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
              static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// m_base is declared before m_path, so it already exists when m_path is built from it; the tmp
// folder lives inside it and goes away with it.
PrivateTempPath::PrivateTempPath()
    : m_path(m_base.path() + QStringLiteral("/tmp")),
      m_old(qgetenv("TMPDIR")),
      m_hadOld(qEnvironmentVariableIsSet("TMPDIR"))
{
    QDir().mkpath(m_path);
    // qputenv changes the whole process environment, so every thread sees the private folder until
    // the destructor runs.
    qputenv("TMPDIR", QFile::encodeName(m_path));
}

PrivateTempPath::~PrivateTempPath()
{
    // An earlier value is put back even when it was empty; the variable is unset only when there
    // was none.
    if (m_hadOld)
        qputenv("TMPDIR", m_old);
    else
        qunsetenv("TMPDIR");
}

QStringList PrivateTempPath::entries() const
{
    QStringList out;
    // Hidden names and subfolders are included, so a file the writer leaves anywhere below the
    // folder shows up.
    QDirIterator it(m_path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(m_path).relativeFilePath(it.next()));
    // Sorted, so comparisons and failure messages do not depend on directory order.
    out.sort();
    return out;
}

void PrivateTempPath::breakFolder()
{
    QDir(m_path).removeRecursively();
    // A file where the folder should be: nothing can be made below it.
    QFile f(m_path);
    // A fatal assertion here returns only from this helper; the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QByteArray makePdf(const QString &path, const std::function<void(TmachPDF &)> &fill,
                   const std::function<void(TmachPDF &)> &setup)
{
    TmachPDF pdf;
    // This is set before setup, so a setup may still override it.
    pdf.SetDisplayDpi(96, 96);
    pdf.FileName = path;
    // setup runs before BeginDoc so that options such as page size and compression are in place
    // when the document starts; fill runs inside the document.
    if (setup)
        setup(pdf);
    pdf.BeginDoc();
    if (fill)
        fill(pdf);
    if (const Outcome done = pdf.EndDoc(); !done) {
        // The writer's texts become a non-fatal failure, and the empty return value tells the
        // caller that no file was written.
        ADD_FAILURE() << done.texts().join(u'\n').toStdString();
        return {};
    }
    // The bytes are read back from disk, so the result is what EndDoc actually wrote.
    return readBytes(path);
}

QImage twoBandPicture(int width, int height, QRgb top, QRgb bottom)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(top);
    QPainter p(&img);
    // The lower band starts at height / 2 and takes the rest, so a height of 11 gives 5 rows on
    // top and 6 below.
    p.fillRect(0, height / 2, width, height - height / 2, QColor(bottom));
    return img;
}

} // namespace kordavo::test
