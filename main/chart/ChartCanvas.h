#pragma once
#include "common/Numbers.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace kordavo {

// One text drawn on a canvas, as the canvas saw it. Tests and tools record
// these to check what a chart says and where.
struct TextCall {
    QString text;
    int x = 0;
    int y = 0;
    QString fontName;
    int fontSize = 0; // points
    bool bold = false;
    BgrColor fontColor = 0;
    BgrColor brushColor = 0;

    bool operator==(const TextCall &) const = default;
};

// The raster the charts are drawn on: a 24-bit RGB picture with a pen, a
// brush that fills the cell behind drawn text, a font and a current
// position. It needs no window, so the charts can be drawn by tools and
// tests as well as by the main window.
//
// Fonts are sized for a 96 dpi screen (8 points are 11 pixels) and drawn
// without antialiasing, so every run gives the same pixels.
class ChartCanvas
{
public:
    enum class PenStyle { Solid, Clear };
    enum class PenMode { Copy };

    ChartCanvas();

    // Replaces the picture with the one in the file (a BMP) and takes its
    // size. False when the file cannot be read; the picture stays as it was.
    bool loadPicture(const QString &path);
    // Replaces the picture with a copy of picture.
    void loadPicture(const QImage &picture);
    // An empty picture: white, of the given size (nothing for 0 × 0).
    void clearPicture(int width = 0, int height = 0);

    void setPenColor(BgrColor color) { m_penColor = color; }
    void setPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }
    void setPenStyle(PenStyle style) { m_penStyle = style; }
    void setPenMode(PenMode mode) { m_penMode = mode; }
    void setBrushColor(BgrColor color) { m_brushColor = color; }
    void setFontName(const QString &name) { m_fontName = name; }
    void setFontSize(int points) { m_fontSize = points; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    void setFontColor(BgrColor color) { m_fontColor = color; }

    void moveTo(int x, int y);
    // A straight line from the current position to (x, y). The current
    // position is drawn, (x, y) is not; (x, y) becomes the current position.
    // A pen wider than one pixel widens the line across its direction.
    void lineTo(int x, int y);
    // The text with its cell's top left corner at (x, y); the cell is filled
    // with the brush colour first.
    void textOut(int x, int y, const QString &text);
    // Width and height in pixels of the text in the current font.
    QSize textExtent(const QString &text) const;

    const QImage &picture() const { return m_picture; }
    int width() const { return m_picture.width(); }
    int height() const { return m_picture.height(); }
    // The colour of one pixel as a BGR number (0 outside the picture).
    BgrColor pixel(int x, int y) const;

    BgrColor penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }
    BgrColor brushColor() const { return m_brushColor; }
    QString fontName() const { return m_fontName; }
    int fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_fontBold; }
    BgrColor fontColor() const { return m_fontColor; }
    QPoint currentPosition() const { return {m_x, m_y}; }

    // A canvas that does not draw keeps its pen, font and position and
    // records its texts, but loads no picture, holds none and never asks for
    // a font: for tools that need only what a drawing computes. Loading a
    // picture then counts as done. On by default.
    void setDrawing(bool on);
    bool drawing() const { return m_drawing; }

    // Every text drawn from now on is appended to calls (nullptr: none).
    void setTextRecorder(QList<TextCall> *calls) { m_recorder = calls; }

    // Pixel height of a font of the given points on a 96 dpi screen.
    static int pixelSizeOf(int points);

private:
    void plotRun(uchar *bits, qsizetype stride, int x, int y, bool xMajor);

    QImage m_picture;
    BgrColor m_penColor = 0;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    PenMode m_penMode = PenMode::Copy;
    BgrColor m_brushColor = 0x00FFFFFF;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    int m_fontSize = 8;
    bool m_fontBold = false;
    BgrColor m_fontColor = 0;
    int m_x = 0;
    int m_y = 0;
    QList<TextCall> *m_recorder = nullptr;
    bool m_drawing = true;
};

} // namespace kordavo
