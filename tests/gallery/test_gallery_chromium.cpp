// The year page Bildoro writes, loaded by a real headless Chromium with the
// staged template, styles and icon: every box shows a picture (the filled
// ones their month picture), nothing fails to load, the headline names the
// year, a click enlarges a picture with the style sheets alone, and phones
// get one column. KORDAVO_KEEP_PAGES=<folder> keeps the pages and
// screenshots at desktop and phone width for a look by hand.
#include "support/Chromium.h"
#include "GalleryFixture.h"
#include "support/ScriptedDialogs.h"
#include "gallery/YearGallery.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::gallery;
using namespace kordavo::test;

namespace {

const char *kCheckScript = R"(<script>
window.__errors = [];
window.addEventListener('error', function (e) {
  var t = e.target;
  if (t && t !== window && (t.src || t.href)) window.__errors.push('not loaded: ' + (t.src || t.href));
  else window.__errors.push('error: ' + e.message);
}, true);
(function () { var original = console.error; console.error = function () {
  window.__errors.push('console: ' + Array.prototype.join.call(arguments, ' '));
  return original.apply(console, arguments); }; })();
window.addEventListener('load', function () { setTimeout(function () {
  var out = {errors: window.__errors, headline: document.querySelector('h1').innerText.trim(),
             boxes: [], columns: 0, styled: false, zoom: {}};
  for (var k = 1; k <= 12; k++) {
    var img = document.querySelector('label[for="box' + k + '"] img');
    out.boxes.push(img ? {src: img.getAttribute('src'), complete: img.complete, width: img.naturalWidth,
                          height: img.naturalHeight, shown: img.getBoundingClientRect().width} : null);
  }
  var main = document.querySelector('main');
  out.columns = getComputedStyle(main).gridTemplateColumns.split(' ').length;
  out.styled = getComputedStyle(main).display === 'grid';
  var label = document.querySelector('label[for="box1"]'), first = label.querySelector('img');
  out.zoom.before = first.getBoundingClientRect().width;
  label.click();
  out.zoom.position = getComputedStyle(label.querySelector('figure')).position;
  out.zoom.open = first.getBoundingClientRect().height;
  label.click();
  out.zoom.closed = getComputedStyle(label.querySelector('figure')).position;
  out.viewport = window.innerHeight;
  out.viewportWidth = window.innerWidth;
  var p = document.createElement('pre');
  p.id = 'kordavo-check';
  p.textContent = encodeURIComponent(JSON.stringify(out));
  document.body.appendChild(p);
}, 500); });
</script>)";

ChromiumCheck loadInChromium(const QString &pagePath, const QSize &window)
{
    return checkInChromium(pagePath, kCheckScript, window, 10000);
}

// A month picture the size the main program saves them.
QByteArray monthPicture(int month)
{
    QImage image(570, 700, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 245));
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 60, 160), 4));
    for (int x = 30; x < 540; x += 30)
        p.drawLine(x, 300 + (x * month) % 90, x + 30, 300 + ((x + 30) * month) % 90);
    p.setPen(Qt::black);
    p.drawRect(10, 10, 549, 679);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

class GalleryPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KORDAVO_REQUIRE_TOOLS("chromium");
        g.addFile("2013", "Januar_2013_Max_Mustermann.jpg", monthPicture(1));
        g.addFile("2013", "Oktober_2013_Max_Mustermann.jpg", monthPicture(10));
        g.addFile("2013", "Notiz_2013_Max_Mustermann.jpg", "kein Bild");
        ASSERT_TRUE(model.start(QDir::currentPath()).notices().isEmpty());
        const Outcome o = model.nodeClicked("2013", false);
        ASSERT_EQ(o.notices().size(), 1);
        ASSERT_EQ(o.notices().first().kind, Notice::Kind::Open);
        page = o.notices().first().text;
    }

    void keep(const QSize &window, const char *name)
    {
        const QString folder = keepPages(QFileInfo(page).absolutePath());
        if (!folder.isEmpty())
            chromiumScreenshot(page, window, folder + QStringLiteral("/galerie-%1.png").arg(QString::fromLatin1(name)));
    }

    GalleryEnv g;
    ScriptedDialogs dialogs;
    BildoroModel model{test::readOnlySettings()};
    QString page;
};

void expectGoodPage(const ChromiumCheck &c)
{
    ASSERT_TRUE(c.loaded) << c.failure.toStdString();
    const QJsonObject &r = c.result;
    EXPECT_TRUE(r.value("errors").toArray().isEmpty())
        << QJsonDocument(r.value("errors").toArray()).toJson().toStdString();
    EXPECT_EQ(r.value("headline").toString(), QStringLiteral("Kordavo-Daten-Galerie für das Jahr 2013"));
    EXPECT_TRUE(r.value("styled").toBool());
    const QJsonArray boxes = r.value("boxes").toArray();
    ASSERT_EQ(boxes.size(), 12);
    for (int k = 1; k <= 12; ++k) {
        const QJsonObject box = boxes.at(k - 1).toObject();
        ASSERT_FALSE(box.isEmpty()) << "box " << k;
        // Never a broken picture: every box has loaded something with a size.
        EXPECT_TRUE(box.value("complete").toBool()) << "box " << k;
        EXPECT_GT(box.value("width").toInt(), 0) << "box " << k;
        EXPECT_GT(box.value("height").toInt(), 0) << "box " << k;
        EXPECT_GT(box.value("shown").toDouble(), 100) << "box " << k;
    }
    // The filled boxes show the month pictures themselves.
    EXPECT_EQ(boxes.at(0).toObject().value("src").toString(), "Januar_2013_Max_Mustermann.jpg");
    EXPECT_EQ(boxes.at(0).toObject().value("width").toInt(), 570);
    EXPECT_EQ(boxes.at(0).toObject().value("height").toInt(), 700);
    EXPECT_EQ(boxes.at(9).toObject().value("src").toString(), "Oktober_2013_Max_Mustermann.jpg");
    EXPECT_EQ(boxes.at(9).toObject().value("width").toInt(), 570);
    for (int k : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        EXPECT_TRUE(boxes.at(k - 1).toObject().value("src").toString().startsWith("data:image/svg+xml")) << k;
    // A click enlarges the picture over the page; a second one closes it.
    const QJsonObject zoom = r.value("zoom").toObject();
    EXPECT_EQ(zoom.value("position").toString(), "fixed");
    EXPECT_EQ(zoom.value("closed").toString(), "static");
}

TEST_F(GalleryPage, ShowsTheYearsPicturesOnADesktop)
{
    const QSize window(1280, 900);
    const ChromiumCheck c = loadInChromium(page, window);
    expectGoodPage(c);
    EXPECT_GE(c.result.value("columns").toInt(), 3);
    const QJsonObject zoom = c.result.value("zoom").toObject();
    // Enlarged, the picture takes most of the window's height.
    EXPECT_GT(zoom.value("open").toDouble(), 0.8 * c.result.value("viewport").toDouble());
    keep(window, "desktop");
}

TEST_F(GalleryPage, ShowsOneColumnOnAPhone)
{
    const QSize window(390, 844);
    const ChromiumCheck c = loadInChromium(page, window);
    expectGoodPage(c);
    EXPECT_EQ(c.result.value("columns").toInt(), 1);
    const QJsonObject zoom = c.result.value("zoom").toObject();
    // Enlarged on a phone: the picture at its own size, wider than the box.
    EXPECT_GE(zoom.value("open").toDouble(), 690);
    EXPECT_LT(zoom.value("before").toDouble(), c.result.value("viewportWidth").toDouble() - 20);
    keep(window, "telefon");
}

} // namespace
