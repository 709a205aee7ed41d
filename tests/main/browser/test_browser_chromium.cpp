// Pages written by the command, loaded by a real headless Chromium with the
// real Chart.js that the build stages. A checking script goes into a copy of
// each page; it records every script error and console error, and counts
// the painted pixels of every canvas once the charts have had their time.
#include "BrowserFixtures.h"
#include "browser/BrowserPage.h"
#include "support/Chromium.h"
#include "data/MonthTable.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"
#include "support/Tools.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The script records every window error event and every console.error call in __kordavoErrors,
// while still passing console calls on to the original. Three seconds after load it gathers its
// results and writes them as URI-encoded JSON into a pre element with id kordavo-check. Painted
// pixels are counted by their alpha byte, every fourth byte starting at index 3. A canvas with
// zero width or height counts 0, and canvases with the same id share one entry.
const char *kCheckScript = R"(<script>
window.__kordavoErrors = [];
window.addEventListener('error', function (e) { window.__kordavoErrors.push('error: ' + e.message); });
(function () { var original = console.error; console.error = function () {
  window.__kordavoErrors.push('console: ' + Array.prototype.join.call(arguments, ' '));
  return original.apply(console, arguments); }; })();
window.addEventListener('load', function () { setTimeout(function () {
  var out = {errors: window.__kordavoErrors, chart: typeof Chart, title: document.title,
             text: document.body.innerText, canvases: {}, bold: []};
  var cs = document.getElementsByTagName('canvas');
  for (var k = 0; k < cs.length; k++) {
    var c = cs[k], n = 0;
    if (c.width > 0 && c.height > 0) {
      var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      for (var i = 3; i < d.length; i += 4) if (d[i] !== 0) n++;
    }
    out.canvases[c.id] = n;
  }
  var bs = document.getElementsByTagName('b');
  for (var j = 0; j < bs.length; j++) out.bold.push(bs[j].textContent);
  var p = document.createElement('pre');
  p.id = 'kordavo-check';
  p.textContent = encodeURIComponent(JSON.stringify(out));
  document.body.appendChild(p);
}, 3000); });
</script>)";

struct PageCheck {
    bool loaded = false;
    // Holds the run's explanation when the page did not load.
    QString failure;
    QStringList errors;
    // The typeof Chart value, which is "function" once Chart.js has loaded.
    QString chart;
    QString title;
    QString text;
    QStringList bold;
    // Only canvases that exist in the page appear as keys, so a missing chart shows as a missing
    // key rather than as 0.
    QMap<QString, int> paintedPixels; // canvas id -> pixels that are not transparent
};

PageCheck loadInChromium(const QString &pagePath)
{
    // The window is 1300 by 1000, and the run is given a limit of 20000 ms.
    const ChromiumCheck run = checkInChromium(pagePath, kCheckScript, QSize(1300, 1000), 20000);
    keepPages(QFileInfo(pagePath).absolutePath());
    PageCheck check;
    check.loaded = run.loaded;
    check.failure = run.failure;
    const QJsonObject &o = run.result;
    // A key missing from the result gives an empty list or string here, since the values default
    // to empty.
    for (const QJsonValue &e : o.value("errors").toArray())
        check.errors << e.toString();
    check.chart = o.value("chart").toString();
    check.title = o.value("title").toString();
    check.text = o.value("text").toString();
    for (const QJsonValue &b : o.value("bold").toArray())
        check.bold << b.toString();
    const QJsonObject canvases = o.value("canvases").toObject();
    for (auto it = canvases.begin(); it != canvases.end(); ++it)
        check.paintedPixels.insert(it.key(), it.value().toInt());
    return check;
}

class ChromiumPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests in this fixture need chromium as an available tool.
        KORDAVO_REQUIRE_TOOLS("chromium");
        const QString library = stageDir() + QStringLiteral("/scripts/Chart.min.js");
        ASSERT_TRUE(QFileInfo::exists(library))
            << library.toStdString() << " is missing: run `npm ci` in the sources and build again";
        // The staged Chart.js is copied into the program folder's scripts folder before the state
        // is filled and any page is written.
        writeBytes(env.programFolder() + QStringLiteral("scripts/Chart.min.js"), readBytes(library));

        ASSERT_TRUE(ProgramBefore(env).fill(state));
    }

    QString writePage(int month, const QString &monthName, int year, const QStringList &readings)
    {
        // Runs the same steps the month loader does before writing the page: open the month,
        // collect the readings into the state's collectors, and store them back.
        openMonth(state, month, monthName, year);
        MeanCollectors c = state.collectors();
        collect(c, readings);
        state.setCollectors(c);
        const Result<QString> path = WriteBrowserPage(test::storedSettings(), state);
        EXPECT_TRUE(path.hasValue());
        EXPECT_TRUE(path.notices().isEmpty()) << path.texts().join('\n').toStdString();
        // When no page was written this returns an empty path, and loading it then fails the check
        // on loaded.
        return path.valueOr(QString());
    }

    static QStringList varied(int first, int last, int month, int year)
    {
        QStringList lines;
        for (int day = first; day <= last; ++day) {
            // Two readings a day, and the day's remainders keep the curves from being flat. Day
            // 10, for example, gives 121/78/65 in the morning and 133/86/70 in the evening.
            lines << readingLine({month, year}, ReadingSlot::Morgens, day, 120 + day % 9, 78 + day % 5, 62 + day % 7);
            lines << readingLine({month, year}, ReadingSlot::Abends, day, 131 + day % 4, 85 + day % 3, 70);
        }
        return lines;
    }

    TestEnv env;
    ScriptedDialogs dialogs;
    AppState state;
};

void expectClean(const PageCheck &c)
{
    // ASSERT here only returns from expectClean, so the calling test carries on after a failed
    // load.
    ASSERT_TRUE(c.loaded) << c.failure.toStdString();
    EXPECT_TRUE(c.errors.isEmpty()) << c.errors.join('\n').toStdString();
    EXPECT_EQ(c.chart, "function");
    EXPECT_EQ(c.title, "Kordavo");
}

} // namespace

TEST_F(ChromiumPage, AFullMonthDrawsAllFourCharts)
{
    const PageCheck c = loadInChromium(writePage(1, "Januar", 2017, varied(1, 31, 1, 2017)));
    expectClean(c);
    // QMap keys come out sorted, so the expected order does not depend on where each canvas sits
    // in the page.
    EXPECT_EQ(c.paintedPixels.keys(), (QStringList{"diagramm1", "diagramm2", "diagramm3", "diagramm4"}));
    for (auto it = c.paintedPixels.begin(); it != c.paintedPixels.end(); ++it)
        EXPECT_GT(it.value(), 1000) << it.key().toStdString() << " is blank";
    EXPECT_TRUE(c.text.contains("Kordavomesswerte von Eva im Januar 2017"));
}

TEST_F(ChromiumPage, Days16To20DrawOnlyTheSecondWindowAndTheBar)
{
    const PageCheck c = loadInChromium(writePage(3, "März", 2017, varied(16, 20, 3, 2017)));
    expectClean(c);
    // Only the second window and the bar chart exist as canvases. The windows for days 1-14 and
    // 29-31 have no canvas at all and are named as missing in the text.
    EXPECT_EQ(c.paintedPixels.keys(), (QStringList{"diagramm2", "diagramm4"}));
    for (auto it = c.paintedPixels.begin(); it != c.paintedPixels.end(); ++it)
        EXPECT_GT(it.value(), 1000) << it.key().toStdString() << " is blank";
    EXPECT_TRUE(c.text.contains("[Es fehlen Daten der Tagesgruppe: 1-14 , 29-31 ]")) << c.text.toStdString();
    EXPECT_TRUE(c.text.contains("Kordavomesswerte von Eva im März 2017"));
}

TEST_F(ChromiumPage, ValuesAboveTheCurvesWithoutZeroBreak)
{
    test::storedSettings().set(setting::WerteOberhalbKurveAnzeigen, "1");
    test::storedSettings().set(setting::LinieBeiNullUnterbrechen, "0");
    // Gaps in every window, weight in the summary.
    QStringList readings = varied(1, 5, 2, 2016) + varied(20, 22, 2, 2016) + varied(29, 29, 2, 2016);
    state.setMeanWeight(72.25L);
    const PageCheck c = loadInChromium(writePage(2, "Februar", 2016, readings));
    expectClean(c);
    EXPECT_EQ(c.paintedPixels.keys(), (QStringList{"diagramm1", "diagramm2", "diagramm3", "diagramm4"}));
    for (auto it = c.paintedPixels.begin(); it != c.paintedPixels.end(); ++it)
        EXPECT_GT(it.value(), 1000) << it.key().toStdString() << " is blank";
}

TEST_F(ChromiumPage, MarkupInRemarksAndUserNameIsShownAsText)
{
    // Markup in the name and remarks has to show as literal text.
    state.setUserName(QStringLiteral("Eva <i>&</i>"));
    state.editRemarks(QStringLiteral("<b>fett</b>\tund <script>document.title='übernommen';</script>\n"
                                     "<img src=x onerror=\"document.title='bild'\">"));
    const PageCheck c = loadInChromium(writePage(1, "Januar", 2017, varied(1, 31, 1, 2017)));
    expectClean(c);
    EXPECT_TRUE(c.text.contains("<b>fett</b>")) << c.text.toStdString();
    EXPECT_TRUE(c.text.contains("<script>document.title='übernommen';</script>"));
    EXPECT_TRUE(c.text.contains("<img src=x onerror=\"document.title='bild'\">"));
    EXPECT_TRUE(c.text.contains("Kordavomesswerte von Eva <i>&</i> im Januar 2017"));
    // No b element holds "fett", and expectClean has already checked that the title is still
    // Kordavo, so neither the script nor the onerror handler changed it.
    EXPECT_FALSE(c.bold.contains("fett"));
}

TEST_F(ChromiumPage, AMonthWithoutReadingsShowsItsTextsAndNoChart)
{
    // No readings give no canvases, the texts for all three missing day groups, and the text for
    // values that are too low.
    const PageCheck c = loadInChromium(writePage(5, "Mai", 2017, {}));
    ASSERT_TRUE(c.loaded) << c.failure.toStdString();
    EXPECT_TRUE(c.paintedPixels.isEmpty());
    EXPECT_TRUE(c.text.contains("[Es fehlen Daten der Tagesgruppe: 1-14 , 15-28 , 29-31 ]"));
    EXPECT_TRUE(c.text.contains("Die Werte sind viel zu niedrig!"));
}
