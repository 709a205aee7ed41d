/*
 * Turns a patient data file into lines for the documents. A missing or unnamed file fails with
 * NoPatientFileText(). A file that cannot be opened or read fails with an Error naming its path.
 * Otherwise the bytes are split by decodeTextLines.
 */
#include "export/PatientData.h"

#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace kordavo {

QString NoPatientFileText()
{
    return QStringLiteral("Sie haben keine Patientendaten-Datei ausgewählt!");
}

QStringList PatientDataLines(const QByteArray &bytes)
{
    return decodeTextLines(bytes);
}

bool PatientFileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

Result<QStringList> ReadPatientData(const QString &path)
{
    // This failure uses Outcome::failure's default message type, not MsgType::Error.
    if (!PatientFileExists(path))
        return Outcome::failure(NoPatientFileText());
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Covers both a failed open and a read error. An empty file that opens cleanly is passed on as
    // it is.
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
        return Outcome::failure(QStringLiteral("Die Datei mit den Patientendaten ") + path
                                    + QStringLiteral(" kann nicht gelesen werden."),
                                MsgType::Error);
    return PatientDataLines(bytes);
}

} // namespace kordavo
