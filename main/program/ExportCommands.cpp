/*
 * Runs the JPEG and PDF export commands of the main window and the table window. Picture commands
 * need a shown month (pictureTarget). They save through PictureExport with the progress window
 * open and CommandTiming's pauses passed in as a callback. PDF commands ask for patient data, fill
 * a PdfRequest and hand it to the PDF window, which writes the document later from the event loop.
 * The main window's table-based commands only open the table window with a pending request,
 * because the table picture comes from that window's grid.
 */
#include "program/ExportCommands.h"

#include "program/CommandTiming.h"

#include "program/MainCommands.h"
#include "chart/MonthChart.h"
#include "export/MonthPictures.h"
#include "export/PictureName.h"
#include "export/windows/TBildspeichernForm.h"
#include "export/windows/TPatientenDatenInPDFform.h"
#include "table/windows/TTabellenDlg.h"

#include <QMetaObject>

namespace kordavo {

ExportCommands::ExportCommands(AppState &state, MonthChart &chart, MainCommands &mainCommands, CommandTiming &timing,
                               const Windows &windows, QObject *parent)
    : QObject(parent),
      m_state(state),
      m_chart(chart),
      m_mainCommands(mainCommands),
      m_timing(timing),
      m_windows(windows)
{
}

ChartPictureParts ExportCommands::pictureParts() const
{
    // The layout is asked of the main window at each call, so the parts match what it shows now.
    return MonthPictureParts(m_chart, m_state, m_windows.pictureLayout());
}

std::optional<PictureTarget> ExportCommands::pictureTarget() const
{
    const std::optional<PictureTarget> target =
        PictureExport::target(m_state.titleText(), m_state.userName(), m_state.settings().dataFolder);
    // The message is shown here, so callers only have to return.
    if (!target)
        MessageDlg(NoMonthShownText(), MsgType::Information);
    return target;
}

bool ExportCommands::saveChartPicture(const PictureTarget &target, bool quiet)
{
    // When replacing is refused, no progress window opens.
    if (!PictureExport::mayReplace(target))
        return false;
    TBildspeichernForm &progress = m_windows.progress;
    progress.begin(QStringLiteral("Grafik speichern"),
                   PictureProgressText(false, m_state.settings().dataFolderName, target.year), 4);
    // The pause callback lets the export wait while window messages run.
    const Result<QString> saved =
        m_pictures.saveChartPicture(target, pictureParts(), [this](int ms) { m_timing.pause(ms); });
    progress.finish();
    if (!ShowOutcome(saved))
        return false;
    if (!quiet)
        MessageDlg(PictureSavedText(saved.value()), MsgType::Information);
    return true;
}

void ExportCommands::GrafikspeichernalsBilddateiClick()
{
    // Brings the main window back to its normal size first, so the save dialogs open out of a
    // normal window.
    m_timing.restoreMainWindow();
    if (const std::optional<PictureTarget> target = pictureTarget())
        saveChartPicture(*target);
}

void ExportCommands::GrafikplusTabellespeichernalsBilddateiClick()
{
    m_timing.restoreMainWindow();
    const std::optional<PictureTarget> target = pictureTarget();
    if (!target)
        return;
    // Saved quietly: the table picture that follows shows the only message.
    if (!saveChartPicture(*target, true))
        return;
    m_timing.pause(1000);
    m_mainCommands.showTableWindow(TablePendingRequest::PictureJpg);
}

QImage ExportCommands::tablePicture()
{
    const Result<QImage> picture = MonthTablePicture(m_windows.tableDialog.grid(), m_state);
    ShowOutcome(picture);
    // On failure the image is null, and its message has already been shown.
    return picture.hasValue() ? picture.value() : QImage();
}

void ExportCommands::TabelleGrafikplusTabellespeichernalsBilddateiClick()
{
    // The chart picture of the month shown, made of what the month shows
    // now; otherwise it is made first, quietly.
    const std::optional<PictureTarget> target = pictureTarget();
    if (!target)
        return;
    // Only a chart picture that is missing or out of date is saved again, with the same 1000 ms
    // pause as on the main window's path.
    if (!m_pictures.holdsChartPicture(*target, pictureParts())) {
        if (!saveChartPicture(*target, true))
            return;
        m_timing.pause(1000);
    }
    TBildspeichernForm &progress = m_windows.progress;
    progress.begin(QStringLiteral("Grafik plus Tabelle speichern"),
                   PictureProgressText(true, m_state.settings().dataFolderName, target->year), 6);
    const QImage table = tablePicture();
    // The progress window closes before returning, so it does not stay open after a failed table
    // picture.
    if (table.isNull()) {
        progress.finish();
        return;
    }
    const Result<QString> saved = m_pictures.saveChartPlusTable(table, [this](int ms) { m_timing.pause(ms); });
    progress.finish();
    if (ShowOutcome(saved))
        MessageDlg(PictureSavedText(saved.value()), MsgType::Information);
}

void ExportCommands::startPdf(DocumentKind kind, const QImage &tablePicture)
{
    TPatientenDatenInPDFform &dialog = m_windows.patientData;
    dialog.setProgramFolder(m_state.settings().programFolder);
    dialog.applyPresets(PresetsFor(kind));
    // Any result other than Rejected counts as "insert". A rejection comes from "Keine Daten
    // einfügen", a missing file, or closing the dialog.
    const bool insert = dialog.exec() != QDialog::Rejected;

    PdfRequest request;
    request.kind = kind;
    // A table-only document needs no chart parts; the PDF window also composes no chart picture
    // for it.
    if (kind != DocumentKind::TableOnly)
        request.chartParts = pictureParts();
    request.tablePicture = tablePicture;
    request.insertPatientData = insert;
    // Without insertion, the place is None and no lines are copied, so lines the dialog kept from
    // an earlier run never reach the request.
    request.place = insert ? dialog.place() : PatientPlace::None;
    if (insert)
        request.patientLines = dialog.lines();
    // The proposed path has no ".pdf"; the PDF window adds it.
    request.proposedPath = ProposedDocumentPath(m_state.settings().dataFolder, m_state.shownYear(),
                                                m_state.shownMonthName(), m_state.userName());
    // start() only shows the window and queues the work, so this returns before the save dialog
    // appears.
    m_windows.pdfForm.start(request);
}

void ExportCommands::GrafikspeichernalsPDFDateiClick()
{
    m_timing.restoreMainWindow();
    // A chart-only document has no table picture, so a null image is passed.
    startPdf(DocumentKind::ChartOnly, {});
}

void ExportCommands::TabellespeichernalsPDFDateiClick()
{
    // The table picture needs the table window's grid, so this only opens the window with the
    // request pending.
    m_mainCommands.showTableWindow(TablePendingRequest::TablePdf);
}

void ExportCommands::GrafikundTabellespeichernalsPDFDateiClick()
{
    m_mainCommands.showTableWindow(TablePendingRequest::ChartAndTablePdf);
}

void ExportCommands::TabelleGrafikspeichernalsPDFDateiClick()
{
    startPdf(DocumentKind::ChartOnly, {});
    // The table window closes now, before the queued PDF work brings up the save dialog.
    m_windows.tableDialog.reject();
}

void ExportCommands::TabelleTabellespeichernalsPDFDateiClick()
{
    const QImage table = tablePicture();
    // A null table means its message was shown, and no patient data dialog opens.
    if (!table.isNull())
        startPdf(DocumentKind::TableOnly, table);
}

void ExportCommands::TabelleGrafikundTabellespeichernalsPDFDateiClick()
{
    const QImage table = tablePicture();
    if (!table.isNull())
        startPdf(DocumentKind::ChartAndTable, table);
}

} // namespace kordavo
