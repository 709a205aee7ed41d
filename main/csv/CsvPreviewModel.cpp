/*
 * Shows an import preview as a flat table model. setPreview copies the file's parsed rows and the
 * plan's per-row results into two parallel lists inside a model reset, and data() pairs them by
 * row index. A cell's text comes from the reading or from its result, depending on the column,
 * while the verdict colours the text of every column of the row. rowCount uses the shorter of the
 * two lists, so a plan with fewer results than rows never makes data() index past the end of
 * either list.
 */
#include "csv/CsvPreviewModel.h"

#include <QBrush>
#include <QColor>
#include <QDir>

namespace kordavo {

CsvPreviewModel::CsvPreviewModel(QObject *parent) : QAbstractTableModel(parent) {}

void CsvPreviewModel::setPreview(const CsvReadingsFile &file, const ImportPlan &plan)
{
    // Rows and results are paired by position, so plan.rows must be in the file's row order, as
    // ImportPlan keeps them; a reset makes attached views drop everything they cached.
    beginResetModel();
    m_rows = file.rows;
    m_results = plan.rows;
    endResetModel();
}

void CsvPreviewModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_results.clear();
    endResetModel();
}

int CsvPreviewModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(std::min(m_rows.size(), m_results.size()));
}

int CsvPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CsvPreviewModel::verdictText(const ImportRowResult &result)
{
    switch (result.verdict) {
    case ImportVerdict::Taken: return QStringLiteral("wird übernommen");
    // The reason is appended after the colon; for AlreadyThere it says where the reading already
    // is.
    case ImportVerdict::AlreadyThere: return QStringLiteral("schon vorhanden: ") + result.reason;
    case ImportVerdict::Refused: return QStringLiteral("nicht übernommen: ") + result.reason;
    }
    return {};
}

QVariant CsvPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CsvReading &row = m_rows.at(index.row());
    const ImportRowResult &result = m_results.at(index.row());
    if (role == Qt::ForegroundRole) {
        // Returned for every column, so the whole row takes the verdict's colour: dark green when
        // taken, grey when already there, dark red when refused.
        switch (result.verdict) {
        case ImportVerdict::Taken: return QBrush(QColor(0, 100, 0));
        case ImportVerdict::AlreadyThere: return QBrush(QColor(96, 96, 96));
        case ImportVerdict::Refused: return QBrush(QColor(176, 0, 0));
        }
    }
    // Rows without a date have an empty tablePath and get no tooltip on the month column.
    if (role == Qt::ToolTipRole && index.column() == Month && !result.tablePath.isEmpty())
        return QDir::toNativeSeparators(result.tablePath);
    if (role == Qt::ToolTipRole && index.column() == Verdict)
        return verdictText(result);
    // The range Line..Weight minus Date and Time leaves Line, Systolic, Diastolic, Pulse and
    // Weight right-aligned as numbers.
    if (role == Qt::TextAlignmentRole && index.column() >= Line && index.column() <= Weight && index.column() != Date
        && index.column() != Time)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Line: return QString::number(row.line);
    case Date: return row.dateText();
    case Time: return row.timeText();
    case Systolic: return row.systolicText();
    case Diastolic: return row.diastolicText();
    case Pulse: return row.pulseText();
    case Weight: return row.weightText();
    case Month: return result.monthText;
    // The slot the plan chose wins; without one the file's own slot (or its raw cell) is shown.
    case Slot: return result.slot ? CsvSlotCaption(*result.slot) : row.slotText();
    case Verdict: return verdictText(result);
    default: return {};
    }
}

QVariant CsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Line: return QStringLiteral("Zeile");
    case Date: return QStringLiteral("Datum");
    case Time: return QStringLiteral("Uhrzeit");
    case Systolic: return QStringLiteral("Systolisch");
    case Diastolic: return QStringLiteral("Diastolisch");
    case Pulse: return QStringLiteral("Puls");
    case Weight: return QStringLiteral("Gewicht");
    case Month: return QStringLiteral("Monatstabelle");
    case Slot: return QStringLiteral("Messung");
    case Verdict: return QStringLiteral("Ergebnis");
    default: return {};
    }
}

} // namespace kordavo
