// Golden lines of the browser page. The expected lines are written out
// here as the page layout gives them; "\t" inside them stands for a TAB.
#include "BrowserFixtures.h"
#include "browser/BrowserPage.h"
#include "support/Seams.h"
#include "common/Convert.h"

#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// A golden line: the two characters \t become one TAB.
QString L(const char *text)
{
    // Only the two characters backslash and t are replaced. The raw strings keep them literal, so
    // a golden line shows where the page has a TAB.
    return QString::fromUtf8(text).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
}

// Walks to the longer of the two lists and stands "<missing>" for an absent line. A short page
// then reports each absent line with its 1-based number instead of one size mismatch.
void expectLines(const QStringList &actual, const QStringList &expected)
{
    const qsizetype n = std::max(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < actual.size() ? actual.at(i) : QStringLiteral("<missing>");
        const QString e = i < expected.size() ? expected.at(i) : QStringLiteral("<missing>");
        EXPECT_EQ(a, e) << "line " << i + 1;
    }
}

// The lines of the page that stand before the first chart function, from
// layout line 8 on.
QStringList scriptHead(const char *valuesAboveColour)
{
    // Seven lines from the page's "</div><script>" to the drawValue helpers. Only the fillStyle
    // colour of fadeIn varies, and first-run settings give "#800000".
    return {
        L(R"(</div><script>)"),
        L(R"(var insideFontColor = '255,255,255'; var outsideFontColor = '0,0,0'; var topThreshold = 20;)"),
        L(R"(var fontSize = 12; var fontStyle = 'normal';  var fontFamily = 'Helvetica Neue'; )"),
        L(R"(var modifyCtx = function(ctx) { ctx.font = Chart.helpers.fontString(fontSize, fontStyle, fontFamily);  ctx.textAlign = 'center';  ctx.textBaseline = 'bottom';  return ctx;}; )"),
        L(R"(var fadeIn = function(ctx, obj, x, y, black, step) { var ctx = modifyCtx(ctx); var alpha = 0; ctx.fillStyle =   ')")
            + valuesAboveColour + L(R"(';   ctx.fillText(obj, x, y);};  )"),
        L(R"(var drawValue = function(context, step) { var ctx = context.chart.ctx; context.data.datasets.forEach(function (dataset) { for (var i = 0; i < dataset.data.length; i++) { var model = dataset._meta[Object.keys(dataset._meta)[0]].data[i]._model;  )"),
        L(R"(var textY = (model.y > topThreshold) ? model.y - 3 : model.y + 20; fadeIn(ctx, dataset.data[i], model.x-5, textY, model.y+1 > topThreshold, step); }  });};   )"),
    };
}

// The three option lines are identical except for the title text of the first, the next and the
// rest window.
const char *kTitle1 =
    R"(options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},elements: {line: {tension: 0}},responsive: true,title: {display: true, fontSize : 14,text: 'Die ersten 14 Tage'}, )";
const char *kTitle2 =
    R"(options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},elements: {line: {tension: 0}},responsive: true,title: {display: true, fontSize : 14,text: 'Die nächsten 14 Tage'}, )";
const char *kTitle3 =
    R"(options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},elements: {line: {tension: 0}},responsive: true,title: {display: true, fontSize : 14,text: 'Die restlichen Tage des Monats'}, )";

// Lines 14 to 16 of a line chart function.
QStringList legendLines()
{
    // These three lines are the same in all three line chart functions and are checked as a block.
    return {
        L(R"(legend: {display: true,onClick: function(e, legendItem) {var index = legendItem.datasetIndex; var actualChart = this.chart; var alreadyHidden = (actualChart.getDatasetMeta(index).hidden === null) ? false : actualChart.getDatasetMeta(index).hidden;)"),
        L(R"(actualChart.data.datasets.forEach(function(e, i) { var meta = actualChart.getDatasetMeta(i);  if (i === index) {if(!alreadyHidden){  )"),
        L(R"(meta.stop();  }  } });  }, },            )"),
    };
}

// Line 17 with "Die Datenwerte anzeigen" off, for the axis maximum m.
QString scalesOff(const char *m)
{
    // m is the y-axis maximum. In January 2017 the tests expect 130 for a window whose systolic
    // values are all 125, and 150 for 135 and for 145.
    return L(R"(tooltips: {bodySpacing : 15, titleMarginBottom : 10, mode: 'index', intersect: true, },hover: {mode: 'index',},scales: {xAxes: [{ gridLines: {  display: true ,  color: '#E5DFDF'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: [{ticks: { max:)")
           + m
           + L(R"(}, gridLines: {  display: true ,  color: '#E5DFDF'},scaleLabel: {display: true,labelString: 'mmHg'},}]}}};} )");
}

// Colour lines with the first-run colours and line width 2.
const char *kSysColour = R"(backgroundColor: '#0000FF',borderColor: '#0000FF' , borderWidth: 2, fill: false, )";
const char *kDiaColour = R"(backgroundColor: '#008000',borderColor: '#008000' ,borderWidth: 2,fill: false, )";
const char *kPulseColour = R"(backgroundColor: '#FF0080',borderColor: '#FF0080' ,borderWidth: 2,fill: false, )";

QStringList pageHead(const QString &headline)
{
    return {
        L(R"(<!doctype html><html><head><style>h0{font-family: Verdana;font-style:normal;font-weight:400;color:black;font-size:18px;}</style><title>Kordavo</title><script src="Chart.min.js"></script>)"),
        L(R"(<style> h1{ font-family:Verdana;font-style:normal;font-weight:100;color:black;font-size:14px;} </style>)"),
        L(R"(<style>canvas {-moz-user-select: none;-webkit-user-select: none;-ms-user-select: none;}.chart-container {width: 600px;margin-left: 10px;margin-right: 10px;}.container {display: flex;flex-direction: row;flex-wrap: wrap;justify-content: left;})"),
        L(R"(</style></head><body><center>)"),
        headline,
    };
}

// Nine lines of createConfig4, the month bar. The summary is the only label, the grade is the
// dataset label, the colour fills and borders the bar, and its data is always [180].
QStringList barChart(const QString &summary, const QString &grade, const QString &colour)
{
    return {
        L(R"(function createConfig4(colorName) {return {\ttype:'bar',\tdata: { )"),
        L("labels: ['") + summary + L("'], "),
        L("datasets: [{barPercentage: 0.3, label: '") + grade + L("',"),
        L("backgroundColor: '") + colour + L("' ,borderColor: '") + colour + L("',fill: false, "),
        L(R"(data: [180] , },  )"),
        L(R"(]},)"),
        L(R"(options: {aspectRatio:1.6  , legend: {display: true,labels: {fontSize: 13 ,fontStyle : 'bold',boxWidth :10}},elements: {line: {tension: 0}},responsive: true,title: {display: true, fontSize: 14 ,fontStyle : 'bold',text: 'Hypertonie Grad'}, )"),
        L(R"(tooltips: {enabled: false, mode: 'index', intersect: true, },hover: {mode: 'index',},scales: {xAxes: [{  ticks: { fontSize: 13 , fontStyle : 'bold'},gridLines: {  display: false ,  color: '#E5DFDF'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: [{stacked: true, gridLines: {  display: false ,  color: '#E5DFDF'},display: false,scaleLabel: {display: false,labelString: 'mmHg'},}]}}};} )"),
    };
}

// Four functions that all carry the name createPointStyleConfig, each wrapping one of the four
// configs in order. They are kept here exactly as the page writes them.
QStringList pointStyleFunctions()
{
    return {
        L(R"(function createPointStyleConfig(colorName) {var config = createConfig(colorName);config.options.legend.labels.usePointStyle = true;return config;})"),
        L(R"(function createPointStyleConfig(colorName) {var config = createConfig2(colorName);config.options.legend.labels.usePointStyle = true;return config;})"),
        L(R"(function createPointStyleConfig(colorName) {var config = createConfig3(colorName);config.options.legend.labels.usePointStyle = true;return config;})"),
        L(R"(function createPointStyleConfig(colorName) {var config = createConfig4(colorName);config.options.legend.labels.usePointStyle = true;return config;})"),
    };
}

// Turns raw reading lines into a page: a fresh collector, its daily means, and a month with
// meanWeight. A weight of 0 gives "Keine Angabe!" in the summary.
QStringList pageFor(const QStringList &readings, const QString &month, const QString &monthName, const QString &year,
                    const PageSettings &settings = firstRunSettings(), Real meanWeight = 0)
{
    MeanCollectors c;
    collect(c, readings);
    return BrowserPageLines(GibDieTagesMittelwerte(c), pageMonth(c, month, monthName, year, meanWeight), settings);
}

// Returns the index of the first line at or after from that starts with the prefix, or -1. The
// tests use -1 to prove that a line is absent.
qsizetype indexOfLine(const QStringList &lines, const QString &startingWith, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(startingWith))
            return i;
    }
    return -1;
}

// January 2017: 125/85/70 on days 1 to 14, 135 on 15 to 28, 145 on 29 to 31.
QStringList january2017()
{
    // Three blocks give the three windows different systolic values, so each window gets its own
    // axis maximum.
    return sameEveryDay(1, 14, 1, 2017, 125, 85, 70) + sameEveryDay(15, 28, 1, 2017, 135, 85, 70)
           + sameEveryDay(29, 31, 1, 2017, 145, 85, 70);
}

} // namespace

// The whole page, line by line. Each window's first label has a four-digit year and the others two
// digits. createConfig has no TAB before type while createConfig2 and 3 have one. The rest window
// has three labels with a trailing comma and its data padded to 14 entries with NaN. Systolic mean
// (125·14 + 135·14 + 145·3)/31 = 4075/31 = 131,45 shows as 131.
TEST(PageLines, January2017WithReadingsOnAllDays)
{
    QStringList expected = pageHead(L("<h0><b>Kordavomesswerte von Eva im Januar 2017</b></h0>"));
    expected << L(
        R"(<div class="container"><div class="chart-container"><canvas id="diagramm1"></canvas></div><div class="chart-container"><canvas id="diagramm2"></canvas></div><div class="chart-container"><canvas id="diagramm3"></canvas></div> )")
             << L(R"(<div class="chart-container"><canvas id="diagramm4"></canvas></div>   )");
    // The script head follows straight after the container lines because all three windows have
    // readings, so no missing-data line is written.
    expected << scriptHead("#800000");
    // First window.
    expected
        << L(R"(function createConfig(colorName) {return {type:'line',\tdata: { )")
        << L(R"(labels: ['So.01.01.2017' ,'Mo.02.01.17' ,'Di.03.01.17' ,'Mi.04.01.17' ,'Do.05.01.17' ,'Fr.06.01.17' ,'Sa.07.01.17' ,'So.08.01.17' ,'Mo.09.01.17' ,'Di.10.01.17' ,'Mi.11.01.17' ,'Do.12.01.17' ,'Fr.13.01.17' ,'Sa.14.01.17' ], )")
        << L("datasets: [{label: 'Systole',") << L(kSysColour)
        << L("data: [125,125,125,125,125,125,125,125,125,125,125,125,125,125] , }, ") << L("{label: 'Diastole',")
        << L(kDiaColour) << L("data: [85,85,85,85,85,85,85,85,85,85,85,85,85,85] , }, ") << L("{label: 'Puls',")
        << L(kPulseColour) << L("data: [70,70,70,70,70,70,70,70,70,70,70,70,70,70] , } ") << L("]},") << L(kTitle1)
        << legendLines() << scalesOff("130");
    // Second window.
    expected
        << L(R"(function createConfig2(colorName) {return {\ttype:'line',\tdata: { )")
        << L(R"(labels: ['So.15.01.2017' ,'Mo.16.01.17' ,'Di.17.01.17' ,'Mi.18.01.17' ,'Do.19.01.17' ,'Fr.20.01.17' ,'Sa.21.01.17' ,'So.22.01.17' ,'Mo.23.01.17' ,'Di.24.01.17' ,'Mi.25.01.17' ,'Do.26.01.17' ,'Fr.27.01.17' ,'Sa.28.01.17' ], )")
        << L("datasets: [{label: 'Systole',") << L(kSysColour)
        << L("data: [135,135,135,135,135,135,135,135,135,135,135,135,135,135] , }, ") << L("{label: 'Diastole',")
        << L(kDiaColour) << L("data: [85,85,85,85,85,85,85,85,85,85,85,85,85,85] , }, ") << L("{label: 'Puls',")
        << L(kPulseColour) << L("data: [70,70,70,70,70,70,70,70,70,70,70,70,70,70] , } ") << L("]},") << L(kTitle2)
        << legendLines() << scalesOff("150");
    // Rest of the month: three labels, the first with its four-digit year.
    expected << L(R"(function createConfig3(colorName) {return {\ttype:'line',\tdata: { )")
             << L(R"(labels: ['So.29.01.2017' ,'Mo.30.01.17' ,'Di.31.01.17' ,], )")
             << L("datasets: [{label: 'Systole',") << L(kSysColour)
             << L("data: [145,145,145,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, ") << L("{label: 'Diastole',")
             << L(kDiaColour) << L("data: [85,85,85,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, ")
             << L("{label: 'Puls',") << L(kPulseColour)
             << L("data: [70,70,70,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, ") << L("]},") << L(kTitle3)
             << legendLines() << scalesOff("150");
    // Means 131,45 / 85,00 / 70,00.
    expected << barChart(L("Systole: 131 mmHg - Diastole: 85 mmHg - Puls: 70 (HF) - Gewicht: Keine Angabe!"),
                         L("Monatliche Mittelwerte: Hochnormal"), L("#FEF200"));
    expected << pointStyleFunctions();
    expected << L(
        R"(window.onload = function() {[{id: 'diagramm1',config: createConfig()}, {id: 'diagramm2',\tconfig: createConfig2()}, {id: 'diagramm3',config: createConfig3()},{id: 'diagramm4',config: createConfig4()}  ].forEach(function(details) {var ctx = document.getElementById(details.id).getContext('2d');new Chart(ctx, details.config);)")
             << L(R"(});};</script>)") << L(R"(</div></body></html>)");

    // Everything from the head to the closing line must match, so any change to the layout shows
    // up here with its line number.
    expectLines(pageFor(january2017(), "01", "Januar", "2017"), expected);
}

// In leap February the rest window holds day 29 alone: one label with its trailing comma and 120
// followed by 13 NaN. Every day has a reading, so there is no missing-data line.
TEST(PageLines, February2016HasTheSingleRestLabelOfThe29th)
{
    const QStringList page = pageFor(sameEveryDay(1, 29, 2, 2016, 120, 80, 70), "02", "Februar", "2016");
    const qsizetype f3 = page.indexOf(L(R"(function createConfig3(colorName) {return {\ttype:'line',\tdata: { )"));
    ASSERT_GE(f3, 0);
    EXPECT_EQ(page.at(f3 + 1), L(R"(labels: ['Mo.29.02.2016' ,], )"));
    EXPECT_EQ(page.at(f3 + 4), L("data: [120,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, "));
    EXPECT_EQ(indexOfLine(page, L("<center><h1>")), -1);
}

// With 28 days the rest window gets no labels line, so datasets follows the function header
// directly. Its canvas is left out of the container, and the start line lists diagramm1, 2 and 4
// with " ," before the bar.
TEST(PageLines, February2017FilledHasNoRestLabelsAndTheRowOfTwoWindows)
{
    const QStringList page = pageFor(sameEveryDay(1, 28, 2, 2017, 120, 80, 70), "02", "Februar", "2017");
    expectLines(
        page.mid(4, 4),
        {L("<h0><b>Kordavomesswerte von Eva im Februar 2017</b></h0>"),
         L(R"(<div class="container"><div class="chart-container"><canvas id="diagramm1"></canvas></div><div class="chart-container"><canvas id="diagramm2"></canvas></div> )"),
         L(R"(<div class="chart-container"><canvas id="diagramm4"></canvas></div>   )"), L("</div><script>")});
    const qsizetype f3 = page.indexOf(L(R"(function createConfig3(colorName) {return {\ttype:'line',\tdata: { )"));
    ASSERT_GE(f3, 0);
    EXPECT_EQ(page.at(f3 + 1), L("datasets: [{label: 'Systole',"));
    EXPECT_TRUE(page.contains(L(
        R"(window.onload = function() {[{id: 'diagramm1',config: createConfig()},{id: 'diagramm2',\tconfig: createConfig2()} ,{id: 'diagramm4',config: createConfig4()}  ].forEach(function(details) {var ctx = document.getElementById(details.id).getContext('2d');new Chart(ctx, details.config);)")));
    EXPECT_EQ(indexOfLine(page, L("<center><h1>")), -1);
    // The first window's labels run from Mi.01.02.2017.
    EXPECT_TRUE(page.contains(L(
        R"(labels: ['Mi.01.02.2017' ,'Do.02.02.17' ,'Fr.03.02.17' ,'Sa.04.02.17' ,'So.05.02.17' ,'Mo.06.02.17' ,'Di.07.02.17' ,'Mi.08.02.17' ,'Do.09.02.17' ,'Fr.10.02.17' ,'Sa.11.02.17' ,'So.12.02.17' ,'Mo.13.02.17' ,'Di.14.02.17' ], )")));
}

// Only days 16 to 20 have readings, so the missing groups "1-14 , 29-31" take two lines after the
// headline and the container holds only diagramm2 and the bar.
TEST(PageLines, ReadingsOnDays16To20Only)
{
    const QStringList page = pageFor(sameEveryDay(16, 20, 3, 2017, 120, 80, 70), "03", "März", "2017");
    expectLines(page.mid(4, 6),
                {L("<h0><b>Kordavomesswerte von Eva im März 2017</b></h0>"),
                 L("<center><h1>[Es fehlen Daten der Tagesgruppe: 1-14 , 29-31"), L("]</h1></center>"),
                 L(R"(<div class="container"><div class="chart-container"><canvas id="diagramm2"></canvas></div> )"),
                 L(R"(<div class="chart-container"><canvas id="diagramm4"></canvas></div>   )"), L("</div><script>")});
    EXPECT_TRUE(page.contains(L(
        R"(window.onload = function() {[{id: 'diagramm2',\tconfig: createConfig2()},{id: 'diagramm4',config: createConfig4()}  ].forEach(function(details) {var ctx = document.getElementById(details.id).getContext('2d');new Chart(ctx, details.config);)")));
    // The empty first window still has its chart function, all zeros gone.
    EXPECT_TRUE(page.contains(L("data: [NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, ")));
    EXPECT_TRUE(page.contains(scalesOff("10")));
}

// Only the group 29-31 is missing, so the slots for the other groups and the comma are left as
// three blanks.
TEST(PageLines, ReadingsOnDays1To28OfA31DayMonthLoseTheComma)
{
    const QStringList page = pageFor(sameEveryDay(1, 28, 1, 2017, 120, 80, 70), "01", "Januar", "2017");
    EXPECT_EQ(page.at(5), L("<center><h1>[Es fehlen Daten der Tagesgruppe:   29-31"));
    EXPECT_EQ(page.at(6), L("]</h1></center>"));
}

// Days 1 to 4 have readings, and the systolic values of days 2 and 3 are 0. From the systolic
// label, at+2 is the systolic data and at+8 the pulse data, which ends " , } " without a comma.
// With the break on, recorded zeros become NaN as well as the empty days.
TEST(PageLines, ZeroBreakTurnsEveryZeroIntoNaN)
{
    const QStringList readings = {readingLine({1, 2017}, ReadingSlot::Morgens, 1, 120, 80, 70),
                                  readingLine({1, 2017}, ReadingSlot::Morgens, 2, 0, 80, 70),
                                  readingLine({1, 2017}, ReadingSlot::Morgens, 3, 0, 80, 70),
                                  readingLine({1, 2017}, ReadingSlot::Morgens, 4, 125, 80, 70)};
    PageSettings on = firstRunSettings();
    PageSettings off = on;
    off.zeroBreak = false;
    const QStringList withBreak = pageFor(readings, "01", "Januar", "2017", on);
    const QStringList without = pageFor(readings, "01", "Januar", "2017", off);
    const qsizetype at = withBreak.indexOf(L("datasets: [{label: 'Systole',"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(withBreak.at(at + 2), L("data: [120,NaN,NaN,125,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , }, "));
    EXPECT_EQ(without.at(at + 2), L("data: [120,0,0,125,0,0,0,0,0,0,0,0,0,0] , }, "));
    EXPECT_EQ(without.at(at + 8), L("data: [70,70,70,70,0,0,0,0,0,0,0,0,0,0] , } "));
    EXPECT_EQ(withBreak.at(at + 8), L("data: [70,70,70,70,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN,NaN] , } "));
    // The second window has no reading at all.
    EXPECT_TRUE(without.contains(L("data: [0,0,0,0,0,0,0,0,0,0,0,0,0,0] , }, ")));
}

// A mean weight of 72.25 shows one decimal with a decimal comma, 72,3. MonthSummaryLine takes
// means as decimal-comma text: 179,50 rounds to 180, 89,40 to 89 and 70,49 to 70, and 1234.56 kg
// becomes 1.234,6 with a dot grouping thousands.
TEST(PageLines, MonthSummaryWithAndWithoutMeanWeight)
{
    const QStringList readings = sameEveryDay(1, 31, 1, 2017, 131, 86, 71);
    const QStringList noWeight = pageFor(readings, "01", "Januar", "2017", firstRunSettings(), 0);
    const QStringList weight = pageFor(readings, "01", "Januar", "2017", firstRunSettings(), 72.25L);
    const QString bar = L(R"(function createConfig4(colorName) {return {\ttype:'bar',\tdata: { )");
    EXPECT_EQ(noWeight.at(noWeight.indexOf(bar) + 1),
              L("labels: ['Systole: 131 mmHg - Diastole: 86 mmHg - Puls: 71 (HF) - Gewicht: Keine Angabe!'], "));
    EXPECT_EQ(weight.at(weight.indexOf(bar) + 1),
              L("labels: ['Systole: 131 mmHg - Diastole: 86 mmHg - Puls: 71 (HF) - Gewicht: 72,3 kg'], "));
    EXPECT_EQ(MonthSummaryLine("179,50", "89,40", "70,49", 1234.56L),
              L("Systole: 180 mmHg - Diastole: 89 mmHg - Puls: 70 (HF) - Gewicht: 1.234,6 kg"));
}

// Blank and empty remark lines are left out, but a lone TAB line stays as four &nbsp; followed by
// " <br>". Leading blanks of a line are kept as plain blanks.
TEST(PageLines, RemarkBlockSkipsBlankLinesAndWidensTabs)
{
    MeanCollectors c;
    collect(c, january2017());
    PageMonth month = pageMonth(c, "01", "Januar", "2017");
    month.hasRemarks = true;
    month.remarkLines = {L("Kopf\tweh"), L("   "), L(""), L("\t"), L("  zwei Blanks vorn")};
    const QStringList page = BrowserPageLines(GibDieTagesMittelwerte(c), month, firstRunSettings());
    expectLines(page.mid(page.size() - 6),
                {L("});};</script>"), L("<h1><u>Meine Bemerkung:</u><br><h1><div>"),
                 L("Kopf&nbsp;&nbsp;&nbsp;&nbsp;weh <br>"), L("&nbsp;&nbsp;&nbsp;&nbsp; <br>"),
                 L("  zwei Blanks vorn <br>"), L("</div></body></html>")});
}

// The user name and the remarks are escaped: <, >, " and & become entities while single quotes
// stay. TABs are widened after escaping, so the &nbsp; entities themselves are not escaped.
TEST(PageLines, UserNameAndRemarksAreTextNotMarkup)
{
    MeanCollectors c;
    collect(c, january2017());
    PageMonth month = pageMonth(c, "01", "Januar", "2017");
    month.userName = L(R"(Eva <i>"K" & Co</i>)");
    month.hasRemarks = true;
    month.remarkLines = {L("<b>fett</b>\t<script>alert('x')</script>"), L(R"(a "b" & c)")};
    const QStringList page = BrowserPageLines(GibDieTagesMittelwerte(c), month, firstRunSettings());
    EXPECT_EQ(page.at(4),
              L("<h0><b>Kordavomesswerte von Eva &lt;i&gt;&quot;K&quot; &amp; Co&lt;/i&gt; im Januar 2017</b></h0>"));
    EXPECT_TRUE(page.contains(
        L("&lt;b&gt;fett&lt;/b&gt;&nbsp;&nbsp;&nbsp;&nbsp;&lt;script&gt;alert('x')&lt;/script&gt; <br>")));
    EXPECT_TRUE(page.contains(L("a &quot;b&quot; &amp; c <br>")));
}

// A month with no readings names all three groups as missing and goes straight into the script
// head with no container line.
TEST(PageLines, A31DayMonthWithoutReadings)
{
    QStringList expected = pageHead(L("<h0><b>Kordavomesswerte von Eva im Mai 2017</b></h0>"));
    expected << L("<center><h1>[Es fehlen Daten der Tagesgruppe: 1-14 , 15-28 , 29-31") << L("]</h1></center>")
             << scriptHead("#800000");
    const QStringList page = pageFor({}, "05", "Mai", "2017");
    // The first 14 lines are checked: five head lines, two missing-data lines and the seven
    // script-head lines.
    expectLines(page.mid(0, expected.size()), expected);
    // All four chart functions, no start line, and the warnings of a month
    // whose means are 0.
    for (const char *first : {R"(function createConfig(colorName) {return {type:'line',\tdata: { )",
                              R"(function createConfig2(colorName) {return {\ttype:'line',\tdata: { )",
                              R"(function createConfig3(colorName) {return {\ttype:'line',\tdata: { )",
                              R"(function createConfig4(colorName) {return {\ttype:'bar',\tdata: { )"})
        EXPECT_TRUE(page.contains(L(first))) << first;
    // Without any window there is no container and no window.onload line. The diastolic warning
    // stands between the script end and the closing line.
    EXPECT_EQ(indexOfLine(page, L("window.onload")), -1);
    EXPECT_EQ(indexOfLine(page, L(R"(<div class="container">)")), -1);
    expectLines(
        page.mid(page.size() - 7),
        {pointStyleFunctions().at(0), pointStyleFunctions().at(1), pointStyleFunctions().at(2),
         pointStyleFunctions().at(3), L("});};</script>"),
         L(R"(<h1><font color="red">Überprüfen Sie Ihre Eingaben der diastolischen Werte! Die Werte sind viel zu niedrig!</font></h1>)"),
         L("</div></body></html>")});
}

// Covers the seven combinations of windows with readings; the case with none is
// A31DayMonthWithoutReadings. The bar canvas line ends in three blanks except when only the first
// window is present, where it has one. The start lines differ in TABs and blanks case by case, so
// each is spelt out in full.
TEST(PageLines, ContainerBarAndStartLineForEachCombinationOfWindows)
{
    const QString tail = L(
        R"(.forEach(function(details) {var ctx = document.getElementById(details.id).getContext('2d');new Chart(ctx, details.config);)");
    const QString d1 = L(R"(<div class="chart-container"><canvas id="diagramm1"></canvas></div>)");
    const QString d2 = L(R"(<div class="chart-container"><canvas id="diagramm2"></canvas></div>)");
    const QString d3 = L(R"(<div class="chart-container"><canvas id="diagramm3"></canvas></div>)");
    const QString open = L(R"(<div class="container">)");
    struct Case {
        bool first, second, rest;
        QString container, bar, start;
    };
    const QString bar3 = L(R"(<div class="chart-container"><canvas id="diagramm4"></canvas></div>   )");
    const Case cases[] = {
        {true, true, true, open + d1 + d2 + d3 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm1',config: createConfig()}, {id: 'diagramm2',\tconfig: createConfig2()}, {id: 'diagramm3',config: createConfig3()},{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
        {true, false, false, open + d1 + " ",
         L(R"(<div class="chart-container"><canvas id="diagramm4"></canvas></div> )"),
         L(R"(window.onload = function() {[{id: 'diagramm1',config: createConfig()},{id: 'diagramm4',config: createConfig4()}   ])")
             + tail},
        {true, true, false, open + d1 + d2 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm1',config: createConfig()},{id: 'diagramm2',\tconfig: createConfig2()} ,{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
        {false, true, false, open + d2 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm2',\tconfig: createConfig2()},{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
        {false, true, true, open + d2 + d3 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm2',\tconfig: createConfig2()},{id: 'diagramm3',config: createConfig3() },{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
        {true, false, true, open + d1 + d3 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm1',\tconfig: createConfig()},{id: 'diagramm3',config: createConfig3()},{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
        {false, false, true, open + d3 + " ", bar3,
         L(R"(window.onload = function() {[{id: 'diagramm3',config: createConfig3()},{id: 'diagramm4',config: createConfig4()}  ])")
             + tail},
    };
    // One reading on day 3, 20 or 30 of July 2017 fills the first, second or rest window, so each
    // case sets exactly the windows it names.
    for (const Case &k : cases) {
        QStringList readings;
        if (k.first)
            readings << readingLine({7, 2017}, ReadingSlot::Morgens, 3, 120, 80, 70);
        if (k.second)
            readings << readingLine({7, 2017}, ReadingSlot::Morgens, 20, 120, 80, 70);
        if (k.rest)
            readings << readingLine({7, 2017}, ReadingSlot::Morgens, 30, 120, 80, 70);
        const QStringList page = pageFor(readings, "07", "Juli", "2017");
        // The container line, the bar canvas line and "</div><script>" always stand in this order.
        // window.onload is always followed directly by the closing script line.
        const qsizetype c = indexOfLine(page, open);
        ASSERT_GE(c, 0);
        EXPECT_EQ(page.at(c), k.container);
        EXPECT_EQ(page.at(c + 1), k.bar);
        EXPECT_EQ(page.at(c + 2), L("</div><script>"));
        const qsizetype s = indexOfLine(page, L("window.onload"));
        ASSERT_GE(s, 0);
        EXPECT_EQ(page.at(s), k.start);
        EXPECT_EQ(page.at(s + 1), L("});};</script>"));
    }
}

// The values-above colour goes into the page with its low byte first, 0x00123456 giving '#563412'.
// systolic 0xFF gives '#FF0000'. penWidth "5" reaches every borderWidth.
TEST(PageLines, ValuesAboveTheCurvesAndTheSettingsColours)
{
    PageSettings s = firstRunSettings();
    s.valuesAbove = true;
    s.valuesAboveColor = 0x00123456; // red 56, green 34, blue 12
    s.colors.systolic = 0x000000FF;  // red
    s.penWidth = QStringLiteral("5");
    const QStringList page = pageFor(january2017(), "01", "Januar", "2017", s);
    // Index 11 is fadeIn: five head lines, two container lines, "</div><script>" and three more
    // var lines come before it.
    EXPECT_EQ(
        page.at(11),
        L(R"(var fadeIn = function(ctx, obj, x, y, black, step) { var ctx = modifyCtx(ctx); var alpha = 0; ctx.fillStyle =   '#563412';   ctx.fillText(obj, x, y);};  )"));
    EXPECT_TRUE(
        page.contains(L(R"(backgroundColor: '#FF0000',borderColor: '#FF0000' , borderWidth: 5, fill: false, )")));
    EXPECT_TRUE(page.contains(L(R"(backgroundColor: '#008000',borderColor: '#008000' ,borderWidth: 5,fill: false, )")));
    // With valuesAbove on, the tooltips line ends ", }, " and the hover/animation line comes
    // between it and the scales line. The scales line itself keeps max 130 for the first window.
    const qsizetype legend = page.indexOf(legendLines().at(2));
    ASSERT_GE(legend, 0);
    expectLines(
        page.mid(legend + 1, 4),
        {L(R"(tooltips: {bodySpacing : 15, titleMarginBottom : 10, mode: 'index', intersect: true, }, )"),
         L(R"(hover:{animationDuration: 0},animation:{onComplete: function(){this.chart.controller.draw(); drawValue(this, 1);},onProgress: function(state){var animation = state.animationObject;drawValue(this,animation.currentStep / animation.numSteps); }}, )"),
         L(R"(scales: {xAxes: [{ gridLines: {  display: true ,  color: '#E5DFDF'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: [{ticks: { max:130},  gridLines: {  display: true ,  color: '#E5DFDF'},scaleLabel: {display: true,labelString: 'mmHg'},}]}}};} )"),
         L(R"(function createConfig2(colorName) {return {\ttype:'line',\tdata: { )")});
}

// A month or year that is not a number throws ConversionError. Month 13 throws as well, with an
// empty month name.
TEST(PageLines, AMonthOrYearThatIsNoNumberIsAConversionError)
{
    EXPECT_THROW(pageFor(january2017(), "0x", "Januar", "2017"), ConversionError);
    EXPECT_THROW(pageFor(january2017(), "01", "Januar", "20/7"), ConversionError);
    EXPECT_THROW(pageFor(january2017(), "13", "", "2017"), ConversionError);
}

// "StiftBreite" is inserted as stored, but only a number gets into the
// script: a value edited into the settings file ends the command with the
// conversion error before anything is written, as a month that is no number.
TEST(PageLines, TheLineWidthGoesIntoTheScriptOnlyAsANumber)
{
    // Each stored width with the width expected in every borderWidth, or nullptr where the page
    // must throw. An empty width stays empty, while a trailing blank, a decimal comma, a word or
    // script text throws.
    const struct {
        const char *stored;
        const char *inLine; // nullptr: refused
    } cases[] = {
        {"3", "3"},       {"", ""},          {"12", "12"},    {"2});alert(document.cookie);({a:1", nullptr},
        {"2,5", nullptr}, {"zwei", nullptr}, {"2 ", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        PageSettings s = firstRunSettings();
        s.penWidth = QString::fromLatin1(c.stored);
        if (!c.inLine) {
            EXPECT_THROW(pageFor(january2017(), "01", "Januar", "2017", s), ConversionError);
            continue;
        }
        const QStringList page = pageFor(january2017(), "01", "Januar", "2017", s);
        const QStringList widths = page.filter(QStringLiteral("borderWidth"));
        // 9 is three line charts with three datasets each; the bar chart's colour line has no
        // borderWidth.
        ASSERT_EQ(widths.size(), 9);
        for (const QString &line : widths)
            EXPECT_TRUE(line.contains(QStringLiteral("borderWidth: ") + QLatin1String(c.inLine) + u','))
                << line.toStdString();
    }
}

TEST(WeekdayPrefix, GermanAbbreviationsAndTheTwoDigitYearWindow)
{
    // The fixed clock applies both to the window cases and to the invalid dates below.
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    struct Case {
        const char *date;
        const char *prefix;
    };
    for (const Case &k :
         {Case{"01.01.2017", "So."}, Case{"02.01.17", "Mo."}, Case{"03.01.17", "Di."}, Case{"04.01.2017", "Mi."},
          Case{"05.01.17", "Do."}, Case{"06.01.17", "Fr."}, Case{"07.01.17", "Sa."}, Case{"29.02.2016", "Mo."},
          // The hundred years from 1974 to 2073.
          Case{"01.01.74", "Di."}, Case{"01.01.73", "So."}})
        EXPECT_EQ(WeekdayPrefix(QString::fromLatin1(k.date)), k.prefix) << k.date;
    // Day 32, 29 February of 2017, a too-short date, letters in the day and text after the year
    // all throw.
    for (const char *bad : {"32.01.2017", "29.02.2017", "1.2", "aa.01.2017", "01.01.2017x"})
        EXPECT_THROW(WeekdayPrefix(QString::fromLatin1(bad)), ConversionError) << bad;
}

TEST(WeekdayPrefix, LabelsOfYearsOutsideTheWindowKeepTheirWeekday)
{
    FixedClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    // 2 January 1960 was a Saturday; read with the window, "02.01.60" would
    // be a Friday in 2060.
    const QStringList page = pageFor(sameEveryDay(1, 2, 1, 1960, 120, 80, 70), "01", "Januar", "1960");
    // The search by prefix checks the first two labels: the day after 1 January 1960 keeps Sa.
    // although its label has the two-digit year 60.
    EXPECT_GE(indexOfLine(page, L("labels: ['Fr.01.01.1960' ,'Sa.02.01.60' ,")), 0);
}

// ReplaceAll repeats until the pattern is gone. In "[0,0,0,5,0]" one pass gives "[0,NaN,0,5,0]"
// and the next ",0," turns that into "[0,NaN,NaN,5,0]". The zeros next to [ and ] have no comma on
// both sides, so they stay.
TEST(ReplaceAll, ReplacesUntilNoOccurrenceIsLeft)
{
    EXPECT_EQ(ReplaceAll(L("[0,0,0,5,0]"), L(",0,"), L(",NaN,")), L("[0,NaN,NaN,5,0]"));
    // "aaaa" becomes "bb", and since "bb" holds no "aa" the loop ends.
    EXPECT_EQ(ReplaceAll(L("aaaa"), L("aa"), L("b")), L("bb"));
    // An empty pattern returns the text unchanged instead of looping.
    EXPECT_EQ(ReplaceAll(L("abc"), L(""), L("x")), L("abc"));
}
