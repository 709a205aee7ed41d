// The commands over the month of one table file: chart, table, browser
// page, means, JPEG picture and PDF document.
#include "cli/CliMonth.h"
#include "cli/CliOutput.h"
#include "cli/CliCommands.h"
#include "cli/Commands.h"

#include "browser/BrowserCommand.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserSeries.h"
#include "common/Numbers.h"
#include "export/ExportDocument.h"
#include "export/Jpeg.h"
#include "export/PatientData.h"
#include "export/PictureExport.h"
#include "table/GridPicture.h"
#include "table/TableGrid.h"

namespace kordavo::cli {

int drawChart(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString chartPng = line.operands.at(1);
    const QString weightPng = line.value(QStringLiteral("--gewicht"));
    // The output paths are checked before anything is read, so a wrong call throws UsageError
    // before any drawing. The weight picture is checked only when --gewicht names one.
    checkOutputs(table, weightPng.isEmpty() ? QStringList{chartPng} : QStringList{chartPng, weightPng});

    Month month(settings, Month::Pictures::Drawn);
    Outcome drawn = month.open(table);
    // The means view is drawn only after open has succeeded, and its outcome, together with what
    // its redraws reported, is added to open's outcome.
    if (drawn && line.flag(QStringLiteral("--mittelwerte")))
        drawn.add(month.drawing([&] { return month.chart().Mittelwerte(month.redraw()); }));
    if (!reported(drawn))
        return kError;
    // pngBytes gives empty bytes when encoding fails, and writeOutputs turns that into a failure,
    // removing any picture this call has already written.
    QList<QPair<QString, QByteArray>> files = {{chartPng, pngBytes(month.chart().chart.picture())}};
    if (!weightPng.isEmpty())
        files.append({weightPng, pngBytes(month.chart().weight.picture())});
    return reported(writeOutputs(files)) ? kOk : kError;
}

int tableText(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString picturePath = line.value(QStringLiteral("--bild"));
    if (!picturePath.isEmpty())
        checkOutputs(table, {picturePath});

    // No drawing is needed for the text; the grid is built from the entry list that open
    // collected.
    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(table)))
        return kError;
    TableGrid grid;
    if (!reported(grid.ErstelleTabelle(month.state().entryList())))
        return kError;
    // The selection spans every cell, from column 0 and row 0 to the last column and the last row,
    // so the copied text holds the whole table.
    grid.setSelection({0, 0, TableGrid::kColCount - 1, TableGrid::kRowCount - 1});
    const QString text = grid.copyText(grid.selection());
    // The picture is written before any text goes out, so when the picture fails, nothing at all
    // appears on stdout.
    if (!picturePath.isEmpty()) {
        QImage picture;
        Outcome written = GridToBitmap(grid, picture);
        if (written)
            written.add(writeOutputs({{picturePath, pngBytes(picture)}}));
        if (!reported(written))
            return kError;
    }
    writeTo(stdout, text);
    return kOk;
}

int browserPage(const CommandLine &line, const Settings &settings)
{
    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(line.operands.at(0))))
        return kError;
    // The page is built from the state that open filled in, and its result is printed with a
    // newline only when it succeeds.
    const Result<QString> page = WriteBrowserPage(settings, month.state());
    if (!reported(page))
        return kError;
    writeTo(stdout, page.value() + u'\n');
    return kOk;
}

namespace {

// The listing of the means: one "Name: value" a line, then the days.
QStringList meansListing(const AppState &s, const PageMonth &m, const DailyMeanTable &days)
{
    // The grade, the warning, the notice and the summary come from the daily means together with
    // the month figures. Pulse pressure and weight are taken straight from the state.
    const PageFigures figures = PageFiguresOf(days, m);
    QStringList out;
    out << QStringLiteral("Systole: ") + m.systolicMean << QStringLiteral("Diastole: ") + m.diastolicMean
        << QStringLiteral("Puls: ") + m.pulseMean
        << QStringLiteral("Pulsdruck: ") + s.collectors().pagePulsePressureMean
        << QStringLiteral("Gewicht: ") + FormatFloat(QStringLiteral("#,##0.0"), s.meanWeight())
        << QStringLiteral("Grad: ") + figures.grade.text << QStringLiteral("Farbe: ") + figures.grade.colour
        << QStringLiteral("Warnung: ") + figures.plausibilityWarning
        << QStringLiteral("Hinweis: ")
               + (figures.missingDaysNotice.size() > kMissingDaysNoticeStartLength ? figures.missingDaysNotice
                                                                                   : QString())
        << QStringLiteral("Zusammenfassung: ") + figures.summary;
    // There are always 31 day lines, whatever the month's length. Day 7, for example, is printed
    // as "Tag 07: " followed by systolic, diastolic and pulse, separated by single spaces.
    for (int day = 1; day <= 31; ++day)
        out << QStringLiteral("Tag %1: ").arg(day, 2, 10, QLatin1Char('0')) + days.at(Measure::Systolic, day) + u' '
                   + days.at(Measure::Diastolic, day) + u' ' + days.at(Measure::Pulse, day);
    return out;
}

} // namespace

int means(const CommandLine &line, const Settings &settings)
{
    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(line.operands.at(0))))
        return kError;
    const AppState &s = month.state();
    const DailyMeanTable days = GibDieTagesMittelwerte(s.collectors());
    // When the month figures cannot be made, the command fails before it prints a single line of
    // the listing.
    const Result<PageMonth> pageMonth = PageMonthOf(s);
    if (!reported(pageMonth))
        return kError;
    writeTo(stdout, meansListing(s, pageMonth.value(), days).join(u'\n') + u'\n');
    return kOk;
}

int chartJpeg(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString out = line.operands.at(1);
    checkOutputs(table, {out});

    Month month(settings, Month::Pictures::Drawn);
    if (!reported(month.open(table)))
        return kError;
    // The chart parts follow the display switches of the settings, so weight chart and remarks
    // appear as they would in the main window.
    QByteArray jpeg = ChartPictureJpeg(month.pictureParts());
    if (line.flag(QStringLiteral("--mit-tabelle"))) {
        const Result<QImage> tablePicture = month.tablePicture();
        if (!reported(tablePicture))
            return kError;
        // With --mit-tabelle the combined picture replaces the chart-only JPEG, and a failing
        // table picture stops the command before anything is saved.
        jpeg = ChartPlusTableJpeg(jpeg, tablePicture.value());
    }
    return reported(SaveJpegFile(out, jpeg)) ? kOk : kError;
}

namespace {

// The document's content and its options, checked against each other
// before anything is read; throws UsageError.
struct DocumentRequest {
    DocumentKind kind;
    PatientPlace place;
    QString patientFile;
};

DocumentRequest documentRequest(const CommandLine &line, const QString &table, const QString &out)
{
    // These raw words serve only the message below; the values themselves come from choice.
    const QString art = line.value(QStringLiteral("--art"));
    const QString ort = line.value(QStringLiteral("--ort"));
    DocumentRequest request;
    // --art has a default word, so choice finds a value even when the option is missing, and
    // ChartOnly is only the fallback. --ort has no default word, so PatientPlace::None stands for
    // its absence.
    request.kind = static_cast<DocumentKind>(line.choice(QStringLiteral("--art"), int(DocumentKind::ChartOnly)));
    request.place = static_cast<PatientPlace>(line.choice(QStringLiteral("--ort"), int(PatientPlace::None)));
    request.patientFile = line.value(QStringLiteral("--patientendaten"));
    checkOutputs(table, {out});
    // Either both --patientendaten and --ort are given or neither is. A patient file without a
    // place, or a place without a file, is a usage error.
    if (request.patientFile.isEmpty() != ort.isEmpty())
        throw UsageError{QStringLiteral("--patientendaten und --ort gehören zusammen.")};
    // When --ort is missing, the place is None and ort is empty, and PlaceAllowed judges that pair
    // against the kind.
    if (!PlaceAllowed(request.kind, request.place))
        throw UsageError{QStringLiteral("Für --art ") + art + QStringLiteral(" gibt es --ort ") + ort
                         + QStringLiteral(" nicht.")};
    if (!request.patientFile.isEmpty() && samePath(request.patientFile, out))
        throw UsageError{QStringLiteral("Die Datei mit den Patientendaten wird nie überschrieben: ") + out};
    return request;
}

} // namespace

int document(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString out = line.operands.at(1);
    // The request is checked in full before the table is opened, so option errors throw before
    // anything is read or drawn.
    const DocumentRequest request = documentRequest(line, table, out);

    Month month(settings, Month::Pictures::Drawn);
    if (!reported(month.open(table)))
        return kError;
    DocumentContent content;
    content.kind = request.kind;
    // The chart picture is made for ChartOnly and ChartAndTable, and the table picture for
    // TableOnly and ChartAndTable.
    if (request.kind != DocumentKind::TableOnly)
        content.chartPicture = Die4BilderZusammenfuegen(month.pictureParts());
    if (request.kind != DocumentKind::ChartOnly) {
        const Result<QImage> tablePicture = month.tablePicture();
        if (!reported(tablePicture))
            return kError;
        content.tablePicture = tablePicture.value();
    }
    // The patient lines are read only after both pictures have succeeded, and a read failure ends
    // the command before the document is written.
    if (!request.patientFile.isEmpty()) {
        const Result<QStringList> lines = ReadPatientData(request.patientFile);
        if (!reported(lines))
            return kError;
        content.insertPatientData = true;
        content.place = request.place;
        content.patientLines = lines.value();
    }
    return reported(WriteExportDocument(content, out)) ? kOk : kError;
}

} // namespace kordavo::cli
