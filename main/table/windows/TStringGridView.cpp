/*
 * Shows a TableGrid in a scroll area and turns mouse and keyboard input into a marked range stored
 * in that grid. Scrolling only changes the origin handed to the grid's painting, so every scroll,
 * resize, focus change or cell move repaints the viewport. setCurrentCell is the single path by
 * which clicks, drags and keys move the focus cell and the anchor, and it also scrolls the cell
 * into view.
 */
#include "table/windows/TStringGridView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kordavo {

TStringGridView::TStringGridView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // Starts with the top left cell marked, matching m_anchor and m_current.
    m_grid.setSelection({0, 0, 0, 0});
    updateScrollBars();
}

QSize TStringGridView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {m_grid.contentWidth() + frame, m_grid.contentHeight() + frame};
}

void TStringGridView::gridChanged()
{
    updateScrollBars();
    viewport()->update();
}

QPoint TStringGridView::origin() const
{
    // Content coordinates shifted by the scroll values: at a horizontal value of 61 the content's
    // x 61 lands at the viewport's left edge.
    return {-horizontalScrollBar()->value(), -verticalScrollBar()->value()};
}

QPoint TStringGridView::cellAtViewport(const QPoint &pos) const
{
    return m_grid.cellAt(pos - origin());
}

void TStringGridView::updateScrollBars()
{
    const QSize view = viewport()->size();
    // Content narrower than the viewport gives a range of 0 to 0, so the bar cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, m_grid.contentWidth() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // One arrow step moves one default column and its grid line, 61 pixels.
    horizontalScrollBar()->setSingleStep(TableGrid::kDefaultColWidth + 1);
    verticalScrollBar()->setRange(0, std::max(0, m_grid.contentHeight() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(TableGrid::kDefaultRowHeight + 1);
}

void TStringGridView::ensureVisible(const QPoint &cell)
{
    const int left = m_grid.columnLeft(cell.x());
    // The next column's left is this column's right edge, grid line included; the last column asks
    // for columnLeft(kColCount), the content width.
    const int right = m_grid.columnLeft(cell.x() + 1);
    const int top = m_grid.rowTop(cell.y());
    const int bottom = m_grid.rowTop(cell.y() + 1);
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const QSize view = viewport()->size();
    // Scrolls the least needed: a cell left of the view is brought to the left edge, one past the
    // right edge to the right edge; a cell wider than the view keeps its left edge visible.
    if (left < h->value())
        h->setValue(left);
    else if (right > h->value() + view.width())
        h->setValue(right - view.width());
    if (top < v->value())
        v->setValue(top);
    else if (bottom > v->value() + view.height())
        v->setValue(bottom - view.height());
}

void TStringGridView::setCurrentCell(const QPoint &cell, bool extend)
{
    // Clamping keeps arrow keys and drags past the edges on the first or last cell.
    const QPoint c(std::clamp(cell.x(), 0, m_grid.colCount() - 1), std::clamp(cell.y(), 0, m_grid.rowCount() - 1));
    m_current = c;
    // Without extend the anchor follows, so the range shrinks to the single cell.
    if (!extend)
        m_anchor = c;
    m_grid.setSelection({m_anchor.x(), m_anchor.y(), c.x(), c.y()});
    ensureVisible(c);
    viewport()->update();
}

void TStringGridView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    TableGrid::Paint style;
    style.showSelection = true;
    style.highlight = palette().color(QPalette::Active, QPalette::Highlight);
    style.highlightedText = palette().color(QPalette::Active, QPalette::HighlightedText);
    // The dotted frame is drawn only while the view has focus, which is why the focus handlers
    // repaint.
    if (hasFocus())
        style.focusCell = m_current;
    m_grid.paintCells(p, origin(), event->rect(), style);
}

void TStringGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Painting takes its origin from the scroll values, so the whole viewport is redrawn instead of
// moving pixels.
void TStringGridView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TStringGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A right click only asks for the context menu; the marked range stays as it is.
        emit rightButtonPressed(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // Marks a drag as begun so that later moves with the left button held extend the range from
    // this cell; Shift extends it at once.
    m_dragging = true;
    setCurrentCell(cellAtViewport(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void TStringGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons().testFlag(Qt::LeftButton))
        setCurrentCell(cellAtViewport(event->position().toPoint()), true);
}

void TStringGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void TStringGridView::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // Rows of a default height that fit the viewport less one, at least 1: a 300-pixel viewport
    // gives 300 / 25 - 1 = 11.
    const int pageRows = std::max(1, viewport()->height() / (TableGrid::kDefaultRowHeight + 1) - 1);
    QPoint c = m_current;
    switch (event->key()) {
    case Qt::Key_Left: c.rx() -= 1; break;
    case Qt::Key_Right: c.rx() += 1; break;
    case Qt::Key_Up: c.ry() -= 1; break;
    case Qt::Key_Down: c.ry() += 1; break;
    case Qt::Key_PageUp: c.ry() -= pageRows; break;
    case Qt::Key_PageDown: c.ry() += pageRows; break;
    case Qt::Key_Home: c = event->modifiers().testFlag(Qt::ControlModifier) ? QPoint(0, 0) : QPoint(0, c.y()); break;
    case Qt::Key_End:
        c = event->modifiers().testFlag(Qt::ControlModifier) ? QPoint(m_grid.colCount() - 1, m_grid.rowCount() - 1)
                                                             : QPoint(m_grid.colCount() - 1, c.y());
        break;
    // Other keys go to the base class and leave the current cell unchanged.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    setCurrentCell(c, extend);
}

void TStringGridView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TStringGridView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace kordavo
