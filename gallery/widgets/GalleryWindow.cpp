#include "GalleryWindow.h"

#include "Dialogs.h"
#include "OpenWithShell.h"


namespace kordavo::gallery {

bool Perform(const Outcome &outcome)
{
    for (const Step &step : outcome) {
        switch (step.kind) {
        case Step::Kind::Show:
            MessageDlg(step.text, step.type);
            break;
        case Step::Kind::Open:
            ShowOutcome(OpenWithShell(ShellRequest::document(step.text)));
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

} // namespace kordavo::gallery
