#pragma once
#include "csv/CsvImport.h"
#include "csv/CsvPreviewModel.h"
#include "csv/CsvReadings.h"

#include <QDialog>
#include <memory>

class QLabel;

namespace Ui {
class TCsvImportDlg;
}

namespace kordavo {

// The preview of an import before anything is written: the file, its
// character set and delimiter, the columns that are not used, and a table
// with every row, what will be taken into which month and slot and what
// will not, with the reason. "Übernehmen" closes it with Accepted.
class TCsvImportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TCsvImportDlg(QWidget *parent = nullptr);
    ~TCsvImportDlg() override;

    void showPreview(const QString &path, const CsvReadingsFile &file, const ImportPlan &plan);

    const CsvPreviewModel &model() const { return m_model; }

private:
    void setElided(QLabel *label, const QString &text);

    std::unique_ptr<Ui::TCsvImportDlg> ui;
    CsvPreviewModel m_model;
};

} // namespace kordavo
