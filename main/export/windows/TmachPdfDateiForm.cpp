#include "export/windows/TmachPdfDateiForm.h"

#include "ui_TmachPdfDateiForm.h"

#include "common/Dialogs.h"
#include "common/OpenWithShell.h"

#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

namespace kordavo {

TmachPdfDateiForm::TmachPdfDateiForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TmachPdfDateiForm>())
{
    ui->setupUi(this);
}

TmachPdfDateiForm::~TmachPdfDateiForm() = default;

void TmachPdfDateiForm::start(const PdfRequest &request)
{
    m_request = request;
    // Memo2 shows the lines; the document takes them from the request, as
    // kordavo-cli does: a text field would turn a no-break space into a
    // blank and a lone CR into a line break.
    ui->Memo2->setPlainText(request.patientLines.join(u'\n'));
    ui->Image2->setPixmap(QPixmap::fromImage(request.tablePicture));
    m_pending = true;
    show();
}

void TmachPdfDateiForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_pending)
        QTimer::singleShot(0, this, &TmachPdfDateiForm::work);
}

QString TmachPdfDateiForm::chooseDocumentPath(FileDialogRequest save)
{
    // The save dialog adds ".pdf" only to a name without a dot, and the
    // proposed name ends in the user name ("Dr. Eva"). The name gets its
    // ".pdf" here; a file of that name is replaced only when the user says
    // so, else the dialog asks again.
    for (;;) {
        const QString chosen = dialogs().fileDialog(save);
        if (chosen.isEmpty())
            return {};
        const QString path = WithPdfSuffix(chosen);
        if (path == chosen || !QFileInfo::exists(path)
            || MessageDlg(ReplaceDocumentText(path), MsgType::Confirmation, MsgButtons::YesNo) == MsgResult::Yes)
            return path;
        save.fileName = path;
    }
}

void TmachPdfDateiForm::work()
{
    if (!m_pending)
        return;
    m_pending = false;
    hide();

    FileDialogRequest save;
    save.mode = FileDialogRequest::Mode::Save;
    save.caption = QStringLiteral("PDF-Erstellung");
    save.fileName = m_request.proposedPath;
    save.filter = qtFileFilter(QStringLiteral("Acrobat Format (*.pdf)|*.pdf"));
    save.defaultSuffix = QStringLiteral("pdf");
    const QString path = chooseDocumentPath(save);
    QString written;
    if (!path.isEmpty()) {
        DocumentContent content;
        content.kind = m_request.kind;
        if (content.kind != DocumentKind::TableOnly) {
            content.chartPicture = Die4BilderZusammenfuegen(m_request.chartParts);
            ui->Image1->setPixmap(QPixmap::fromImage(content.chartPicture));
        }
        content.tablePicture = m_request.tablePicture;
        content.insertPatientData = m_request.insertPatientData;
        content.place = m_request.place;
        content.patientLines = m_request.patientLines;
        if (ShowOutcome(WriteExportDocument(content, path))) {
            written = path;
            ShowOutcome(OpenWithShell(ShellRequest::document(path)));
        }
    }
    // The pictures are no longer needed; nothing of them stays on disk.
    m_request = PdfRequest();
    ui->Image1->clear();
    ui->Image2->clear();
    close();
    emit finished(written);
}

} // namespace kordavo
