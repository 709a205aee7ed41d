#include "export/ExportDocument.h"

#include "export/Composition.h"
#include "data/MonthTable.h"
#include "common/Win1252.h"
#include "export/mypdf/mypdf.h"

#include <QDir>

#include <algorithm>
#include <array>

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

// The patient data keep clear of the right and the bottom edge, inside
// what printers print: no line lower than 810 points, the lowest start the
// chart page gives its first line, and as much room on the right.
constexpr int kTextMargin = 32;
// Where the lines of a data page begin, and MemoOut's line distance.
constexpr int kDataPageTop = 50;
constexpr int kLineDistance = 12;

// Advance widths of Helvetica-Bold in thousandths of the font size, for the
// bytes of Windows-1252 (the larger of the two metric-compatible faces a
// reader may show it with). Bytes without a character count as a blank or
// more, so a line is rather broken too early than cut off.
constexpr std::array<short, 256> kHelveticaBoldWidths = {
    278,  278,  278, 278, 278, 278,  278, 278, 278,  278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278,  278, 278,
    278,  278,  278, 278, 278, 278,  278, 278, 278,  278, 278, 333, 474, 556, 556, 889, 722, 238, 333, 333,  389, 584,
    278,  333,  278, 278, 556, 556,  556, 556, 556,  556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,  975, 722,
    722,  722,  722, 667, 611, 778,  722, 278, 556,  722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722,  667, 944,
    667,  667,  611, 333, 278, 333,  584, 556, 333,  556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,  278, 889,
    611,  611,  611, 611, 389, 556,  333, 611, 556,  778, 556, 556, 500, 389, 280, 389, 584, 556, 556, 556,  278, 556,
    500,  1000, 556, 556, 333, 1000, 667, 333, 1000, 556, 611, 556, 556, 278, 278, 500, 500, 350, 556, 1000, 333, 1000,
    556,  333,  944, 556, 500, 667,  278, 333, 556,  556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333,  737, 552,
    400,  584,  333, 333, 333, 611,  556, 333, 333,  333, 365, 556, 834, 834, 834, 611, 722, 722, 722, 722,  722, 722,
    1000, 722,  667, 667, 667, 667,  278, 278, 278,  278, 722, 722, 778, 778, 778, 778, 778, 584, 778, 722,  722, 722,
    722,  667,  667, 611, 556, 556,  556, 556, 556,  556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,  611, 611,
    611,  611,  611, 611, 611, 584,  611, 611, 611,  611, 611, 556, 611, 556,
};

// The widths of a line's characters, in thousandths of a point per point
// of font size, as the writer puts them on the page.
QList<int> characterWidths(const QString &line)
{
    QList<int> widths;
    widths.reserve(line.size());
    for (const QChar c : line) {
        const QByteArray byte = toWin1252(QString(c));
        widths << (byte.size() == 1 ? kHelveticaBoldWidths[static_cast<uchar>(byte.at(0))] : 1000);
    }
    return widths;
}

// The line in pieces that are at most `room` thousandths wide: each piece
// ends before the last blank that lets it fit (the blank itself makes the
// break); a word wider than the room is cut where it no longer fits.
QStringList wrapLine(const QString &line, qint64 room)
{
    const QList<int> widths = characterWidths(line);
    QStringList pieces;
    qsizetype start = 0;
    for (;;) {
        qint64 used = 0;
        qsizetype end = start;
        while (end < line.size() && used + widths.at(end) <= room)
            used += widths.at(end++);
        if (end == line.size())
            break;
        qsizetype blank = end;
        while (blank > start && line.at(blank) != u' ')
            --blank;
        if (blank > start) {
            pieces << line.mid(start, blank - start);
            start = blank + 1;
        } else {
            end = std::max(end, start + 1);
            pieces << line.mid(start, end - start);
            start = end;
        }
    }
    pieces << line.mid(start);
    return pieces;
}

// The patient data lines in Helvetica-Bold from (x, y) down, 12 points
// apart. A line wider than the page is wrapped; a line that would stand
// below the bottom margin begins a new page with its "Seite n" header, and
// the lines go on there from (x, 50). Lines that fit stay one block where
// they were always written. Returns the number of the page reached.
int patientLines(TmachPDF &pdf, int page, int x, int y, int size, const QStringList &lines)
{
    const auto setFont = [&pdf, size] {
        pdf.Font.Face = 1; // Helvetica-Bold
        pdf.Font.Size = size;
    };
    const qint64 room = qint64(pdf.PageWidth - kTextMargin - x) * 1000 / size;
    const int lowest = pdf.PageHeight - kTextMargin;
    setFont();
    QStringList block;
    int top = y;
    for (const QString &line : lines) {
        for (const QString &piece : wrapLine(line, room)) {
            const bool freshPage = block.isEmpty() && top == kDataPageTop;
            if (top + kLineDistance * block.size() > lowest && !freshPage) {
                if (!block.isEmpty())
                    pdf.MemoOut(x, top, block);
                block.clear();
                pdf.NewPage();
                pageHeader(pdf, ++page);
                setFont();
                top = kDataPageTop;
            }
            block << piece;
        }
    }
    if (!block.isEmpty())
        pdf.MemoOut(x, top, block);
    return page;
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
    case DocumentKind::ChartOnly: p.belowChartEnabled = p.belowChartTicked = true; break;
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
            page = patientLines(pdf, page, 60, y, 10, c.patientLines);
        }
    }
    if (dataAt(PatientPlace::PageBeforeTable)) {
        if (c.kind == DocumentKind::ChartAndTable) {
            pdf.NewPage();
            ++page;
            pageHeader(pdf, page);
            page = patientLines(pdf, page, 50, kDataPageTop, 8, c.patientLines);
        } else {
            pageHeader(pdf, page);
            page = patientLines(pdf, page, 50, kDataPageTop, 8, c.patientLines);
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
        page = patientLines(pdf, page, 50, kDataPageTop, 8, c.patientLines);
    }
    return pdf.EndDoc();
}

QString WithPdfSuffix(const QString &path)
{
    static const QString kSuffix = QStringLiteral(".pdf");
    return path.endsWith(kSuffix, Qt::CaseInsensitive) ? path : path + kSuffix;
}

QString ReplaceDocumentText(const QString &path)
{
    return QStringLiteral("Die Datei ") + path + QStringLiteral(" ist schon vorhanden.\nSoll sie ersetzt werden?");
}

QString ProposedDocumentPath(const QString &dataFolder, const QString &year, const QString &monthName,
                             const QString &userName)
{
    return dataFolder + SafeUserNameForPath(year) + QDir::separator()
           + SafeUserNameForPath(monthName + u' ' + year + u' ' + userName);
}

} // namespace kordavo
