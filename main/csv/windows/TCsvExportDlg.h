#pragma once
#include "csv/CsvExport.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TCsvExportDlg;
}

namespace kordavo {

// Asks which readings go into a CSV file (the month shown, its year, or
// every month) and in which format. The file itself is asked for after it.
class TCsvExportDlg : public QDialog
{
    Q_OBJECT
public:
    enum class Period { Month, Year, All };

    explicit TCsvExportDlg(QWidget *parent = nullptr);
    ~TCsvExportDlg() override;

    // The month shown ("März 2024", "2024"); empty texts when no month is
    // shown, which leaves only "alle Monate".
    void offerShownMonth(const QString &monthAndYear, const QString &year);

    Period period() const;
    CsvFormat format() const;

private:
    std::unique_ptr<Ui::TCsvExportDlg> ui;
};

} // namespace kordavo
