#pragma once
#include <QList>
#include <QString>

namespace kordavo {

// The help document that comes with Kordavo, as headings and paragraphs.
struct HelpBlock {
    enum class Kind { Title, Heading, Paragraph, Item };
    Kind kind;
    QString text;
};
QList<HelpBlock> KordavoHelpText();
// The section on the CSV commands of the menu "Extras" (part of the above).
QList<HelpBlock> CsvHelpSection();

// Writes the help document as a PDF file; false (with a reason) on failure.
bool WriteHelpPdf(const QString &path, QString *error = nullptr);

} // namespace kordavo
