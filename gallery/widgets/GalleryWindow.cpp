#include "GalleryWindow.h"

#include "OpenWithShell.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace kordavo::gallery {

bool Perform(const Outcome &outcome)
{
    for (const Step &step : outcome) {
        switch (step.kind) {
        case Step::Kind::Show:
            MessageDlg(step.text, step.type);
            break;
        case Step::Kind::Open:
            OpenWithShell(step.text);
            break;
        case Step::Kind::End:
            MessageDlg(step.text, MsgType::Information);
            return false;
        }
    }
    return true;
}

QPixmap LoadBanner(const QString &programFolder, Banner banner)
{
    return QPixmap(programFolder + BannerFile(banner));
}

std::array<QIcon, 3> LoadNodePictures(const QString &programFolder)
{
    std::array<QIcon, 3> pictures;
    for (int i = 0; i < 3; ++i)
        pictures[static_cast<size_t>(i)] = QIcon(QPixmap(programFolder + NodePictureFile(i)));
    return pictures;
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->move(available.center() - QPoint(window->width() / 2, window->height() / 2));
}

MsgResult GalleryDialogs::message(MsgType type, const QString &text, MsgButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    static const struct {
        QMessageBox::Icon icon;
        const char *title;
    } kinds[] = {{QMessageBox::Information, "Information"},
                 {QMessageBox::Warning, "Warnung"},
                 {QMessageBox::Question, "Bestätigen"},
                 {QMessageBox::Critical, "Fehler"},
                 {QMessageBox::NoIcon, nullptr}};
    const auto &kind = kinds[static_cast<int>(type)];
    box.setIcon(kind.icon);
    box.setWindowTitle(kind.title ? QString::fromUtf8(kind.title) : QApplication::applicationDisplayName());
    box.setText(text);
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    } else if (buttons == MsgButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

} // namespace kordavo::gallery
