/*
 * Paints the gallery programs' icons with QPainter into transparent images on a 64-unit grid that
 * is scaled to the requested size, in the program icon's colours. drawPicture is the shared
 * element: a white framed card with a yellow sheet and the two curves, whose points are fractions
 * of the sheet so it fits any rect. drawBildoroIcon draws it three times, two cards turned behind
 * one upright card. drawNimboraIcon draws one card under a cloud made from the union of a rounded
 * rect and three circles, with a green arrow beside it.
 */
#include "packaging/icons/DesktopIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <tuple>

namespace kordavo {

namespace {

const QColor kOutline(0x40, 0x40, 0x40);
const QColor kSheet(0xFF, 0xFF, 0xAE);
const QColor kGrid(0xB0, 0xB0, 0xB0);
const QColor kSystolic(0x00, 0x00, 0xFF);
const QColor kPulse(0xFF, 0x00, 0x80);

QImage blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter &p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Example: size 32 gives a scale of 0.5, so a 64-unit grid fills 32 pixels.
    p.scale(size / 64.0, size / 64.0);
}

// One month picture: a chart sheet in a white frame, drawn into the rect.
// Small sizes keep only the sheet and the two curves, which stay readable.
void drawPicture(QPainter &p, const QRectF &r, int size)
{
    // save and restore keep this card's pen, brush and transform from reaching the caller's later
    // drawing.
    p.save();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
    const QRectF sheet = r.adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(kSheet);
    p.drawRect(sheet);
    // Below 32 pixels the grid is left out and the curves get 3.0-unit pens instead of 2.2.
    if (size >= 32) {
        p.setPen(QPen(kGrid, 0.8));
        // Steps by quarters and stops before the bottom edge. Example: the front card's sheet runs
        // from 29 to 55 and gets lines at 35.5, 42 and 48.5.
        for (double y = sheet.top() + sheet.height() / 4; y < sheet.bottom() - 1; y += sheet.height() / 4)
            p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    const double w = sheet.width();
    const double h = sheet.height();
    // Maps fractions of the sheet to points: at(0,0) is its top left corner and at(1,1) its bottom
    // right.
    const auto at = [&](double fx, double fy) { return QPointF(sheet.left() + fx * w, sheet.top() + fy * h); };
    QPainterPath sys;
    sys.moveTo(at(0.05, 0.40));
    sys.cubicTo(at(0.30, 0.10), at(0.50, 0.55), at(0.75, 0.25));
    sys.lineTo(at(0.95, 0.30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSystolic, size >= 32 ? 2.2 : 3.0));
    p.drawPath(sys);
    QPainterPath pulse;
    pulse.moveTo(at(0.05, 0.75));
    pulse.lineTo(at(0.35, 0.75));
    pulse.lineTo(at(0.45, 0.55));
    pulse.lineTo(at(0.55, 0.90));
    pulse.lineTo(at(0.65, 0.70));
    pulse.lineTo(at(0.95, 0.70));
    p.setPen(QPen(kPulse, size >= 32 ? 2.2 : 3.0));
    p.drawPath(pulse);
    p.restore();
}

} // namespace

QImage drawBildoroIcon(int size)
{
    QImage image = blank(size);
    QPainter p(&image);
    prepare(p, size);
    // Two pictures behind, turned aside, and the month in front.
    const QRectF card(-17, -13, 34, 26);
    for (const auto &[angle, dx, dy] : {std::tuple{-16.0, 24.0, 26.0}, std::tuple{14.0, 40.0, 24.0}}) {
        p.save();
        p.translate(dx, dy);
        p.rotate(angle);
        drawPicture(p, card, size);
        p.restore();
    }
    // Drawn last, so the front card covers the two behind it.
    drawPicture(p, QRectF(10, 26, 44, 32), size);
    return image;
}

QImage drawNimboraIcon(int size)
{
    QImage image = blank(size);
    QPainter p(&image);
    prepare(p, size);
    // The cloud.
    const auto circle = [](double x, double y, double d) {
        QPainterPath c;
        c.addEllipse(QRectF(x, y, d, d));
        return c;
    };
    QPainterPath base;
    base.addRoundedRect(QRectF(4, 22, 56, 18), 9, 9);
    // The union merges the outlines, so the stroke follows only the cloud's outer edge.
    const QPainterPath cloud = base.united(circle(9, 14, 20)).united(circle(21, 4, 26)).united(circle(38, 12, 20));
    p.setPen(QPen(QColor(0x30, 0x60, 0xA0), 2));
    p.setBrush(QColor(0xCF, 0xE6, 0xFF));
    p.drawPath(cloud);
    // The picture going up into it.
    drawPicture(p, QRectF(18, 34, 32, 24), size);
    QPainterPath arrow;
    arrow.moveTo(10, 58);
    arrow.lineTo(10, 44);
    arrow.lineTo(5, 44);
    arrow.lineTo(13, 35);
    arrow.lineTo(21, 44);
    arrow.lineTo(16, 44);
    arrow.lineTo(16, 58);
    // Closing the path joins the outline where it starts and ends.
    arrow.closeSubpath();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(QColor(0x20, 0x9A, 0x40));
    p.drawPath(arrow);
    return image;
}

} // namespace kordavo
