#pragma once
#include "common/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kordavo {

// Where the lines of a patient data file go in a document. At most one
// place is chosen.
enum class PatientPlace {
    None,
    BelowChart,      // under the chart picture on the chart page
    PageBeforeTable, // a page of its own before the table page
    PageAfterTable,  // a page of its own after the table page
};

// The file proposed in the program folder.
inline constexpr const char *kPatientDataFileName = "Patientendaten.txt";

// "Sie haben keine Patientendaten-Datei ausgewählt!"
QString NoPatientFileText();

// The lines of a patient data file's bytes: Windows-1252, CR LF or LF line
// ends, nothing wrapped or changed.
QStringList PatientDataLines(const QByteArray &bytes);

// Whether a patient data file is named and there.
bool PatientFileExists(const QString &path);

// The lines of a Windows-1252 text file as they stand (CR LF or LF line
// ends), for the documents; nothing is wrapped or changed. A missing file
// (or none named) fails with NoPatientFileText(), an unreadable one with
// its own text.
Result<QStringList> ReadPatientData(const QString &path);

} // namespace kordavo
