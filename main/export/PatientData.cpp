#include "PatientData.h"

#include "TextFile.h"

#include <QFileInfo>

namespace kordavo {

QString NoPatientFileText()
{
    return QStringLiteral("Sie haben keine Patientendaten-Datei ausgewählt!");
}

Result<QStringList> ReadPatientData(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return Outcome::failure(NoPatientFileText());
    std::optional<QStringList> lines = readTextLines(path);
    if (!lines)
        return Outcome::failure(QStringLiteral("Die Datei mit den Patientendaten ") + path
                                    + QStringLiteral(" kann nicht gelesen werden."),
                                MsgType::Error);
    return *lines;
}

} // namespace kordavo
