#pragma once
#include "export/ExportDocument.h"
#include "export/PatientData.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TPatientenDatenInPDFform;
}

namespace kordavo {

// Asks before every PDF document whether the lines of a patient data file
// go into it, and where. The file chosen is remembered for the run and read
// afresh at every "OK".
class TPatientenDatenInPDFform : public QDialog
{
    Q_OBJECT
public:
    explicit TPatientenDatenInPDFform(QWidget *parent = nullptr);
    ~TPatientenDatenInPDFform() override;

    // The folder in which "Patientendaten.txt" is proposed.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    // Which places can be chosen and which is ticked, as the document kind
    // wants it.
    void applyPresets(const PatientPlacePresets &presets);

    // The place ticked (None when no box is).
    PatientPlace place() const;
    // The lines of the file, read when the dialog was closed with "OK".
    const QStringList &lines() const { return m_lines; }
    const QString &chosenFile() const { return m_file; }
    QString fileLabelText() const;

    // Handlers.
    void CheckBoxClick(int which);
    void DateiAuswaehlenButtonClick();
    void OKButtonClick();
    void KeineDatenButtonClick();

private:
    std::unique_ptr<Ui::TPatientenDatenInPDFform> ui;
    QString m_programFolder;
    QString m_file;
    QStringList m_lines;
};

} // namespace kordavo
