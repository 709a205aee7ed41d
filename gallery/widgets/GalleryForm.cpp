/*
 * Behaviour shared by the windows of Bildoro and Nimbora: showStart fills the banner and tree from
 * the start outcome, and perform shows later outcomes until one of them ends the program.
 */
#include "gallery/widgets/GalleryForm.h"

#include "gallery/widgets/GalleryTree.h"
#include "gallery/widgets/GalleryWindow.h"

#include "common/ui/ScreenPlacement.h"
#include "common/ui/WindowRole.h"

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
    if (!start.endsProgram()) {
        image->setPixmap(LoadBanner(programFolder, banner));
        // The returned root item is opened so that the first level shows.
        tree->showTree(root, LoadNodePictures(programFolder))->setExpanded(true);
    }
    ShowOutcome(start);
    // Set after the messages, so mustEnd turns true only once the ending box has been shown.
    m_mustEnd = start.endsProgram();
}

void GalleryForm::perform(const Outcome &outcome)
{
    if (m_mustEnd)
        return;
    ShowOutcome(outcome);
    if (outcome.endsProgram()) {
        m_mustEnd = true;
        // The window is hidden before endRequested, whose queued quit comes later.
        hide();
        emit endRequested();
    }
}

} // namespace kordavo::gallery
