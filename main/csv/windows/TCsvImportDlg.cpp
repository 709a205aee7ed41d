/*
 * Previews a read CSV file and its import plan before the readings are taken over. The constructor
 * attaches the preview model and fixes column widths and row height; showPreview fills the four
 * info labels, hands file and plan to the model, and enables the take-over button only when the
 * plan takes at least one reading.
 */
#include "csv/windows/TCsvImportDlg.h"

#include "ui_TCsvImportDlg.h"

#include "common/ui/WindowFrame.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>

namespace kordavo {

TCsvImportDlg::TCsvImportDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TCsvImportDlg>())
{
    ui->setupUi(this);
    SetFixedFrame(*this, {});
    ui->VorschauTabelle->setModel(&m_model);
    ui->VorschauTabelle->verticalHeader()->hide();
    ui->VorschauTabelle->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui->VorschauTabelle->horizontalHeader()->setStretchLastSection(true);
    // The loop reads widths[c] for every column index below CsvPreviewModel::Verdict, so the array
    // needs at least that many entries.
    const int widths[] = {44, 76, 52, 68, 72, 44, 58, 100, 76};
    for (int c = 0; c < CsvPreviewModel::Verdict; ++c)
        ui->VorschauTabelle->setColumnWidth(c, widths[c]);
}

TCsvImportDlg::~TCsvImportDlg() = default;

void TCsvImportDlg::setElided(QLabel *label, const QString &text)
{
    // The text is cut in the middle, so both the start of a path and the file name stay visible; 4
    // pixels are kept free of the label's width.
    const QString shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideMiddle, label->width() - 4);
    label->setText(shown);
    // The tooltip holds the full text only when it was shortened, and is cleared otherwise.
    label->setToolTip(shown == text ? QString() : text);
}

void TCsvImportDlg::showPreview(const QString &path, const CsvReadingsFile &file, const ImportPlan &plan)
{
    setElided(ui->DateiLabel, QStringLiteral("Datei: ") + QDir::toNativeSeparators(path));
    setElided(ui->FormatLabel,
              QStringLiteral("Zeichensatz %1, Trennzeichen %2, Kopfzeile in Zeile %3, %4 Zeilen mit Messwerten")
                  .arg(CsvEncodingName(file.encoding), CsvDelimiterName(file.delimiter))
                  .arg(file.headerLine)
                  .arg(file.rows.size()));
    setElided(ui->SpaltenLabel,
              file.ignoredColumns.isEmpty()
                  ? QStringLiteral("Alle Spalten der Datei werden verwendet.")
                  : QStringLiteral("Nicht verwendete Spalten: ") + file.ignoredColumns.join(QStringLiteral(", ")));
    setElided(ui->SummeLabel, ImportSummary(plan, false));
    m_model.setPreview(file, plan);
    // The button stays disabled when no row would be taken, even if the file has rows.
    ui->UebernehmenBtn->setEnabled(plan.count(ImportVerdict::Taken) > 0);
    ui->VorschauTabelle->scrollToTop();
}

} // namespace kordavo
