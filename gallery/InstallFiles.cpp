/*
 * Produces, in code rather than as shipped files, everything the gallery programs need next to
 * them: the page template, a desktop and a phone stylesheet, a multi-size favicon, two banners and
 * the three tree node pictures. The template is assembled from MonthMarker and SampleName so that
 * FillGalleryTemplate later finds exactly those texts, and each month starts with an inline
 * placeholder picture. WriteInstallFiles creates the folder and writes the nine files in a fixed
 * order, stopping at the first failure.
 */
#include "gallery/InstallFiles.h"

#include "gallery/GalleryPage.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <array>

namespace kordavo::gallery {
namespace {

// Month names in the page (HTML entities keep the file plain ASCII).
constexpr std::array<const char *, 12> kMonthNames = {"Januar",    "Februar", "M&auml;rz", "April",
                                                      "Mai",       "Juni",    "Juli",      "August",
                                                      "September", "Oktober", "November",  "Dezember"};
// Plain UTF-8 names for the SVG placeholder, which is percent-encoded from UTF-8 and declares that
// charset, unlike the page lines that carry entities.
constexpr std::array<const char *, 12> kMonthNamesUtf8 = {"Januar",    "Februar", "März",     "April",
                                                          "Mai",       "Juni",    "Juli",     "August",
                                                          "September", "Oktober", "November", "Dezember"};

// The placeholder of a month without a picture: a drawn card in the shape
// of a month picture, as a data address so it needs no file of its own.
QString placeholder(int month)
{
    // month must be 1 to 12, since it indexes the name table at month - 1; the 570 by 620 size
    // matches the aspect-ratio the stylesheet gives every picture box.
    const QString svg =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='570' height='620' viewBox='0 0 570 620'>"
                       "<rect width='570' height='620' fill='#f3f6f9'/>"
                       "<rect x='10' y='10' width='550' height='600' rx='12' fill='none' stroke='#c3cfdb' "
                       "stroke-width='4' stroke-dasharray='16 12'/>"
                       "<polyline points='120,420 180,380 240,400 300,330 360,350 420,290 470,310' fill='none' "
                       "stroke='#c3cfdb' stroke-width='10' stroke-linecap='round' stroke-linejoin='round'/>"
                       "<text x='285' y='220' font-family='Verdana,DejaVu Sans,Arial,sans-serif' font-size='44' "
                       "font-weight='bold' fill='#6f869c' text-anchor='middle'>%1</text>"
                       "<text x='285' y='275' font-family='Verdana,DejaVu Sans,Arial,sans-serif' font-size='27' "
                       "fill='#8fa2b5' text-anchor='middle'>noch keine Grafik</text></svg>")
            .arg(QString::fromUtf8(kMonthNamesUtf8[static_cast<size_t>(month - 1)]));
    // Letters, digits and the listed characters stay as they are and everything else is encoded,
    // so "#", "<" and spaces become %23, %3C and %20, and no unencoded double quote can end the
    // src attribute.
    return QStringLiteral("data:image/svg+xml;charset=utf-8,")
           + QString::fromLatin1(QUrl::toPercentEncoding(svg, QByteArrayLiteral("/:=',.;()")));
}

QByteArray pngBytes(const QImage &image)
{
    // Encodes in memory through a QBuffer over bytes; the result is whatever the PNG writer put
    // there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void putLe16(QByteArray &out, int v)
{
    // Low byte first: 0x0136 gives the bytes 0x36, 0x01.
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void putLe32(QByteArray &out, qint64 v)
{
    // Low half first, and each half again low byte first, as the icon directory expects.
    putLe16(out, static_cast<int>(v & 0xffff));
    putLe16(out, static_cast<int>((v >> 16) & 0xffff));
}

// The icon of the page: a framed picture with a red curve on blue.
QImage faviconPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 16-unit grid scaled by s, so the 48-pixel icon has s = 3 and a
    // corner radius of 9 pixels.
    const qreal s = size / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4f, 0x86));
    p.drawRoundedRect(QRectF(0, 0, size, size), 3 * s, 3 * s);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5 * s, 3 * s, 11 * s, 10 * s));
    QPen curve(QColor(0xd0, 0x21, 0x2a), 1.6 * s);
    curve.setCapStyle(Qt::RoundCap);
    curve.setJoinStyle(Qt::RoundJoin);
    p.setPen(curve);
    QPainterPath path;
    path.moveTo(4 * s, 10.5 * s);
    path.lineTo(6.5 * s, 7.5 * s);
    path.lineTo(8.5 * s, 9 * s);
    path.lineTo(12 * s, 5 * s);
    p.drawPath(path);
    return image;
}

// The insets of 4 and 5 pixels are fixed, so the curve's ends sit the same way at any frame size
// while its bends scale with the frame.
void drawFrameGlyph(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(r, 2, 2);
    QPen curve(QColor(0xff, 0x8a, 0x80), 2);
    curve.setCapStyle(Qt::RoundCap);
    p.setPen(curve);
    QPainterPath path;
    path.moveTo(r.left() + 4, r.bottom() - 5);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    path.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.6);
    path.lineTo(r.right() - 4, r.top() + 5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawCloudGlyph(QPainter &p, const QRectF &r)
{
    QPainterPath cloud;
    cloud.addEllipse(QRectF(r.left(), r.top() + r.height() * 0.35, r.width() * 0.45, r.height() * 0.6));
    cloud.addEllipse(QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.5, r.height() * 0.8));
    cloud.addEllipse(
        QRectF(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3, r.width() * 0.5, r.height() * 0.65));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // simplified() merges the three overlapping ellipses into one outline; as separate subpaths
    // under the default odd-even fill rule, their overlaps would be left unfilled.
    p.drawPath(cloud.simplified());
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x86), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal cx = r.center().x();
    // An upward arrow: a shaft from near the bottom up to 35 % of the height, and two strokes
    // meeting at its tip.
    p.drawLine(QPointF(cx, r.bottom() - 4), QPointF(cx, r.top() + r.height() * 0.35));
    p.drawLine(QPointF(cx - 5, r.top() + r.height() * 0.52), QPointF(cx, r.top() + r.height() * 0.35));
    p.drawLine(QPointF(cx + 5, r.top() + r.height() * 0.52), QPointF(cx, r.top() + r.height() * 0.35));
}

} // namespace

QStringList GalleryTemplateLines()
{
    QStringList l;
    // The headline stands alone on its line between <h1> and </h1>, so FillGalleryTemplate can
    // replace that line whole and the heading markup survives.
    l << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"de\">") << QStringLiteral("<head>")
      << QStringLiteral("<meta charset=\"windows-1252\">")
      << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">")
      << QStringLiteral("<title>Kordavo-Galerie</title>") << QStringLiteral("<link rel=\"icon\" href=\"favicon.ico\">")
      << QStringLiteral("<link rel=\"stylesheet\" href=\"html5_style.css\">")
      << QStringLiteral("<link rel=\"stylesheet\" href=\"html5_style_mobile.css\" "
                        "media=\"screen and (max-width: 720px)\">")
      << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<header class=\"kopf\">")
      << QStringLiteral("<h1>")
      // Replaced as a whole by the headline with the year.
      << QString::fromUtf16(kHeadline) << QStringLiteral("</h1>")
      << QStringLiteral("<p>Ihre Blutdruck-Monatsgrafiken. Klicken oder tippen Sie auf eine Grafik, um sie "
                        "gro&szlig; zu sehen; ein zweiter Klick verkleinert sie wieder.</p>")
      << QStringLiteral("</header>") << QStringLiteral("<main class=\"galerie\">");
    // Traced for month 1: the picture line is MonthMarker(1), the placeholder address,
    // data-muster="1.jpg", then the alt text; filling cuts through the end of "1.jpg", leaving
    // MonthMarker(1), the picture name and the remaining alt part.
    for (int month = 1; month <= 12; ++month) {
        const QString name = QString::fromLatin1(kMonthNames[static_cast<size_t>(month - 1)]);
        // The checkbox id boxK matches the for attribute in MonthMarker, so clicking the picture
        // toggles the checkbox and the .zoom:checked rules enlarge it without any script.
        l << QStringLiteral("<section class=\"monat\">") << QStringLiteral("<h2>%1</h2>").arg(name)
          << QStringLiteral("<input type=\"checkbox\" id=\"box%1\" class=\"zoom\">").arg(month)
          // The picture's name replaces everything up to the sample name,
          // so the placeholder goes and the rest of the line stays.
          << MonthMarker(month) + placeholder(month) + QStringLiteral("\" data-muster=\"") + SampleName(month)
                 + QStringLiteral("\" alt=\"Grafik %1\"></figure></label>").arg(name)
          << QStringLiteral("</section>");
    }
    l << QStringLiteral("</main>")
      << QStringLiteral("<footer>Erstellt mit Bildoro aus den Monatsgrafiken von Kordavo.</footer>")
      << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l;
}

QString DesktopStyleSheet()
{
    // The grid fits as many columns of at least 270 pixels as the width allows, up to 1500 pixels
    // in all; the checked-box rules turn a figure into a fixed overlay over the whole window.
    return QStringLiteral("/* Kordavo year gallery: screens of every width */\n"
                          "* { box-sizing: border-box; }\n"
                          "html { -webkit-text-size-adjust: 100%; }\n"
                          "body { margin: 0; background: #e9eef4; color: #1c2b3a;\n"
                          "       font-family: Verdana, \"DejaVu Sans\", Arial, sans-serif; }\n"
                          ".kopf { background: linear-gradient(135deg, #17406b, #2f6fae); color: #fff;\n"
                          "        padding: 22px 32px 18px; box-shadow: 0 2px 6px rgba(0, 0, 0, 0.25); }\n"
                          ".kopf h1 { margin: 0; font-size: 1.75em; font-weight: bold; letter-spacing: 0.01em; }\n"
                          ".kopf p { margin: 8px 0 0; font-size: 0.92em; color: #d9e6f3; }\n"
                          ".galerie { display: grid; grid-template-columns: repeat(auto-fill, minmax(270px, 1fr));\n"
                          "           gap: 22px; max-width: 1500px; margin: 0 auto; padding: 26px 32px; }\n"
                          ".monat { background: #fff; border-radius: 10px; padding: 12px 14px 14px;\n"
                          "         box-shadow: 0 1px 4px rgba(23, 64, 107, 0.18); }\n"
                          ".monat h2 { margin: 0 0 10px; font-size: 1.05em; color: #17406b;\n"
                          "            border-bottom: 2px solid #d5e0eb; padding-bottom: 6px; }\n"
                          ".monat figure { margin: 0; }\n"
                          "/* Every box the same shape, whatever the picture below holds. */\n"
                          ".monat img { display: block; width: 100%; height: auto; aspect-ratio: 570 / 620;\n"
                          "             object-fit: contain; border: 1px solid #c9d5e1; border-radius: 4px;\n"
                          "             background: #fff; cursor: zoom-in; }\n"
                          ".monat label { display: block; }\n"
                          "/* The box behind each picture: checked while the picture is enlarged. */\n"
                          ".zoom { position: absolute; width: 1px; height: 1px; opacity: 0; pointer-events: none; }\n"
                          ".zoom:focus-visible + label img { outline: 3px solid #2f6fae; outline-offset: 2px; }\n"
                          ".zoom:checked + label figure { position: fixed; top: 0; left: 0; right: 0; bottom: 0;\n"
                          "    z-index: 10; margin: 0; display: flex; align-items: center; justify-content: center;\n"
                          "    background: rgba(12, 24, 38, 0.9); cursor: zoom-out; }\n"
                          ".zoom:checked + label img { width: auto; height: auto; aspect-ratio: auto;\n"
                          "    max-width: 96vw; max-height: 94vh;\n"
                          "    min-height: min(94vh, 700px); object-fit: contain; border: none; border-radius: 2px;\n"
                          "    box-shadow: 0 4px 30px rgba(0, 0, 0, 0.6); cursor: zoom-out; }\n"
                          "footer { text-align: center; font-size: 0.8em; color: #5b6e82; padding: 4px 16px 26px; }\n");
}

QString PhoneStyleSheet()
{
    // Linked after the desktop sheet under a max-width 720px media query, so on narrow screens its
    // rules win over the same selectors: one column, and an enlarged picture at 570 pixels inside
    // a scrolling overlay.
    return QStringLiteral("/* Kordavo year gallery: phones and narrow windows */\n"
                          "body { font-size: 15px; }\n"
                          ".kopf { padding: 14px 16px 12px; }\n"
                          ".kopf h1 { font-size: 1.3em; line-height: 1.25; }\n"
                          ".kopf p { font-size: 0.85em; }\n"
                          ".galerie { grid-template-columns: 1fr; gap: 14px; padding: 14px 12px; }\n"
                          ".monat { padding: 10px 10px 12px; border-radius: 8px; }\n"
                          "/* Enlarged on a phone: the picture at its own size, to be scrolled. */\n"
                          ".zoom:checked + label figure { display: block; overflow: auto; padding: 12px;\n"
                          "    -webkit-overflow-scrolling: touch; }\n"
                          ".zoom:checked + label img { max-width: none; max-height: none; min-height: 0;\n"
                          "    width: 570px; height: auto; margin: 0 auto; }\n");
}

QByteArray FaviconBytes()
{
    // One PNG per size in a single ICO container; 16, 32 and 48 each fit the one-byte width and
    // height fields.
    const std::array<int, 3> sizes = {16, 32, 48};
    QList<QByteArray> images;
    for (const int size : sizes)
        images << pngBytes(faviconPicture(size));
    QByteArray out;
    // Header: a reserved zero, the type, then the image count.
    putLe16(out, 0);
    putLe16(out, 1); // icon
    putLe16(out, static_cast<int>(sizes.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per image: 6 + 16 × 3 = 54.
    qint64 offset = 6 + 16 * static_cast<qint64>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        out += static_cast<char>(sizes[i]);
        out += static_cast<char>(sizes[i]);
        out += '\0'; // no palette
        // Reserved byte.
        out += '\0';
        putLe16(out, 1);  // planes
        putLe16(out, 32); // bits per pixel
        // Each entry gives its PNG's byte size and where it starts; with sizes a, b and c the
        // offsets are 54, 54 + a and 54 + a + b.
        putLe32(out, images.at(static_cast<qsizetype>(i)).size());
        putLe32(out, offset);
        offset += images.at(static_cast<qsizetype>(i)).size();
    }
    // Appended in entry order, so the offsets computed above point at the right images.
    for (const QByteArray &png : images)
        out += png;
    return out;
}

QString BannerFile(Banner banner)
{
    // Any value other than Bildoro gets the Nimbora name, here and throughout the banner drawing.
    return banner == Banner::Bildoro ? QStringLiteral("Bildoro-Banner.png") : QStringLiteral("Nimbora-Banner.png");
}

QImage BannerPicture(Banner banner)
{
    const QSize size = banner == Banner::Bildoro ? QSize(577, 41) : QSize(620, 41);
    // RGB32 has no alpha channel; the gradient fills every pixel.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0x14, 0x3a, 0x63));
    g.setColorAt(0.6, QColor(0x2a, 0x66, 0xa3));
    g.setColorAt(1, QColor(0x4b, 0x8c, 0xc8));
    p.fillRect(image.rect(), g);
    // The stripe covers rows 38 to 40; the title's box stops at height - 3, so the title is
    // centred above the stripe.
    p.fillRect(QRect(0, size.height() - 3, size.width(), 3), QColor(0xd0, 0x21, 0x2a));

    // Bildoro shows two frames side by side, ending at x = 76, and Nimbora one cloud, ending at x
    // = 60; the title's x starts 14 pixels after either.
    if (banner == Banner::Bildoro) {
        drawFrameGlyph(p, QRectF(10, 7, 30, 24));
        drawFrameGlyph(p, QRectF(46, 7, 30, 24));
    } else {
        drawCloudGlyph(p, QRectF(12, 5, 48, 29));
    }
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(21);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    const int x = banner == Banner::Bildoro ? 90 : 74;
    const QString name = banner == Banner::Bildoro ? QStringLiteral("Bildoro") : QStringLiteral("Nimbora");
    p.drawText(QRect(x, 0, 200, size.height() - 3), Qt::AlignVCenter | Qt::AlignLeft, name);
    // The subtitle starts 14 pixels after the title's measured width, so its position follows the
    // width of the font actually found.
    const int nameWidth = QFontMetrics(title).horizontalAdvance(name);
    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(0xdc, 0xe8, 0xf4));
    const QString what = banner == Banner::Bildoro ? QStringLiteral("Html-Galerie Ihrer Kordavo-Grafiken")
                                                   : QStringLiteral("Cloud-Galerie Ihrer Kordavodaten");
    p.drawText(QRect(x + nameWidth + 14, 0, size.width(), size.height() - 1), Qt::AlignVCenter | Qt::AlignLeft, what);
    return image;
}

QString NodePictureFile(int index)
{
    // The indexes follow NodePicture in FolderTree.h: 0 is the root, 1 a folder, and any other
    // value the file picture, the same mapping NodePicture(int) draws.
    switch (index) {
    case 0: return QStringLiteral("Knoten-Galerie.png");
    case 1: return QStringLiteral("Knoten-Ordner.png");
    default: return QStringLiteral("Knoten-Datei.png");
    }
}

QImage NodePicture(int index)
{
    // Coordinates ending in .5 put one-pixel strokes on pixel centres, so with antialiasing they
    // stay sharp on the 16-pixel grid.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 0) {
        // Two framed pictures, one behind the other.
        p.setPen(QPen(QColor(0x17, 0x40, 0x6b), 1));
        p.setBrush(QColor(0xc9, 0xdb, 0xee));
        p.drawRect(QRectF(4.5, 1.5, 10, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 5.5, 10, 8.5));
        p.setPen(QPen(QColor(0xd0, 0x21, 0x2a), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(5.5, 9), QPointF(7.5, 10.5), QPointF(10, 7.5)}));
    } else if (index == 1) {
        // A folder.
        p.setPen(QPen(QColor(0x9a, 0x6b, 0x08), 1));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        QPainterPath tab;
        tab.moveTo(1.5, 4.5);
        tab.lineTo(6, 4.5);
        tab.lineTo(7.5, 6);
        tab.lineTo(14.5, 6);
        tab.lineTo(14.5, 13.5);
        tab.lineTo(1.5, 13.5);
        tab.closeSubpath();
        p.drawPath(tab);
        p.setBrush(QColor(0xf8, 0xd8, 0x7c));
        p.drawRect(QRectF(1.5, 7.5, 13, 6));
    } else {
        // A sheet with a small chart.
        p.setPen(QPen(QColor(0x5b, 0x6e, 0x82), 1));
        p.setBrush(Qt::white);
        QPainterPath sheet;
        sheet.moveTo(3.5, 1.5);
        sheet.lineTo(10, 1.5);
        sheet.lineTo(12.5, 4);
        sheet.lineTo(12.5, 14.5);
        sheet.lineTo(3.5, 14.5);
        sheet.closeSubpath();
        p.drawPath(sheet);
        p.setPen(QPen(QColor(0x2f, 0x6f, 0xae), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(7, 9), QPointF(8.5, 10.5), QPointF(11, 6.5)}));
    }
    return image;
}

bool WriteInstallFiles(const QString &folder, QString *error)
{
    const QString dir = folder.endsWith(u'/') ? folder : folder + u'/';
    // mkpath also succeeds when the folder already exists, so running this again writes the files
    // again.
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create ") + dir;
        return false;
    }
    // && stops at the first failing write; error goes to that write, and later files are not
    // attempted.
    bool ok =
        writeTextLines(dir + QStringLiteral("html_Vorlage.txt"), GalleryTemplateLines(), error)
        && writeTextLines(dir + QStringLiteral("html5_style.css"), splitTextLines(DesktopStyleSheet()), error)
        && writeTextLines(dir + QStringLiteral("html5_style_mobile.css"), splitTextLines(PhoneStyleSheet()), error)
        && writeFileAtomic(dir + QStringLiteral("favicon.ico"), FaviconBytes(), error);
    // ok = ok && keeps the same stop-at-first-failure rule across the loops, so a failed template
    // means no banners or node pictures either.
    for (const Banner b : {Banner::Bildoro, Banner::Nimbora})
        ok = ok && writeFileAtomic(dir + BannerFile(b), pngBytes(BannerPicture(b)), error);
    // Three pictures, indexes 0 to 2, one for each NodePicture value.
    for (int i = 0; i < 3; ++i)
        ok = ok && writeFileAtomic(dir + NodePictureFile(i), pngBytes(NodePicture(i)), error);
    return ok;
}

} // namespace kordavo::gallery
