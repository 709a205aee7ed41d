#include "GalleryForm.h"

#include "GalleryTree.h"
#include "GalleryWindow.h"

#include "ScreenPlacement.h"
#include "WindowRole.h"

#include <QLabel>

namespace kordavo::gallery {

GalleryForm::GalleryForm(QWidget *parent) : QWidget(parent)
{
    AnnounceAsWindow();
}

void GalleryForm::showStart(const Outcome &start, QLabel *image, Banner banner, GalleryTree *tree,
                            const FolderNode &root, const QString &programFolder)
{
    kordavo::KeepCentredOnScreenWhenShown(*this);
    if (!endsProgram(start)) {
        image->setPixmap(LoadBanner(programFolder, banner));
        tree->showTree(root, LoadNodePictures(programFolder))->setExpanded(true);
    }
    m_mustEnd = !Perform(start);
}

void GalleryForm::perform(const Outcome &outcome)
{
    if (m_mustEnd)
        return;
    if (!Perform(outcome)) {
        m_mustEnd = true;
        hide();
        emit endRequested();
    }
}

} // namespace kordavo::gallery
