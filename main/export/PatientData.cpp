#include "PatientData.h"

#include "TextFile.h"

#include <QFileInfo>

namespace kordavo {

QString NoPatientFileText()
{
    return QStringLiteral("Sie haben keine Patientendaten-Datei ausgewählt!");
}

PatientDataRead ReadPatientData(const QString &path)
{
    PatientDataRead out;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        out.error = NoPatientFileText();
        return out;
    }
    out.lines = readTextLines(path);
    if (!out.lines)
        out.error = QStringLiteral("Die Datei mit den Patientendaten ") + path
                    + QStringLiteral(" kann nicht gelesen werden.");
    return out;
}

} // namespace kordavo
