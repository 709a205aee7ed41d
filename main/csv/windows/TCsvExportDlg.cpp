/*
 * Lets the user choose the period and format of a CSV export and reports the choice.
 * offerShownMonth labels the month and year choices and sets which of them can be picked, so it is
 * called before the dialog is shown; period() and format() then read the checked radio buttons.
 */
#include "csv/windows/TCsvExportDlg.h"

#include "ui_TCsvExportDlg.h"

#include "common/ui/WindowFrame.h"

namespace kordavo {

TCsvExportDlg::TCsvExportDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TCsvExportDlg>())
{
    ui->setupUi(this);
    SetFixedFrame(*this, {});
}

TCsvExportDlg::~TCsvExportDlg() = default;

void TCsvExportDlg::offerShownMonth(const QString &monthAndYear, const QString &year)
{
    const bool shown = !monthAndYear.isEmpty();
    ui->MonatRadio->setText(shown ? QStringLiteral("der angezeigte Monat: ") + monthAndYear
                                  : QStringLiteral("der angezeigte Monat"));
    ui->JahrRadio->setText(shown ? QStringLiteral("das ganze Jahr ") + year
                                 : QStringLiteral("das ganze Jahr des angezeigten Monats"));
    ui->MonatRadio->setEnabled(shown);
    ui->JahrRadio->setEnabled(shown);
    (shown ? ui->MonatRadio : ui->AllesRadio)->setChecked(true);
}

TCsvExportDlg::Period TCsvExportDlg::period() const
{
    if (ui->MonatRadio->isChecked())
        return Period::Month;
    if (ui->JahrRadio->isChecked())
        return Period::Year;
    return Period::All;
}

CsvFormat TCsvExportDlg::format() const
{
    // Any choice other than the ISO button counts as German format.
    return ui->IsoRadio->isChecked() ? CsvFormat::Iso : CsvFormat::German;
}

} // namespace kordavo
