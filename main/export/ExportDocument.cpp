#include "ExportDocument.h"

#include "Composition.h"
#include "MonthTable.h"
#include "mypdf.h"

#include <QDir>

namespace kordavo {
namespace {

constexpr int kA4Width = 596;
constexpr int kA4Height = 842;

void pageHeader(TmachPDF &pdf, int page)
{
    pdf.Font.Face = 0; // Helvetica
    pdf.Font.Size = 8;
    pdf.TextOut(pdf.PageWidth / 2 - 10, 15, QStringLiteral("Seite ") + QString::number(page));
}

void patientLines(TmachPDF &pdf, int x, int y, int size, const QStringList &lines)
{
    pdf.Font.Face = 1; // Helvetica-Bold
    pdf.Font.Size = size;
    pdf.MemoOut(x, y, lines);
}

Outcome fail(const QString &text)
{
    return Outcome::failure(text, MsgType::Error);
}

} // namespace

PatientPlacePresets PresetsFor(DocumentKind kind)
{
    PatientPlacePresets p;
    switch (kind) {
    case DocumentKind::ChartOnly:
        p.belowChartEnabled = p.belowChartTicked = true;
        break;
    case DocumentKind::TableOnly:
        p.beforeTableEnabled = p.beforeTableTicked = true;
        p.afterTableEnabled = true;
        break;
    case DocumentKind::ChartAndTable:
        p.belowChartEnabled = p.belowChartTicked = true;
        p.beforeTableEnabled = p.afterTableEnabled = true;
        break;
    }
    return p;
}

bool PlaceAllowed(DocumentKind kind, PatientPlace place)
{
    const PatientPlacePresets p = PresetsFor(kind);
    switch (place) {
    case PatientPlace::None: return true;
    case PatientPlace::BelowChart: return p.belowChartEnabled;
    case PatientPlace::PageBeforeTable: return p.beforeTableEnabled;
    case PatientPlace::PageAfterTable: return p.afterTableEnabled;
    }
    return false;
}

Outcome WriteExportDocument(const DocumentContent &c, const QString &fileName)
{
    const bool withChart = c.kind != DocumentKind::TableOnly;
    const bool withTable = c.kind != DocumentKind::ChartOnly;
    if ((withChart && c.chartPicture.isNull()) || (withTable && c.tablePicture.isNull()))
        return fail(QStringLiteral("Die Bilder für das PDF-Dokument konnten nicht erstellt werden."));
    const auto dataAt = [&c](PatientPlace place) {
        return c.insertPatientData && c.place == place && !c.patientLines.isEmpty();
    };

    TmachPDF pdf;
    pdf.SetDisplayDpi(96, 96);
    pdf.TITLE = QStringLiteral("Kordavomesswerte");
    pdf.Compress = true;
    pdf.PageWidth = kA4Width;
    pdf.PageHeight = kA4Height;
    pdf.FileName = fileName;
    pdf.BeginDoc();
    int page = 1;

    if (withChart) {
        pageHeader(pdf, page);
        pdf.DrawBitmap(60, 40, c.chartPicture);
        if (dataAt(PatientPlace::BelowChart)) {
            int y = c.chartPicture.height() - 20;
            if (y > 810)
                y -= 80;
            patientLines(pdf, 60, y, 10, c.patientLines);
        }
    }
    if (dataAt(PatientPlace::PageBeforeTable)) {
        if (c.kind == DocumentKind::ChartAndTable) {
            pdf.NewPage();
            ++page;
            pageHeader(pdf, page);
            patientLines(pdf, 50, 50, 8, c.patientLines);
        } else {
            pageHeader(pdf, page);
            patientLines(pdf, 50, 50, 8, c.patientLines);
            pdf.NewPage();
            ++page;
        }
    }
    if (c.kind == DocumentKind::ChartAndTable) {
        pdf.NewPage();
        ++page;
    }
    if (withTable) {
        pdf.DrawBitmapScaled(30, 30, 9, 13, TurnedTableRows(c.tablePicture, page));
    }
    if (dataAt(PatientPlace::PageAfterTable)) {
        pdf.NewPage();
        ++page;
        pageHeader(pdf, page);
        patientLines(pdf, 50, 50, 8, c.patientLines);
    }
    if (!pdf.EndDoc())
        return fail(pdf.ErrorText());
    return {};
}

QString ProposedDocumentPath(const QString &dataFolder, const QString &year,
                             const QString &monthName, const QString &userName)
{
    return dataFolder + SafeUserNameForPath(year) + QDir::separator()
           + SafeUserNameForPath(monthName + u' ' + year + u' ' + userName);
}

} // namespace kordavo
