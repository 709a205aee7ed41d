/*
 * Implements the Dialogs interface with modal Qt dialogs parented to the active window: message
 * boxes with German captions and button texts, a dialog that picks a single file to open or save,
 * and a colour picker that converts between BgrColor and QColor. Each call blocks until the user
 * closes the dialog, then maps the outcome to the interface's result type.
 */
#include "common/ui/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kordavo {

MsgResult QtDialogs::message(MsgType type, const QString &text, MsgButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    switch (type) {
    case MsgType::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case MsgType::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warnung"));
        break;
    case MsgType::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Bestätigen"));
        break;
    case MsgType::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Fehler"));
        break;
    case MsgType::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setWindowTitle(QStringLiteral("Kordavo"));
        break;
    }
    // Messages carry names and texts from files (user names, folder names,
    // table headers): they are shown as they are, never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The standard buttons get German captions, and the & marks Alt+J and Alt+N as their
        // shortcuts.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    // Ok, and any other result not listed above, becomes Ok; in a Yes/No box a result that is
    // neither Yes nor No is answered No.
    default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

QString QtDialogs::fileDialog(const FileDialogRequest &r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.caption, r.directory, r.filter);
    dlg.setAcceptMode(r.mode == FileDialogRequest::Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.mode == FileDialogRequest::Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    // A name holding '*' is a pattern rather than a file, so it is not preselected.
    if (!r.fileName.isEmpty() && !r.fileName.contains(u'*'))
        dlg.selectFile(r.fileName);
    // Cancelling, or accepting with nothing selected, returns an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    // Only the first selected path is returned; in Open mode ExistingFile allows just one.
    return dlg.selectedFiles().constFirst();
}

std::optional<BgrColor> QtDialogs::chooseColor(BgrColor initial)
{
    const QColor c = QColorDialog::getColor(bgrToQColor(initial), QApplication::activeWindow());
    // getColor gives an invalid colour when the user cancels, which becomes nullopt.
    if (!c.isValid())
        return std::nullopt;
    return qColorToBgr(c);
}

} // namespace kordavo
