/*
 * A dialog that lets the user choose a patient data text file and one of three places in a PDF
 * document for its lines. The constructor makes the three place boxes exclude each other through
 * CheckBoxClick and connects the buttons to their handlers. Choosing a file reads it once to check
 * it and to show its name. "OK" reads the stored path again and accepts with the fresh lines, so
 * m_file and m_lines carry over from one showing to the next. The caller reads place() and lines()
 * after exec() returns.
 */
#include "export/windows/TPatientenDatenInPDFform.h"

#include "ui_TPatientenDatenInPDFform.h"

#include "common/Dialogs.h"
#include "common/ui/ScreenPlacement.h"
#include "common/ui/WindowFrame.h"

#include <QDir>
#include <array>
#include <QFontMetrics>
#include <QGuiApplication>

namespace kordavo {

TPatientenDatenInPDFform::TPatientenDatenInPDFform(QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TPatientenDatenInPDFform>())
{
    ui->setupUi(this);
    SetFixedFrame(*this, {});
    KeepCentredOnScreenWhenShown(*this);
    const std::array<QCheckBox *, 3> boxes = {ui->unterDieGrafikCheckBox, ui->InEigeneSeiteOberhalbDerTabelleCheckBox,
                                              ui->InEigeneSeiteunterhalbDerTabelleCheckBox};
    for (int i = 0; i < 3; ++i)
        connect(boxes[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on)
                CheckBoxClick(i);
        });
    connect(ui->DateiAuswaehlenButton, &QPushButton::clicked, this,
            &TPatientenDatenInPDFform::DateiAuswaehlenButtonClick);
    connect(ui->OKButton, &QPushButton::clicked, this, &TPatientenDatenInPDFform::OKButtonClick);
    connect(ui->KeineDatenButton, &QPushButton::clicked, this, &TPatientenDatenInPDFform::KeineDatenButtonClick);
}

TPatientenDatenInPDFform::~TPatientenDatenInPDFform() = default;

void TPatientenDatenInPDFform::applyPresets(const PatientPlacePresets &p)
{
    // Each setChecked(true) below unticks the other two boxes through the toggled connection, so a
    // box ticked later here wins over one ticked earlier.
    ui->unterDieGrafikCheckBox->setEnabled(p.belowChartEnabled);
    ui->unterDieGrafikCheckBox->setChecked(p.belowChartTicked);
    ui->InEigeneSeiteOberhalbDerTabelleCheckBox->setEnabled(p.beforeTableEnabled);
    ui->InEigeneSeiteOberhalbDerTabelleCheckBox->setChecked(p.beforeTableTicked);
    ui->InEigeneSeiteunterhalbDerTabelleCheckBox->setEnabled(p.afterTableEnabled);
    // Skipped only when before-table is ticked and after-table is not. In every other case the
    // after box takes its preset, and ticking it there unticks the other two.
    if (!p.beforeTableTicked || p.afterTableTicked)
        ui->InEigeneSeiteunterhalbDerTabelleCheckBox->setChecked(p.afterTableTicked);
}

PatientPlace TPatientenDatenInPDFform::place() const
{
    // The boxes are tested in this fixed order, and the first ticked one decides the place.
    if (ui->unterDieGrafikCheckBox->isChecked())
        return PatientPlace::BelowChart;
    if (ui->InEigeneSeiteOberhalbDerTabelleCheckBox->isChecked())
        return PatientPlace::PageBeforeTable;
    if (ui->InEigeneSeiteunterhalbDerTabelleCheckBox->isChecked())
        return PatientPlace::PageAfterTable;
    return PatientPlace::None;
}

QString TPatientenDatenInPDFform::fileLabelText() const
{
    // This is the label's shortened text, not the full path kept in m_file.
    return ui->Label3->text();
}

void TPatientenDatenInPDFform::CheckBoxClick(int which)
{
    // The places exclude each other: a tick clears the other two.
    const std::array<QCheckBox *, 3> boxes = {ui->unterDieGrafikCheckBox, ui->InEigeneSeiteOberhalbDerTabelleCheckBox,
                                              ui->InEigeneSeiteunterhalbDerTabelleCheckBox};
    for (int i = 0; i < 3; ++i)
        if (i != which)
            boxes[size_t(i)]->setChecked(false);
}

void TPatientenDatenInPDFform::DateiAuswaehlenButtonClick()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.directory = m_programFolder;
    request.fileName = QDir(m_programFolder).filePath(QString::fromLatin1(kPatientDataFileName));
    request.filter = qtFileFilter(QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien|*.*"));
    const QString path = dialogs().fileDialog(request);
    // A cancelled dialog keeps the file and lines chosen before.
    if (path.isEmpty())
        return;
    const Result<QStringList> read = ReadPatientData(path);
    // m_file and m_lines change only after a successful read, so a file that cannot be read leaves
    // the earlier choice in place.
    if (!ShowOutcome(read))
        return;
    m_lines = read.value();
    m_file = path;
    // The name shortened in the middle to fit the label's 400 pixels.
    ui->Label3->setText(
        QFontMetrics(ui->Label3->font()).elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 400));
}

void TPatientenDatenInPDFform::OKButtonClick()
{
    // The file is read again instead of reusing m_lines, so changes made to it since it was chosen
    // go into the document.
    const Result<QStringList> read = ReadPatientData(m_file);
    if (!read.hasValue()) {
        ShowOutcome(read);
        // No file, or one gone meanwhile: the document is made without.
        // A file that is there but cannot be read keeps the dialog open:
        // the user chooses another or "Keine Daten einfügen".
        if (!PatientFileExists(m_file)) {
            m_lines.clear();
            // The caller in ExportCommands treats Rejected as "insert nothing".
            reject();
        }
        return;
    }
    m_lines = read.value();
    accept();
}

void TPatientenDatenInPDFform::KeineDatenButtonClick()
{
    // Same result as a missing file: the caller inserts no patient data.
    reject();
}

} // namespace kordavo
