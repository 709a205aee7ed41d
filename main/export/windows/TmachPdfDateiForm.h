#pragma once
#include "export/Composition.h"
#include "common/Dialogs.h"
#include "export/ExportDocument.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TmachPdfDateiForm;
}

namespace kordavo {

// What a PDF command hands to the export window: the kind, the parts of the
// chart picture (composed by the window), the table picture, the patient
// data and the name proposed for the file.
struct PdfRequest {
    DocumentKind kind = DocumentKind::ChartOnly;
    ChartPictureParts chartParts;
    QImage tablePicture;
    bool insertPatientData = false;
    PatientPlace place = PatientPlace::None;
    QStringList patientLines;
    QString proposedPath; // without ".pdf"
};

// The PDF export window ("PDF-Erzeugung"). Shown with work pending, it hides
// itself and does the work: asks for the file, composes the chart picture,
// writes the document and opens it with the desktop's PDF viewer. A
// document that could not be written is reported in German and never
// opened.
class TmachPdfDateiForm : public QDialog
{
    Q_OBJECT
public:
    explicit TmachPdfDateiForm(QWidget *parent = nullptr);
    ~TmachPdfDateiForm() override;

    // Sets the work pending and shows the window; the work runs once it is
    // shown.
    void start(const PdfRequest &request);
    bool workPending() const { return m_pending; }

signals:
    // The work is over: the document written (its path), or none (empty:
    // cancelled or failed).
    void finished(const QString &writtenPath);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void work();
    // The document's path from the save dialog, always ending in ".pdf";
    // empty when the user cancelled.
    static QString chooseDocumentPath(FileDialogRequest save);

    std::unique_ptr<Ui::TmachPdfDateiForm> ui;
    PdfRequest m_request;
    bool m_pending = false;
};

} // namespace kordavo
