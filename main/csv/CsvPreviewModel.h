#pragma once
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"

#include <QAbstractTableModel>

namespace kordavo {

// The preview of an import as a table: one row per row of the file, with
// what will be taken, into which month and slot, and what will not, with
// the reason. Rows are made only when a view asks for them, so a file of
// many thousand rows shows at once.
class CsvPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Line, Date, Time, Systolic, Diastolic, Pulse, Weight, Month, Slot, Verdict, ColumnCount };

    explicit CsvPreviewModel(QObject *parent = nullptr);

    void setPreview(const CsvReadingsFile &file, const ImportPlan &plan);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "wird übernommen", "schon vorhanden: ...", "nicht übernommen: ...".
    static QString verdictText(const ImportRowResult &result);

private:
    QList<CsvReading> m_rows;
    QList<ImportRowResult> m_results;
};

} // namespace kordavo
