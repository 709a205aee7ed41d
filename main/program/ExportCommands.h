#pragma once
#include "app/AppState.h"
#include "export/MonthPictures.h"
#include "export/PictureExport.h"
#include "export/windows/TmachPdfDateiForm.h"

#include <QObject>
#include <functional>
#include <optional>

namespace kordavo {

class MainCommands;
class CommandTiming;
class MonthChart;
class TBildspeichernForm;
class TPatientenDatenInPDFform;
class TTabellenDlg;

// The JPEG and PDF commands of the main window and of the table window. They
// take the month's pictures from the chart and the table window, run the
// export model with the window's pauses and show what it reports; the
// composition root connects the menu entries to them.
class ExportCommands : public QObject
{
    Q_OBJECT
public:
    struct Windows {
        // Where the main window shows the month's pictures now.
        std::function<MonthPictureLayout()> pictureLayout;
        TTabellenDlg &tableDialog;
        TBildspeichernForm &progress;
        TPatientenDatenInPDFform &patientData;
        TmachPdfDateiForm &pdfForm;
    };

    ExportCommands(AppState &state, MonthChart &chart, MainCommands &mainCommands, CommandTiming &timing,
                   const Windows &windows, QObject *parent = nullptr);

    // Main window.
    void GrafikspeichernalsBilddateiClick();
    void GrafikplusTabellespeichernalsBilddateiClick();
    void GrafikspeichernalsPDFDateiClick();
    void TabellespeichernalsPDFDateiClick();
    void GrafikundTabellespeichernalsPDFDateiClick();

    // Table window.
    void TabelleGrafikplusTabellespeichernalsBilddateiClick();
    void TabelleGrafikspeichernalsPDFDateiClick();
    void TabelleTabellespeichernalsPDFDateiClick();
    void TabelleGrafikundTabellespeichernalsPDFDateiClick();

    const PictureExport &pictures() const { return m_pictures; }

private:
    ChartPictureParts pictureParts() const;
    // Where the picture of the month shown goes; nullopt, with the message
    // shown, when no month is shown.
    std::optional<PictureTarget> pictureTarget() const;
    // The chart picture export; false when it failed (its message shown)
    // or the user kept another user's picture. Quiet, it ends without its
    // message (a picture made on the way to another).
    bool saveChartPicture(const PictureTarget &target, bool quiet = false);
    // Asks for the patient data with the kind's presets and hands the
    // document to the export window.
    void startPdf(DocumentKind kind, const QImage &tablePicture);
    // The table picture of the table window's grid; null when it could not
    // be made (the message was shown).
    QImage tablePicture();

    AppState &m_state;
    MonthChart &m_chart;
    MainCommands &m_mainCommands;
    CommandTiming &m_timing;
    Windows m_windows;
    PictureExport m_pictures;
};

} // namespace kordavo
