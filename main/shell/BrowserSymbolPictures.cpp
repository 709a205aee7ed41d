/*
 * Draws the settings dialog's browser symbols into square images, kBrowserSymbolSize on each side,
 * starting from a transparent blank. BrowserSymbolPicture picks one of two painters: the
 * default-browser symbol gets a globe made of an outlined ball and grid lines, and each named
 * browser gets a rounded tile filled with its colour and labelled with its two letters from
 * tileOf. EmptySymbolPicture returns the blank alone.
 */
#include "shell/BrowserSymbolPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace kordavo {
namespace {

struct Tile {
    const char *letters;
    QColor fill;
};

// Standard has no tile of its own, because BrowserSymbolPicture draws a globe for it. Standard and
// any value outside the listed cases fall through to the last return, which has no letters.
Tile tileOf(BrowserSymbol symbol)
{
    switch (symbol) {
    case BrowserSymbol::InternetExplorer: return {"IE", QColor(0x1F, 0x4E, 0x9A)};
    case BrowserSymbol::Edge: return {"Ed", QColor(0x0F, 0x7B, 0x7B)};
    case BrowserSymbol::Chrome: return {"Ch", QColor(0x3B, 0x7D, 0x3A)};
    case BrowserSymbol::Opera: return {"Op", QColor(0xB0, 0x24, 0x2C)};
    case BrowserSymbol::Safari: return {"Sa", QColor(0x3A, 0x8F, 0xD0)};
    case BrowserSymbol::Firefox: return {"Ff", QColor(0xD9, 0x6A, 0x12)};
    case BrowserSymbol::Standard: break;
    }
    return {"", QColor(0x2E, 0x6D, 0xB4)};
}

QImage blank()
{
    QImage image(kBrowserSymbolSize, kBrowserSymbolSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The coordinates assume the 40-pixel canvas: the ball spans 3.5 to 36.5 on both axes, so its
// 2-wide outline stays inside the image.
void drawGlobe(QPainter &p)
{
    const QRectF ball(3.5, 3.5, 33, 33);
    p.setPen(QPen(QColor(0x1B, 0x4F, 0x8A), 2));
    p.setBrush(QColor(0xCF, 0xE6, 0xFA));
    p.drawEllipse(ball);
    p.setPen(QPen(QColor(0x1B, 0x4F, 0x8A), 1.5));
    p.setBrush(Qt::NoBrush);
    // Meridians and parallels.
    p.drawEllipse(QRectF(12, 3.5, 16, 33));
    p.drawLine(QPointF(20, 3.5), QPointF(20, 36.5));
    p.drawLine(QPointF(3.5, 20), QPointF(36.5, 20));
    p.drawLine(QPointF(7, 11.5), QPointF(33, 11.5));
    p.drawLine(QPointF(7, 28.5), QPointF(33, 28.5));
}

void drawTile(QPainter &p, const Tile &tile)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2.5, 2.5, 35, 35), 8, 8);
    p.fillPath(path, tile.fill);
    p.setPen(QPen(tile.fill.darker(140), 1.5));
    p.drawPath(path);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 36, 36), Qt::AlignCenter, QString::fromLatin1(tile.letters));
}

} // namespace

QImage BrowserSymbolPicture(BrowserSymbol symbol)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (symbol == BrowserSymbol::Standard)
        drawGlobe(p);
    else
        drawTile(p, tileOf(symbol));
    return image;
}

QImage EmptySymbolPicture()
{
    return blank();
}

} // namespace kordavo
