/*
 * Renders one month's page as a list of HTML and script lines. BrowserPageLines asks PageFiguresOf
 * for the summary figures and checks which of the three day windows hold data. It then writes the
 * head, a canvas for each such window plus the bar canvas, the shared drawing script, the three
 * line chart configs from addLineChart, the bar config from addBarChart and the onload list from
 * startLine. LabelsLine and DataLine give each window's x labels and values from the daily mean
 * table, with WeekdayPrefix, HtmlText and ReplaceAll as the text helpers under them. Date and
 * number errors are thrown as ConversionError and not caught here.
 */
#include "browser/BrowserPage.h"

#include "common/Clock.h"
#include "common/Convert.h"

namespace kordavo {
namespace {

// The grid colour of every chart, $00DFDFE5.
constexpr BgrColor kGridColour = 0x00DFDFE5;

// Every chart's grid lines use this one colour in its HTML form.
QString gridHtml()
{
    return ColorToHtml(kGridColour);
}

// Index 0 to 2 as addLineChart passes it; at() throws std::out_of_range for any other.
const DayWindow &dayWindow(int index)
{
    return kDayWindows.at(static_cast<std::size_t>(index));
}

QString twoDigits(int n)
{
    // Pads to width two with zeros: 5 gives "05", 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QDate dateOrThrow(int year, int month, int day, const QString &text)
{
    // QDate checks the calendar, so day 31 in month 02 or any day in month 13 is invalid and is
    // reported as a date error carrying the label text.
    const QDate date(year, month, day);
    if (!date.isValid())
        throw ConversionError(text, ConversionError::Kind::Date);
    return date;
}

// The part of a date text that must be digits only.
int datePart(const QString &part, const QString &text)
{
    // Starts false for an empty part, so "1..2017" fails; any character outside 0 to 9, a sign
    // included, clears it for good.
    bool digits = !part.isEmpty();
    for (QChar c : part)
        digits = digits && c.unicode() >= u'0' && c.unicode() <= u'9';
    // More than four digits is refused before toInt, so the parsed number stays within 0 to 9999.
    if (!digits || part.size() > 4)
        throw ConversionError(text, ConversionError::Kind::Date);
    return part.toInt();
}

QString colourLine(BgrColor colour, const QString &penWidth, bool systolic)
{
    // Both forms give the same chart; they differ only in the blanks around borderWidth and fill,
    // which changes the page's bytes.
    const QString c = ColorToHtml(colour);
    if (systolic)
        return QStringLiteral("backgroundColor: '") + c + QStringLiteral("',borderColor: '") + c
               + QStringLiteral("' , borderWidth: ") + penWidth + QStringLiteral(", fill: false, ");
    return QStringLiteral("backgroundColor: '") + c + QStringLiteral("',borderColor: '") + c
           + QStringLiteral("' ,borderWidth: ") + penWidth + QStringLiteral(",fill: false, ");
}

struct LineChart {
    QString firstLine;
    QString titleLine;
};

const LineChart &lineChart(int window)
{
    // Index 0 to 2 is the window; the names createConfig, createConfig2 and createConfig3 are the
    // ones startLine and the point-style functions call.
    static const std::array<LineChart, 3> charts = {
        LineChart{QStringLiteral("function createConfig(colorName) {return {type:'line',\tdata: { "),
                  QStringLiteral("options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},"
                                 "elements: {line: {tension: 0}},responsive: true,title: {display: true, "
                                 "fontSize : 14,text: 'Die ersten 14 Tage'}, ")},
        LineChart{QStringLiteral("function createConfig2(colorName) {return {\ttype:'line',\tdata: { "),
                  QStringLiteral("options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},"
                                 "elements: {line: {tension: 0}},responsive: true,title: {display: true, "
                                 "fontSize : 14,text: 'Die nächsten 14 Tage'}, ")},
        LineChart{QStringLiteral("function createConfig3(colorName) {return {\ttype:'line',\tdata: { "),
                  QStringLiteral("options: {aspectRatio:1.6  , legend: {display: true,labels: {boxWidth :10}},"
                                 "elements: {line: {tension: 0}},responsive: true,title: {display: true, "
                                 "fontSize : 14,text: 'Die restlichen Tage des Monats'}, ")},
    };
    return charts.at(static_cast<std::size_t>(window));
}

void addLineChart(QStringList &out, int window, const DailyMeanTable &table, const PageMonth &month,
                  const PageSettings &s, int daysInMonth)
{
    const DayWindow &w = dayWindow(window);
    const QString g = gridHtml();
    // The y axis maximum is looked up by the window's name.
    const QString m = AxisMaximum(table, QLatin1StringView(w.name));
    out << lineChart(window).firstLine;
    // A window that begins after the month's last day gets no labels line, though its data line
    // still runs to the window's last day.
    if (w.firstDay <= daysInMonth)
        out << LabelsLine(w, month.month, month.year, daysInMonth);
    // The three datasets go in the fixed order systolic, diastolic, pulse. Only the systolic one
    // uses the other colour spacing, and DataLine closes the pulse set without a comma in the
    // first two windows.
    out << QStringLiteral("datasets: [{label: 'Systole',") << colourLine(s.colors.systolic, s.penWidth, true)
        << DataLine(table, Measure::Systolic, w, s.zeroBreak) << QStringLiteral("{label: 'Diastole',")
        << colourLine(s.colors.diastolic, s.penWidth, false) << DataLine(table, Measure::Diastolic, w, s.zeroBreak)
        << QStringLiteral("{label: 'Puls',") << colourLine(s.colors.pulse, s.penWidth, false)
        << DataLine(table, Measure::Pulse, w, s.zeroBreak) << QStringLiteral("]},") << lineChart(window).titleLine
        << QStringLiteral("legend: {display: true,onClick: function(e, legendItem) {var index = "
                          "legendItem.datasetIndex; var actualChart = this.chart; var alreadyHidden = "
                          "(actualChart.getDatasetMeta(index).hidden === null) ? false : "
                          "actualChart.getDatasetMeta(index).hidden;")
        << QStringLiteral("actualChart.data.datasets.forEach(function(e, i) { var meta = "
                          "actualChart.getDatasetMeta(i);  if (i === index) {if(!alreadyHidden){  ")
        << QStringLiteral("meta.stop();  }  } });  }, },            ");
    // With values above the curve, hover animation is off and the animation callbacks call
    // drawValue from the page script to print each value; otherwise hover picks all sets at one
    // index.
    if (s.valuesAbove) {
        out << QStringLiteral("tooltips: {bodySpacing : 15, titleMarginBottom : 10, mode: 'index', "
                              "intersect: true, }, ")
            << QStringLiteral("hover:{animationDuration: 0},animation:{onComplete: function(){"
                              "this.chart.controller.draw(); drawValue(this, 1);},onProgress: "
                              "function(state){var animation = state.animationObject;drawValue(this,"
                              "animation.currentStep / animation.numSteps); }}, ")
            << QStringLiteral("scales: {xAxes: [{ gridLines: {  display: true ,  color: '") + g
                   + QStringLiteral("'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: "
                                    "[{ticks: { max:")
                   + m + QStringLiteral("},  gridLines: {  display: true ,  color: '") + g
                   + QStringLiteral("'},scaleLabel: {display: true,labelString: 'mmHg'},}]}}};} ");
    } else {
        out << QStringLiteral("tooltips: {bodySpacing : 15, titleMarginBottom : 10, mode: 'index', "
                              "intersect: true, },hover: {mode: 'index',},scales: {xAxes: [{ gridLines: "
                              "{  display: true ,  color: '")
                   + g
                   + QStringLiteral("'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: "
                                    "[{ticks: { max:")
                   + m + QStringLiteral("}, gridLines: {  display: true ,  color: '") + g
                   + QStringLiteral("'},scaleLabel: {display: true,labelString: 'mmHg'},}]}}};} ");
    }
}

// A single bar of fixed height 180 whose x label is the month summary and whose legend text and
// colour are the grade's. Tooltips, the y axis and the grid lines are hidden, so only the bar, its
// label and its legend show.
void addBarChart(QStringList &out, const PageFigures &figures)
{
    const MonthlyGradeResult &grade = figures.grade;
    const QString g = gridHtml();
    out << QStringLiteral("function createConfig4(colorName) {return {\ttype:'bar',\tdata: { ")
        << QStringLiteral("labels: ['") + figures.summary + QStringLiteral("'], ")
        << QStringLiteral("datasets: [{barPercentage: 0.3, label: '") + grade.text + QStringLiteral("',")
        << QStringLiteral("backgroundColor: '") + grade.colour + QStringLiteral("' ,borderColor: '") + grade.colour
               + QStringLiteral("',fill: false, ")
        << QStringLiteral("data: [180] , },  ") << QStringLiteral("]},")
        << QStringLiteral("options: {aspectRatio:1.6  , legend: {display: true,labels: {fontSize: 13 ,"
                          "fontStyle : 'bold',boxWidth :10}},elements: {line: {tension: 0}},responsive: "
                          "true,title: {display: true, fontSize: 14 ,fontStyle : 'bold',text: 'Hypertonie "
                          "Grad'}, ")
        << QStringLiteral("tooltips: {enabled: false, mode: 'index', intersect: true, },hover: {mode: "
                          "'index',},scales: {xAxes: [{  ticks: { fontSize: 13 , fontStyle : 'bold'},"
                          "gridLines: {  display: false ,  color: '")
               + g
               + QStringLiteral("'}, scaleLabel: {display: true,labelString: '     '}\t}],yAxes: "
                                "[{stacked: true, gridLines: {  display: false ,  color: '")
               + g + QStringLiteral("'},display: false,scaleLabel: {display: false,labelString: 'mmHg'},}]}}};} ");
}

QString canvasDiv(int n)
{
    // The canvas id diagrammN is the one startLine hands to getElementById, so n must match the
    // config it is paired with there.
    return QStringLiteral("<div class=\"chart-container\"><canvas id=\"diagramm%1\"></canvas></div>").arg(n);
}

// The start line for the windows with data (one, two, rest); empty for none.
QString startLine(bool first, bool second, bool rest)
{
    // Each id is paired with its config function; the bar chart, id diagramm4, is added whenever
    // any window has data.
    const QString one = QStringLiteral("{id: 'diagramm1',config: createConfig()}");
    const QString oneTab = QStringLiteral("{id: 'diagramm1',\tconfig: createConfig()}");
    const QString two = QStringLiteral("{id: 'diagramm2',\tconfig: createConfig2()}");
    const QString three = QStringLiteral("{id: 'diagramm3',config: createConfig3()}");
    const QString four = QStringLiteral("{id: 'diagramm4',config: createConfig4()}");
    QString list;
    // Each combination of the three windows has its own branch with its own separators and blanks;
    // with first and rest only, the list holds diagramm1, diagramm3 and diagramm4.
    if (first && second && rest)
        list = one + QStringLiteral(", ") + two + QStringLiteral(", ") + three + u',' + four + QStringLiteral("  ");
    else if (first && second)
        list = one + u',' + two + QStringLiteral(" ,") + four + QStringLiteral("  ");
    else if (first && rest)
        list = oneTab + u',' + three + u',' + four + QStringLiteral("  ");
    else if (first)
        list = one + u',' + four + QStringLiteral("   ");
    else if (second && rest)
        list = two + QStringLiteral(",{id: 'diagramm3',config: createConfig3() },") + four + QStringLiteral("  ");
    else if (second)
        list = two + u',' + four + QStringLiteral("  ");
    else if (rest)
        list = three + u',' + four + QStringLiteral("  ");
    else
        return {};
    // The function is left open; BrowserPageLines closes it with the line "});};" written after
    // this one.
    return QStringLiteral("window.onload = function() {[") + list
           + QStringLiteral("].forEach(function(details) {var ctx = "
                            "document.getElementById(details.id).getContext('2d');new Chart(ctx, "
                            "details.config);");
}

} // namespace

QString WeekdayPrefix(const QDate &date)
{
    static const std::array<const char16_t *, 7> names = {u"Mo.", u"Di.", u"Mi.", u"Do.", u"Fr.", u"Sa.", u"So."};
    // QDate counts Monday as 1 and Sunday as 7, so the index is one less: a Sunday picks "So.".
    return QString::fromUtf16(names.at(static_cast<std::size_t>(date.dayOfWeek() - 1)));
}

QString WeekdayPrefix(const QString &dateText)
{
    // Leading and trailing blanks are dropped; exactly three dot-separated parts are needed, so
    // "01.01" and "1.1.2017.5" fail.
    const QStringList parts = dateText.trimmed().split(u'.');
    if (parts.size() != 3)
        throw ConversionError(dateText, ConversionError::Kind::Date);
    const int day = datePart(parts.at(0), dateText);
    const int month = datePart(parts.at(1), dateText);
    int year = datePart(parts.at(2), dateText);
    // Only a year of one or two digits is moved into a century; "0017" keeps the year 17. With a
    // current year of 2030, start is 1980 and the base 1900, so "17" gives 1917, below 1980, and
    // becomes 2017, while "85" stays 1985.
    if (parts.at(2).size() <= 2) {
        const int start = Clock::today().year() - 50;
        year += start - start % 100;
        if (year < start)
            year += 100;
    }
    // An impossible day such as 29.02 in a year without a leap day throws here rather than giving
    // a weekday.
    return WeekdayPrefix(dateOrThrow(year, month, day, dateText));
}

QString ReplaceAll(QString text, const QString &old, const QString &replacement)
{
    // An empty old would be found at every position and the loop below would never end, so the
    // text is returned unchanged.
    if (old.isEmpty())
        return text;
    // Each search restarts at the start of the text, so a match formed by an earlier replacement
    // is replaced too, as DataLine's runs of zeros need.
    for (qsizetype at = text.indexOf(old); at >= 0; at = text.indexOf(old))
        text.replace(at, old.size(), replacement);
    return text;
}

QString HtmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Each of these four characters becomes its entity; everything else, line breaks included,
        // is copied unchanged.
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString MonthSummaryLine(const QString &systolicMean, const QString &diastolicMean, const QString &pulseMean,
                         Real meanWeight)
{
    // Each mean text is rounded by RoundedMonthlyMean and then cut to a whole number before
    // printing.
    auto whole = [](const QString &mean) { return QString::number(static_cast<qint64>(RoundedMonthlyMean(mean))); };
    const QString weight =
        meanWeight > 0
            ? QStringLiteral("Gewicht: ") + FormatFloat(QStringLiteral("#,##0.0"), meanWeight) + QStringLiteral(" kg")
            : QStringLiteral("Gewicht: Keine Angabe!");
    return QStringLiteral("Systole: ") + whole(systolicMean) + QStringLiteral(" mmHg - Diastole: ")
           + whole(diastolicMean) + QStringLiteral(" mmHg - Puls: ") + whole(pulseMean) + QStringLiteral(" (HF) - ")
           + weight;
}

QString LabelsLine(const DayWindow &window, const QString &month, const QString &year, int daysInMonth)
{
    // Both texts must be numbers; StrToInt throws otherwise, before any label is built.
    const int monthNumber = StrToInt(month);
    const int yearNumber = StrToInt(year);
    // Days past the month's end are left out: a window ending at 31 stops at 30 in a 30-day month.
    const int last = std::min(window.lastDay, daysInMonth);
    QString line = QStringLiteral("labels: ['");
    for (int day = window.firstDay; day <= last; ++day) {
        // The window's first day carries the year as stored, the others its
        // last two digits.
        const QString text = twoDigits(day) + u'.' + month + u'.' + (day == window.firstDay ? year : year.right(2));
        // The weekday comes from the full year, so a two-digit label never
        // lands in another century.
        const QDate date = dateOrThrow(yearNumber, monthNumber, day, text);
        // Separators go only between labels, so a one-day window gives a single label with none.
        if (day != window.firstDay)
            line += QStringLiteral("' ,'");
        line += WeekdayPrefix(date) + text;
    }
    // The last window is recognised by its first day and ends with a comma after its last label;
    // the others do not.
    const bool rest = window.firstDay == kDayWindows.back().firstDay;
    line += rest ? QStringLiteral("' ,") : QStringLiteral("' ");
    line += QStringLiteral("], ");
    return line;
}

QString DataLine(const DailyMeanTable &table, Measure measure, const DayWindow &window, bool zeroBreak)
{
    // Unlike LabelsLine, values run to the window's last day whatever the month's length, taken
    // from the table as stored.
    const bool rest = window.firstDay == kDayWindows.back().firstDay;
    QStringList values;
    for (int day = window.firstDay; day <= window.lastDay; ++day)
        values << table.at(measure, day);
    QString line = QStringLiteral("data: [") + values.join(u',');
    // The last window gets a run of zeros after its values and ends with a comma even for pulse.
    // In the other windows only the pulse set, the last dataset, has no comma after it.
    if (rest)
        line += QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0] , }, ");
    else if (measure == Measure::Pulse)
        line += QStringLiteral("] , } ");
    else
        line += QStringLiteral("] , }, ");
    // Zeros become NaN in three places: between commas, first in the list and last in it.
    // "[0,0,5]" turns into "[0,NaN,5]" and then "[NaN,NaN,5]". A value such as 10 or 0.5 is
    // untouched, since each pattern needs a comma or bracket right beside the 0. The padding zeros
    // of the last window become NaN as well.
    if (zeroBreak) {
        line = ReplaceAll(line, QStringLiteral(",0,"), QStringLiteral(",NaN,"));
        line = ReplaceAll(line, QStringLiteral("[0,"), QStringLiteral("[NaN,"));
        line = ReplaceAll(line, QStringLiteral(",0]"), QStringLiteral(",NaN]"));
    }
    return line;
}

QStringList RemarkBlock(const QStringList &remarkLines)
{
    // The heading is written even when no remark line is kept, since the caller adds the block
    // whenever the file is not empty.
    QStringList out{QStringLiteral("<h1><u>Meine Bemerkung:</u><br><h1><div>")};
    for (const QString &remark : remarkLines) {
        // Escaped first, so the blanks put in for a TAB stay entities.
        const QString line =
            ReplaceAll(HtmlText(remark), QStringLiteral("\t"), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
        // Lines blank after escaping are dropped; a TAB-only line has become non-breaking space
        // entities, which trimmed() does not remove, so it is kept.
        if (!line.trimmed().isEmpty())
            out << line + QStringLiteral(" <br>");
    }
    return out;
}

QStringList BrowserPageLines(const DailyMeanTable &table, const PageMonth &month, const PageSettings &settings)
{
    // PageFiguresOf runs first, so a month or year that is not a number throws before any line is
    // built.
    const PageFigures figures = PageFiguresOf(table, month);
    // The line width goes into the script as it is stored, but only when it
    // is a number: a value edited into the settings file would otherwise run
    // as code in the page. Empty stays empty.
    if (!settings.penWidth.isEmpty())
        (void)StrToInt(settings.penWidth);
    const int daysInMonth = figures.daysInMonth;
    // A window without data gets neither a canvas nor an onload entry, but its config function is
    // still written.
    const bool first = WindowHasData(table, QLatin1StringView(kZweiWochen1));
    const bool second = WindowHasData(table, QLatin1StringView(kZweiWochen2));
    const bool rest = WindowHasData(table, QLatin1StringView(kRestdesMonats));
    const QString &notice = figures.missingDaysNotice;
    const QString &warning = figures.plausibilityWarning;

    QStringList out;
    out << QStringLiteral("<!doctype html><html><head><style>h0{font-family: Verdana;font-style:normal;"
                          "font-weight:400;color:black;font-size:18px;}</style><title>Kordavo</title>"
                          "<script src=\"Chart.min.js\"></script>")
        << QStringLiteral("<style> h1{ font-family:Verdana;font-style:normal;font-weight:100;color:black;"
                          "font-size:14px;} </style>")
        << QStringLiteral("<style>canvas {-moz-user-select: none;-webkit-user-select: none;"
                          "-ms-user-select: none;}.chart-container {width: 600px;margin-left: 10px;"
                          "margin-right: 10px;}.container {display: flex;flex-direction: row;"
                          "flex-wrap: wrap;justify-content: left;}")
        << QStringLiteral("</style></head><body><center>")
        << QStringLiteral("<h0><b>Kordavomesswerte von ") + HtmlText(month.userName) + QStringLiteral(" im ")
               + month.monthName + u' ' + month.year + QStringLiteral("</b></h0>");
    // The notice line is followed by a line that starts with "]" and closes the heading and the
    // centring.
    if (notice.size() > kMissingDaysNoticeStartLength)
        out << QStringLiteral("<center><h1>") + notice << QStringLiteral("]</h1></center>");
    if (first || second || rest) {
        QString container = QStringLiteral("<div class=\"container\">");
        for (int n = 1; n <= 3; ++n) {
            // Canvases keep the order 1, 2, 3 of the windows with data, and canvas 4 for the bar
            // chart always follows them.
            if ((n == 1 && first) || (n == 2 && second) || (n == 3 && rest))
                container += canvasDiv(n);
        }
        out << container + u' ';
        // Only the first window alone gets a single trailing blank; every other case gets three.
        out << canvasDiv(4) + (first && !second && !rest ? QStringLiteral(" ") : QStringLiteral("   "));
    }
    // The drawing helpers are defined once for all charts. fadeIn draws in the stored
    // valuesAboveColor, and drawValue is what the line charts' animation callbacks call.
    out << QStringLiteral("</div><script>")
        << QStringLiteral("var insideFontColor = '255,255,255'; var outsideFontColor = '0,0,0'; var "
                          "topThreshold = 20;")
        << QStringLiteral("var fontSize = 12; var fontStyle = 'normal';  var fontFamily = 'Helvetica "
                          "Neue'; ")
        << QStringLiteral("var modifyCtx = function(ctx) { ctx.font = Chart.helpers.fontString(fontSize, "
                          "fontStyle, fontFamily);  ctx.textAlign = 'center';  ctx.textBaseline = "
                          "'bottom';  return ctx;}; ")
        << QStringLiteral("var fadeIn = function(ctx, obj, x, y, black, step) { var ctx = modifyCtx(ctx); "
                          "var alpha = 0; ctx.fillStyle =   '")
               + ColorToHtml(settings.valuesAboveColor) + QStringLiteral("';   ctx.fillText(obj, x, y);};  ")
        << QStringLiteral("var drawValue = function(context, step) { var ctx = context.chart.ctx; "
                          "context.data.datasets.forEach(function (dataset) { for (var i = 0; i < "
                          "dataset.data.length; i++) { var model = "
                          "dataset._meta[Object.keys(dataset._meta)[0]].data[i]._model;  ")
        << QStringLiteral("var textY = (model.y > topThreshold) ? model.y - 3 : model.y + 20; fadeIn(ctx, "
                          "dataset.data[i], model.x-5, textY, model.y+1 > topThreshold, step); }  });};   ");
    // All three line configs are written whatever the data, in window order 0 to 2, followed by
    // the bar config.
    for (int w = 0; w < 3; ++w)
        addLineChart(out, w, table, month, settings, daysInMonth);
    addBarChart(out, figures);
    for (const char *config : {"createConfig", "createConfig2", "createConfig3", "createConfig4"})
        out << QStringLiteral("function createPointStyleConfig(colorName) {var config = ") + QLatin1StringView(config)
                   + QStringLiteral("(colorName);config.options.legend.labels.usePointStyle = true;return "
                                    "config;}");
    const QString start = startLine(first, second, rest);
    if (!start.isEmpty())
        out << start;
    // This line closes the forEach and the onload function opened by the start line.
    out << QStringLiteral("});};</script>");
    // The plausibility warning, when there is one, is written in red after the script.
    if (!warning.isEmpty())
        out << QStringLiteral("<h1><font color=\"red\">") + warning + QStringLiteral("</font></h1>");
    if (month.hasRemarks)
        out << RemarkBlock(month.remarkLines);
    out << QStringLiteral("</div></body></html>");
    return out;
}

PageFigures PageFiguresOf(const DailyMeanTable &table, const PageMonth &month)
{
    PageFigures f;
    // StrToInt throws for a month or year that is not a number, so no figure is computed from an
    // unusable month.
    f.daysInMonth = DaysInMonth(StrToInt(month.month), StrToInt(month.year));
    // The day count found here also bounds each window's labels in BrowserPageLines.
    f.missingDaysNotice = MissingDaysNotice(table, f.daysInMonth);
    f.plausibilityWarning = PlausibilityWarning(month.systolicMean, month.diastolicMean);
    f.grade = MonthlyGrade(month.systolicMean, month.diastolicMean);
    f.summary = MonthSummaryLine(month.systolicMean, month.diastolicMean, month.pulseMean, month.meanWeight);
    return f;
}

QString BrowserPageFolder(const QString &browserFolder, const QString &year)
{
    // Nothing is put between the two parts, so the browser folder must end with its separator, or
    // "pages" and "2017" give "pages2017".
    return browserFolder + year;
}

QString BrowserPageFileName(const QString &tablePath)
{
    // Only the file name counts: a folder on the way such as ".tabellen"
    // must not lose its ".tab".
    const qsizetype cut = std::max(tablePath.lastIndexOf(u'/'), tablePath.lastIndexOf(u'\\'));
    QString name = tablePath.mid(cut + 1);
    // The search ignores case and takes only the first match: "daten/x_01_2017.tab" gives
    // "x_01_2017.html", "A.TAB" gives "A.html" and "a.tab.tab" gives "a.tab.html".
    const qsizetype tab = name.toLower().indexOf(QStringLiteral(".tab"));
    if (tab >= 0)
        name.remove(tab, 4);
    return name + QStringLiteral(".html");
}

} // namespace kordavo
