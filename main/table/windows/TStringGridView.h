#pragma once
#include "table/TableGrid.h"

#include <QAbstractScrollArea>
#include <QPoint>

namespace kordavo {

// Shows its TableGrid and lets the user mark a range of cells with the mouse
// or the keyboard; the cells are drawn by the grid itself, so the screen
// looks like the grid's picture. The marked range lives in the grid.
class TStringGridView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TStringGridView(QWidget *parent = nullptr);

    TableGrid &grid() { return m_grid; }
    // After the grid's texts or sizes changed.
    void gridChanged();

    QPoint currentCell() const { return m_current; }
    // Moves the focus cell; with `extend` the range runs from the anchor to
    // it, else the range is the cell alone.
    void setCurrentCell(const QPoint &cell, bool extend = false);
    // The cell under a point of the viewport.
    QPoint cellAtViewport(const QPoint &pos) const;

    QSize sizeHint() const override;

signals:
    void rightButtonPressed(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    void ensureVisible(const QPoint &cell);
    QPoint origin() const;

    TableGrid m_grid;
    QPoint m_anchor{0, 0};
    QPoint m_current{0, 0};
    bool m_dragging = false;
};

} // namespace kordavo
