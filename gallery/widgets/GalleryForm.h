#pragma once
#include "gallery/FolderTree.h"
#include "gallery/InstallFiles.h"
#include "common/Outcome.h"

#include <QWidget>

class QLabel;

namespace kordavo::gallery {

class GalleryTree;

// What the windows of Bildoro and Nimbora have in common: they show the
// start with banner and tree, carry out the outcomes of the model, and end
// the program after an ending message.
class GalleryForm : public QWidget
{
    Q_OBJECT
public:
    // True when an ending message was shown.
    bool mustEnd() const { return m_mustEnd; }

signals:
    // An ending message was shown; the program ends now.
    void endRequested();

protected:
    explicit GalleryForm(QWidget *parent = nullptr);

    // After the model's start: unless it ended, the banner and the tree with
    // its root open; then the start's messages.
    void showStart(const Outcome &start, QLabel *image, Banner banner, GalleryTree *tree, const FolderNode &root,
                   const QString &programFolder);
    // Shows and opens what the outcome says; an ending message hides the
    // window and asks for the end.
    void perform(const Outcome &outcome);

private:
    bool m_mustEnd = false;
};

} // namespace kordavo::gallery
