/*
 * Holds the table's cells, column widths, row heights and marking in fixed-size arrays, and fills,
 * copies and paints them. fillFrom blanks every cell and writes the headings and day numbers. It
 * then places each reading's four values in its slot's four columns and writes each day's average
 * weight. copyText swaps row 0 to the copy headings for its text and back. paintCells walks column
 * by column and row by row, skips what lies outside the exposed rectangle, and on a plain image
 * copies the pixels of a cell already drawn with the same look.
 */
#include "table/TableGrid.h"

#include "common/Convert.h"
#include "common/Numbers.h"
#include "data/ReadingLine.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace kordavo {
namespace {

const QString kBlank2 = QStringLiteral("  ");
const QString kBlank4 = QStringLiteral("    ");

// Blanks and control characters, as the line reader treats them.
bool isPad(QChar c)
{
    // Everything up to and including the space, so tabs, carriage returns and line feeds count
    // too.
    return c.unicode() <= u' ';
}

bool onlyBlanks(const QString &s)
{
    // Only spaces count; a tab is text. An empty string counts as blank.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

QString trimBoth(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Trims the end first, then the front; a string of pads alone gives an empty string.
    while (end > 0 && isPad(s.at(end - 1)))
        --end;
    while (begin < end && isPad(s.at(begin)))
        ++begin;
    return s.mid(begin, end - begin);
}

struct SlotColumns {
    const char16_t *word;
    // The first of four neighbouring columns: time, systolic, diastolic, pulse. Messung2, for
    // example, fills columns 6 to 9.
    int firstColumn;
};
// "Abend" also matches the slot name "Abends".
constexpr std::array<SlotColumns, 4> kSlotColumns = {
    {{u"Morgens", 1}, {u"Messung2", 6}, {u"Messung3", 11}, {u"Abend", 16}}};

} // namespace

GridRect GridRect::normalized() const
{
    // Swaps the corners as needed so that left <= right and top <= bottom.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

TableGrid::TableGrid()
{
    // Separator columns get their narrow width only in fillFrom.
    m_colWidths.fill(kDefaultColWidth);
    m_rowHeights.fill(kDefaultRowHeight);
}

const QString &TableGrid::cell(int col, int row) const
{
    // An invalid cell yields a static empty string, so the returned reference never dangles.
    static const QString none;
    return validCell(col, row) ? m_cells[col][row] : none;
}

void TableGrid::setCell(int col, int row, const QString &text)
{
    if (validCell(col, row))
        m_cells[col][row] = text;
}

int TableGrid::colWidth(int col) const
{
    return col >= 0 && col < kColCount ? m_colWidths[col] : 0;
}

void TableGrid::setColWidth(int col, int width)
{
    // A negative width is stored as 0; an index outside the table is ignored.
    if (col >= 0 && col < kColCount)
        m_colWidths[col] = std::max(0, width);
}

int TableGrid::rowHeight(int row) const
{
    return row >= 0 && row < kRowCount ? m_rowHeights[row] : 0;
}

void TableGrid::setRowHeight(int row, int height)
{
    if (row >= 0 && row < kRowCount)
        m_rowHeights[row] = std::max(0, height);
}

QFont TableGrid::font() const
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

GridRect TableGrid::clampToGrid(const GridRect &range)
{
    // Normalised before clamping. Example: left 25, right -2 becomes columns 0 to 21, since the
    // heading tables hold 22 columns.
    GridRect r = range.normalized();
    r.left = std::clamp(r.left, 0, kColCount - 1);
    r.right = std::clamp(r.right, 0, kColCount - 1);
    r.top = std::clamp(r.top, 0, kRowCount - 1);
    r.bottom = std::clamp(r.bottom, 0, kRowCount - 1);
    return r;
}

void TableGrid::setSelection(const GridRect &range)
{
    m_selection = clampToGrid(range);
}

bool TableGrid::isSeparatorColumn(int col)
{
    // The blank column after each slot's four value columns.
    return col == 5 || col == 10 || col == 15 || col == 20;
}

const std::array<QString, TableGrid::kColCount> &TableGrid::displayHeadings()
{
    static const std::array<QString, kColCount> h = {
        QStringLiteral("  DATUM"),  QStringLiteral("MORGENS"),  QStringLiteral("SYSTOLE"),  QStringLiteral("DIASTOLE"),
        QStringLiteral("   PULS"),  QStringLiteral(" "),        QStringLiteral("  MESS.2"), QStringLiteral("SYSTOLE"),
        QStringLiteral("DIASTOLE"), QStringLiteral("   PULS"),  QStringLiteral(" "),        QStringLiteral("  MESS.3"),
        QStringLiteral("SYSTOLE"),  QStringLiteral("DIASTOLE"), QStringLiteral("   PULS"),  QStringLiteral(" "),
        QStringLiteral(" ABENDS"),  QStringLiteral("SYSTOLE"),  QStringLiteral("DIASTOLE"), QStringLiteral("   PULS"),
        QStringLiteral(" "),        QStringLiteral(" GEWICHT")};
    return h;
}

const std::array<QString, TableGrid::kColCount> &TableGrid::copyHeadings()
{
    static const std::array<QString, kColCount> h = {
        QStringLiteral("  DATUM"),    QStringLiteral("MORGENS "),  QStringLiteral("SYST.  "),
        QStringLiteral("DIAST."),     QStringLiteral("   PULS  "), QStringLiteral(" "),
        QStringLiteral("  MESS.2  "), QStringLiteral("SYST.   "),  QStringLiteral("DIAST.  "),
        QStringLiteral("   PULS"),    QStringLiteral(" "),         QStringLiteral("  MESS.3  "),
        QStringLiteral("SYST.   "),   QStringLiteral("DIAST."),    QStringLiteral("   PULS  "),
        QStringLiteral(" "),          QStringLiteral(" ABENDS  "), QStringLiteral("SYST.   "),
        QStringLiteral("DIAST. "),    QStringLiteral("   PULS"),   QStringLiteral(" "),
        QStringLiteral(" GEWICHT")};
    return h;
}

void TableGrid::setRow0(const std::array<QString, kColCount> &headings)
{
    for (int c = 0; c < kColCount; ++c)
        m_cells[c][0] = headings[c];
}

void TableGrid::writeWeightCell(const QString &day, long double sum, int count)
{
    // A day text that is no number gives 0, and its weight is dropped, as is a day beyond the
    // table.
    const int row = day.toInt();
    if (row <= 0 || row >= kRowCount)
        return;
    m_cells[kWeightColumn][row] =
        count > 0 ? QStringLiteral("  * ") + FormatFloat(QStringLiteral("00.0"), sum / count) : kBlank4 + u'0';
}

Outcome TableGrid::ErstelleTabelle(const QStringList &entryList)
{
    // fillFrom writes as it goes, so cells placed before a failing weight stay in the grid.
    return Converted([&] { fillFrom(entryList); });
}

void TableGrid::fillFrom(const QStringList &entryList)
{
    // Every cell, headings and day column included, is reset before the headings and day numbers
    // go in.
    for (auto &column : m_cells)
        column.fill(kBlank2);
    for (int c = 0; c < kColCount; ++c) {
        if (isSeparatorColumn(c))
            m_colWidths[c] = kSeparatorWidth;
    }
    setRow0(displayHeadings());
    for (int r = 1; r < kRowCount; ++r)
        m_cells[0][r] = QStringLiteral("      %1").arg(r, 2, 10, QLatin1Char('0'));

    QString previousDay;
    long double weightSum = 0;
    int weightCount = 0;
    for (const QString &entry : entryList) {
        QString line = entry;
        line.remove(u'\t');
        const LineParts parts = SplitReadingLine(line, LineReading::Cells);
        // A hand-edited line without "den" is no reading: it places nothing,
        // and the reading before it is not placed or weighed a second time.
        if (!parts.slotText)
            continue;
        const QString &date = *parts.date;

        int row = 1;
        // The trimmed day label plus a dot must begin the date: "07." finds row 7, while "7."
        // finds no row.
        while (row < kRowCount && !date.startsWith(trimBoth(m_cells[0][row]) + u'.'))
            ++row;
        // A date that is no day of the table places nothing; it does not end
        // the day before either, whose weights would be lost.
        if (row == kRowCount)
            continue;

        const QString &day = *parts.day;
        // Weights add up over a run of lines with the same day. A day that comes back after
        // another day has its weight cell rewritten from the later run alone.
        if (!previousDay.isEmpty() && previousDay != day) {
            writeWeightCell(previousDay, weightSum, weightCount);
            weightSum = 0;
            weightCount = 0;
        }
        for (const SlotColumns &sc : kSlotColumns) {
            if (!parts.slotText->contains(QString::fromUtf16(sc.word)))
                continue;
            m_cells[sc.firstColumn][row] = kBlank4 + *parts.time;
            m_cells[sc.firstColumn + 1][row] = kBlank4 + *parts.systolic;
            m_cells[sc.firstColumn + 2][row] = kBlank4 + *parts.diastolic;
            m_cells[sc.firstColumn + 3][row] = kBlank4 + *parts.pulse;
            // An empty weight is not counted, so it does not pull the average down.
            if (!parts.weight->isEmpty()) {
                weightSum += StrToFloat(*parts.weight);
                ++weightCount;
            }
        }
        previousDay = day;
    }
    // Writes the last day's weight; an empty list writes none, and the weight column keeps its
    // blanks.
    if (!previousDay.isEmpty())
        writeWeightCell(previousDay, weightSum, weightCount);
}

QString TableGrid::copyText(const GridRect &range)
{
    // Normalised but not clamped; the loops below keep to the table.
    const GridRect r = range.normalized();
    setRow0(copyHeadings());
    QString out;
    for (int row = std::max(0, r.top); row <= std::min(r.bottom, kRowCount - 1); ++row) {
        for (int col = std::max(0, r.left); col <= std::min(r.right, kColCount - 1); ++col) {
            const QString &text = m_cells[col][row];
            // Compared with the unclamped right edge. If that lies beyond the last column, no cell
            // is last, and each row ends with a tab after its last non-empty cell.
            const bool last = col == r.right;
            // Header row: empty headings are skipped, the others are joined by two blanks, the
            // separators' single blank included.
            if (row == 0) {
                if (text.isEmpty())
                    continue;
                out += text;
                if (!last)
                    out += kBlank2;
            } else if (last) {
                // The last cell is written even when empty or a separator, with no tab after it.
                out += text;
            } else if (!text.isEmpty() && !isSeparatorColumn(col)) {
                out += text + u'\t';
            }
        }
        // Every row ends with CR LF, the header row included.
        out += QStringLiteral("\r\n");
    }
    setRow0(displayHeadings());
    return out;
}

int TableGrid::columnLeft(int col) const
{
    int x = 0;
    // A column beyond the table gives the right edge of the whole grid.
    for (int c = 0; c < std::min(col, kColCount); ++c)
        x += m_colWidths[c] + kGridLineWidth;
    return x;
}

int TableGrid::rowTop(int row) const
{
    int y = 0;
    for (int r = 0; r < std::min(row, kRowCount); ++r)
        y += m_rowHeights[r] + kGridLineWidth;
    return y;
}

QPoint TableGrid::cellAt(const QPoint &pos) const
{
    // A position past the last column or row falls to the last; a negative one falls to the first.
    int col = kColCount - 1;
    for (int c = 0, x = 0; c < kColCount; ++c) {
        x += m_colWidths[c] + kGridLineWidth;
        if (pos.x() < x) {
            col = c;
            break;
        }
    }
    int row = kRowCount - 1;
    for (int r = 0, y = 0; r < kRowCount; ++r) {
        y += m_rowHeights[r] + kGridLineWidth;
        if (pos.y() < y) {
            row = r;
            break;
        }
    }
    return {col, row};
}

namespace {

// What a cell's pixels depend on besides its place: they are the same
// wherever it stands, since the text is cut at the cell's edges and the grid
// lines lie outside it.
struct CellLook {
    // Left empty for cells that are not copyable; these are neither looked up nor recorded.
    QString text;
    int width = 0;
    int height = 0;
    // Set to 2, 1 or 0 below.
    int colour = 0; // plain, fixed or marked

    bool operator==(const CellLook &) const = default;
};

size_t qHash(const CellLook &look, size_t seed = 0)
{
    return qHashMulti(seed, look.text, look.width, look.height, look.colour);
}

// The picture painted into when its cells can be copied pixel for pixel.
QImage *copyableTarget(QPainter &p)
{
    // Pixels can only be copied byte for byte on a plain image with no transform or clip, in a
    // 32-bit format, so that x * 4 addresses pixel x.
    if (p.device() == nullptr || p.device()->devType() != QInternal::Image || !p.transform().isIdentity()
        || p.hasClipping())
        return nullptr;
    auto *image = static_cast<QImage *>(p.device());
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32)
        return nullptr;
    return image;
}

void copyCell(QImage &image, const QPoint &from, const QRect &to)
{
    // Copies within one image, row by row, four bytes per pixel.
    const size_t bytes = size_t(to.width()) * 4;
    for (int r = 0; r < to.height(); ++r)
        std::memmove(image.scanLine(to.y() + r) + qsizetype(to.x()) * 4,
                     image.constScanLine(from.y() + r) + qsizetype(from.x()) * 4, bytes);
}

} // namespace

void TableGrid::paintCells(QPainter &p, const QPoint &origin, const QRect &exposed, const Paint &style) const
{
    p.save();
    p.setFont(font());
    const int ascentTop = 2;
    QImage *image = style.reuseRepeatedCells ? copyableTarget(p) : nullptr;
    QHash<CellLook, QPoint> drawn;
    int x = origin.x();
    for (int c = 0; c < kColCount; ++c) {
        const int w = m_colWidths[c];
        int y = origin.y();
        // A column starting past the exposed right edge ends the walk; columns left of it are
        // skipped, but x still advances.
        if (x > exposed.right())
            break;
        if (x + w + kGridLineWidth <= exposed.left()) {
            x += w + kGridLineWidth;
            continue;
        }
        for (int r = 0; r < kRowCount; ++r) {
            const int h = m_rowHeights[r];
            if (y > exposed.bottom())
                break;
            // A cell is drawn when its bottom grid line reaches into the exposed area.
            if (y + h + kGridLineWidth > exposed.top()) {
                const QRect cellRect(x, y, w, h);
                const bool fixed = isFixedCell(c, r);
                // Fixed cells never show as marked.
                const bool marked = style.showSelection && !fixed && m_selection.contains(c, r);
                const bool focus = style.focusCell == QPoint(c, r);
                const QString &text = m_cells[c][r];
                // The focus cell carries a dotted frame, and a cell that leaves the image cannot
                // be copied; neither serves as a copy source or a copy.
                const bool copyable = image && !focus && image->rect().contains(cellRect);
                const CellLook look{copyable ? text : QString(), w, h, marked ? 2 : fixed ? 1 : 0};
                const auto before = copyable ? drawn.constFind(look) : drawn.constEnd();
                if (before != drawn.constEnd()) {
                    // The grid lines lie outside the cell rectangle, so they are not copied and
                    // are drawn below for every cell.
                    copyCell(*image, *before, cellRect);
                } else {
                    p.fillRect(cellRect, marked ? style.highlight : fixed ? style.fixedColor : style.cellColor);
                    // Blanks leave no mark; laying them out is the dearest part.
                    if (!onlyBlanks(text)) {
                        p.setPen(marked ? style.highlightedText : style.textColor);
                        p.drawText(cellRect.adjusted(2, ascentTop, 0, 0),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
                    }
                    // Recorded at its first drawing; later cells with the same look copy from
                    // here.
                    if (copyable)
                        drawn.insert(look, cellRect.topLeft());
                }
                if (m_gridLines) {
                    const QColor line = fixed ? style.fixedLineColor : style.lineColor;
                    // The right line runs h + kGridLineWidth down, so the corner square where the
                    // lines meet is filled too.
                    p.fillRect(QRect(x + w, y, kGridLineWidth, h + kGridLineWidth), line);
                    p.fillRect(QRect(x, y + h, w + kGridLineWidth, kGridLineWidth), line);
                }
                if (focus) {
                    QPen dots(marked ? style.highlightedText : style.textColor);
                    dots.setStyle(Qt::DotLine);
                    p.setPen(dots);
                    p.setBrush(Qt::NoBrush);
                    // The dotted frame lies just inside the cell's own pixels.
                    p.drawRect(cellRect.adjusted(0, 0, -1, -1));
                }
            }
            y += h + kGridLineWidth;
        }
        x += w + kGridLineWidth;
    }
    // Gives back the caller's font, pen and brush.
    p.restore();
}

} // namespace kordavo
