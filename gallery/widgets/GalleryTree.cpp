/*
 * The gallery's folder tree view. showTree fills it from a FolderNode tree, giving each node one
 * of three icons. The mouse handlers emit textClicked only when a left-button press and its
 * release both land on the text of the same item. textRect works out where that text is drawn, so
 * a click on the icon, the expand arrow or the empty rest of the row is not a text click.
 */
#include "gallery/widgets/GalleryTree.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace kordavo::gallery {
namespace {

void addChildren(QTreeWidgetItem *parent, const FolderNode &node, const std::array<QIcon, 3> &pictures)
{
    for (const FolderNode &child : node.children) {
        auto *item = new QTreeWidgetItem(parent, {child.text});
        // child.picture indexes the three icons, so it must be 0, 1 or 2.
        item->setIcon(0, pictures[static_cast<size_t>(child.picture)]);
        addChildren(item, child, pictures);
    }
}

} // namespace

GalleryTree::GalleryTree(QWidget *parent) : QTreeWidget(parent) {}

QTreeWidgetItem *GalleryTree::showTree(const FolderNode &root, const std::array<QIcon, 3> &pictures)
{
    // Clearing first lets showTree be called again without duplicating nodes.
    clear();
    auto *rootItem = new QTreeWidgetItem(this, {root.text});
    rootItem->setIcon(0, pictures[static_cast<size_t>(root.picture)]);
    addChildren(rootItem, root, pictures);
    return rootItem;
}

QRect GalleryTree::textRect(const QTreeWidgetItem *item) const
{
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid())
        return {};
    // The option is filled the way the view fills it for painting, so the style returns the same
    // text rectangle it draws into.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = item->text(0);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.icon = item->icon(0);
    if (!option.icon.isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    // The text cell runs to the edge of the view; the text itself is shorter.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With margin m the width is min(cell, text advance + 2m); a 300-pixel cell, 40-pixel text and
    // an m of 3 give 46.
    text.setWidth(std::min(text.width(), fontMetrics().horizontalAdvance(option.text) + 2 * margin));
    return text;
}

void GalleryTree::mousePressEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    // Only a press on an item's text is remembered; any other press clears it.
    m_pressedOnText = item && textRect(item).contains(event->position().toPoint()) ? item : nullptr;
    QTreeWidget::mousePressEvent(event);
}

void GalleryTree::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem *pressed = m_pressedOnText;
    // Cleared before the checks, so a remembered press never carries over to a later release.
    m_pressedOnText = nullptr;
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (item == pressed && textRect(item).contains(event->position().toPoint()))
        emit textClicked(item);
}

} // namespace kordavo::gallery
