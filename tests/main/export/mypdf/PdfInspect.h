#pragma once
#include "support/TestEnv.h"
#include "export/mypdf/mypdf.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace kordavo::test {

// One object of a PDF file as the cross-reference table finds it.
struct PdfObject {
    QByteArray text; // from after "N 0 obj\r\n" up to "stream" or "endobj"
    bool hasStream = false;
    QByteArray stream; // the stream data as stored, /Length bytes
};

// Reads a file the way a strict reader would: the xref at startxref, every
// offset must point at its "N 0 obj", every stream's /Length (direct or an
// indirect object) must end right before "endstream" (with at most a CR LF in
// between). Fills objects by number; returns the first problem, or "".
QString inspectPdf(const QByteArray &pdf, QMap<int, PdfObject> &objects);

// zlib format inflate; empty with ok = false when the data is not valid.
QByteArray inflated(const QByteArray &data, bool *ok = nullptr);
// zlib format deflate at the default level.
QByteArray deflatedDefault(const QByteArray &data);

// Points the process's temporary folder at a private, empty folder while it
// lives, so a test can see what the writer parks there and leaves behind.
class PrivateTempPath
{
public:
    PrivateTempPath();
    ~PrivateTempPath();
    PrivateTempPath(const PrivateTempPath &) = delete;
    PrivateTempPath &operator=(const PrivateTempPath &) = delete;

    QString path() const { return m_path; }
    // Every file below the folder, relative to it.
    QStringList entries() const;
    // Makes the folder unusable (it is removed) or usable again.
    void breakFolder();

private:
    QTemporaryDir m_base;
    QString m_path;
    QByteArray m_old;
    bool m_hadOld;
};

// Writes one document with the writer's defaults changed only by fill, which
// runs between BeginDoc and EndDoc. The bytes of the file, empty on failure.
QByteArray makePdf(const QString &path, const std::function<void(TmachPDF &)> &fill,
                   const std::function<void(TmachPDF &)> &setup = {});

// A picture of one colour over its upper half and another below.
QImage twoBandPicture(int width, int height, QRgb top, QRgb bottom);

} // namespace kordavo::test
