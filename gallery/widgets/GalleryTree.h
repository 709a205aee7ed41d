#pragma once
#include "gallery/FolderTree.h"

#include <QIcon>
#include <QTreeWidget>
#include <array>

namespace kordavo::gallery {

// The folder tree of both gallery windows. A click counts only where it
// lands on a node's text (not on its picture, its button or the free space
// beside it); such a click is announced by textClicked.
class GalleryTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit GalleryTree(QWidget *parent = nullptr);

    // Shows the tree with the node pictures (root, folder, file); the root
    // item is returned, not yet expanded.
    QTreeWidgetItem *showTree(const FolderNode &root, const std::array<QIcon, 3> &pictures);

    // Where an item's text is drawn, in viewport coordinates.
    QRect textRect(const QTreeWidgetItem *item) const;

signals:
    void textClicked(QTreeWidgetItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *m_pressedOnText = nullptr;
};

} // namespace kordavo::gallery
