/*
 * Draws the program's icon with QPainter on a 64 by 64 grid that is scaled to each requested size:
 * a yellow sheet with grey grid lines, a blue Bézier curve and a red zigzag. It collects five such
 * pixmaps in one QIcon, from which Qt picks the size it needs.
 */
#include "windows/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kordavo {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the scale is 0.25, so the 52-unit sheet spans 13 pixels and the 3-unit curves are
    // 0.75 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    // The sheet.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xAE));
    p.drawRoundedRect(QRectF(6, 6, 52, 52), 6, 6);
    // Grid.
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    for (int y = 18; y <= 48; y += 10)
        p.drawLine(12, y, 52, y);
    // Two curves: systolic in blue, pulse in red.
    QPainterPath sys;
    sys.moveTo(12, 24);
    sys.cubicTo(22, 14, 30, 30, 40, 20);
    sys.lineTo(52, 22);
    p.setPen(QPen(QColor(0x00, 0x00, 0xFF), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sys);
    QPainterPath pulse;
    pulse.moveTo(12, 44);
    pulse.lineTo(24, 44);
    pulse.lineTo(28, 32);
    pulse.lineTo(33, 50);
    pulse.lineTo(37, 40);
    pulse.lineTo(52, 40);
    p.setPen(QPen(QColor(0xFF, 0x00, 0x80), 3));
    p.drawPath(pulse);
    return pm;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted on its own, so lines are antialiased at that size's resolution.
    for (int s : {16, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(s));
    return icon;
}

} // namespace kordavo
