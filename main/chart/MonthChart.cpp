/*
 * Draws a month's readings onto four canvases (the blood pressure chart, the weight chart, the
 * legend and the title) and gathers facts about the drawing such as day-end lines, daily mean
 * points, the means and the weight band. GrafikZeichnen opens the month through the MonthLoader
 * and reads the file once per measure. Only the first pass also fills the entry list and the mean
 * collectors, through FirstPass. In mean mode the passes collect slot values up to each day's last
 * line, record a daily point, and then draw a lightened monthly mean line. Nested DrawingScope
 * objects make picturesChanged fire once per outermost call.
 */
#include "chart/MonthChart.h"

#include "chart/ChartGeometry.h"
#include "chart/ChartTemplates.h"
#include "common/Convert.h"
#include "data/MeanCollectors.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "data/ReadingLine.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace kordavo {
namespace {

const QString kVerdana = QStringLiteral("Verdana");
constexpr BgrColor kBlack = 0x00000000;
constexpr BgrColor kWhite = 0x00FFFFFF;
constexpr BgrColor kRed = 0x000000FF;
constexpr BgrColor kTitleBackground = 0x00DFDFDF;

// Ties a mode word to a pass number, which is cast to Pass, and to whether it draws the curve or
// collects daily mean points.
struct ModeWord {
    const char16_t *word;
    int pass;
    bool mean;
};
constexpr ModeWord kModes[] = {
    {u"oben", 0, false},
    {u"mitte", 1, false},
    {u"unten", 2, false},
    {u"Mittelwert_Systolisch", 0, true},
    {u"Mittelwert_Diastolisch", 1, true},
    {u"Mittelwert_Puls", 2, true},
};

// An unknown pair gives an empty string, which matches no word in ZeichneInGrafik, so nothing is
// drawn for it.
QString modeWord(int pass, bool mean)
{
    for (const ModeWord &m : kModes) {
        if (m.pass == pass && m.mean == mean)
            return QString::fromUtf16(m.word);
    }
    return {};
}

// "x y" or "x kg" entries of the working lists.
int firstNumber(const QString &entry)
{
    // The fields are split at single spaces; a field that is not a number gives 0 through toInt
    // and toLongLong.
    return entry.section(u' ', 0, 0).toInt();
}
long long secondNumber(const QString &entry)
{
    return entry.section(u' ', 1, 1).toLongLong();
}

} // namespace

// Emits picturesChanged once, when the outermost drawing operation ends
// (also when it ends with an error), so a month of many readings refreshes
// the window once.
class MonthChart::DrawingScope
{
public:
    explicit DrawingScope(MonthChart &chart) : m_chart(chart) { ++m_chart.m_drawingDepth; }
    ~DrawingScope()
    {
        // Only the scope that brings the depth back to 0 emits; inner scopes only count.
        if (--m_chart.m_drawingDepth == 0)
            emit m_chart.picturesChanged();
    }
    DrawingScope(const DrawingScope &) = delete;
    DrawingScope &operator=(const DrawingScope &) = delete;

private:
    MonthChart &m_chart;
};

// What the first pass reads besides drawing: the entry list and the
// collectors. They reach the month being loaded and the state when the pass
// ends, also when a value that is no number ends it.
struct MonthChart::FirstPass {
    AppState &state;
    ShownMonth &loaded;
    QStringList entries;
    MeanCollectors collectors;

    // Works on a copy of the month's collectors with the chart, page and daily lists emptied; the
    // month receives the copy only when the destructor writes it back.
    FirstPass(AppState &s, ShownMonth &m) : state(s), loaded(m), collectors(m.collectors)
    {
        collectors.clearChartLists();
        collectors.clearPageLists();
        collectors.clearDailyLists();
    }
    ~FirstPass()
    {
        loaded.collectors = collectors;
        state.setEntryList(entries);
    }
    FirstPass(const FirstPass &) = delete;
    FirstPass &operator=(const FirstPass &) = delete;
};

// While the loader is loading a month, drawing reads that month; otherwise it reads the one
// AppState shows.
const ShownMonth &MonthChart::month() const
{
    const ShownMonth *loading = m_loader.loading();
    return loading ? *loading : m_state.shown();
}

MonthChart::MonthChart(AppState &state, QObject *parent)
    : QObject(parent),
      readLines(TextFileReader()),
      m_state(state),
      m_loader(state)
{
}

// Switching all four canvases together lets tools take the computed facts without loading any
// picture.
void MonthChart::setDrawing(bool on)
{
    for (ChartCanvas *c : {&chart, &weight, &legend, &title})
        c->setDrawing(on);
}

// ---------------------------------------------------------------- templates

void MonthChart::loadChartTemplate()
{
    DrawingScope scope(*this);
    // A path that cannot be read falls back to the built-in picture, which is drawn once and then
    // kept. When the canvas is not drawing, the load counts as done and nothing is built.
    if (chart.loadPicture(m_state.settings().chartTemplatePath))
        return;
    if (m_builtInChart.isNull())
        m_builtInChart = MakeChartTemplate();
    chart.loadPicture(m_builtInChart);
}

void MonthChart::loadWeightTemplate()
{
    DrawingScope scope(*this);
    if (weight.loadPicture(m_state.settings().weightTemplatePath))
        return;
    if (m_builtInWeight.isNull())
        m_builtInWeight = MakeWeightTemplate();
    weight.loadPicture(m_builtInWeight);
}

void MonthChart::loadLegendPicture()
{
    DrawingScope scope(*this);
    if (legend.loadPicture(m_state.settings().legendPicturePath))
        return;
    if (m_builtInLegend.isNull())
        m_builtInLegend = MakeLegendStrip();
    legend.loadPicture(m_builtInLegend);
}

// ------------------------------------------------------------ the month

MonthDrawn MonthChart::GrafikZeichnen(const QString &path, DrawMode mode)
{
    // m_mode holds mode only for this call; the rollback restores the earlier mode on every exit,
    // including an exception from drawMonth.
    const QScopedValueRollback drawingIn(m_mode, mode);
    MonthDrawn drawn = Converted([&] { return drawMonth(path); });
    // The facts are attached after drawing, so an early return from drawMonth still carries the
    // facts as they stand.
    drawn.facts = m_facts;
    return drawn;
}

Outcome MonthChart::Messwerte(const Redraw &redraw)
{
    return Converted([&] { return drawReadings(redraw, false); });
}

Outcome MonthChart::Mittelwerte(const Redraw &redraw)
{
    return Converted([&] { return drawMeans(redraw); });
}

MonthDrawn MonthChart::drawMonth(const QString &path)
{
    // A missing file gives the default MonthDrawn without a scope, a load or any change of state.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    DrawingScope scope(*this);
    AppState &s = m_state;
    MonthLoader::Load load(m_loader);
    ShownMonth &loaded = load.month();
    // The weight list is emptied before the first pass appends to it, so weights from an earlier
    // drawing never mix in.
    loaded.collectors.weightList.clear();

    MonthDrawn outcome = m_loader.open(path, readLines, loaded);
    if (!outcome)
        return outcome;
    // When a mean drawing has already loaded the template, the month is drawn over it rather than
    // over a fresh one.
    if (!m_mode.templateLoaded)
        loadChartTemplate();
    // Day ends must be known before the passes, because mean mode looks them up for every reading.
    computeDayEnds();

    for (QStringList &points : m_facts.dailyPoints)
        points.clear();
    bool readable = false;
    {
        // The block makes FirstPass write its entries and collectors back before the means below
        // are computed from them.
        FirstPass first(s, loaded);
        readable = drawPass(path, Systolic, &first);
    }
    // Only an unreadable first pass ends the drawing; a failed later pass adds an error and the
    // drawing goes on.
    if (!readable) {
        outcome.fail(TableReadErrorText(path));
        outcome.tableUnreadable = true;
        return outcome;
    }
    // Sets the mean facts that drawMonthlyMeanLine reads, so it must come before the first mean
    // line.
    SchreibeMonatsMittelwInGrafik();
    if (m_mode.means)
        drawMonthlyMeanLine(Systolic);

    for (const Pass pass : {Diastolic, Pulse}) {
        if (!drawPass(path, pass, nullptr)) {
            outcome.fail(QStringLiteral("Fehler Lesen der Datei!"));
            continue;
        }
        if (m_mode.means)
            drawMonthlyMeanLine(pass);
    }

    outcome.add(drawWeight(loaded));

    SchreibeZahlenInGrafikLinks();
    SchreibeNameUndMonatInGrafik();
    // With at most one entry no curve can show, so the chart gets a notice instead; the entry list
    // is the one FirstPass stored.
    if (s.entryList().size() <= 1)
        SchreibHinweisNurEinDatensatzVorhanden(static_cast<int>(s.entryList().size()));

    outcome.add(m_loader.file(path, loaded));
    return outcome;
}

// Records the index of each day's last line. When a line starts a new day, the line before it is
// recorded unless it is blank, and the last line is recorded unless it is blank. A line without
// day digits keeps the previous day; digits other than two numerals give day 0, which ends
// nothing. Lines header, day 5, day 5, day 6 give 0, 2 and 3.
void MonthChart::computeDayEnds()
{
    const QStringList &lines = month().tableLines;
    m_facts.DayEndLines.clear();
    int previousDay = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        int day = previousDay;
        if (const auto digits = SplitReadingLine(line, LineReading::Order).dayDigits) {
            day = 0;
            if (digits->size() == 2 && digits->at(0).isDigit() && digits->at(1).isDigit())
                day = digits->toInt();
        }
        if (day != 0 && day != previousDay && !lines.at(i - 1).trimmed().isEmpty())
            m_facts.DayEndLines.append(static_cast<int>(i - 1));
        previousDay = day;
    }
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
        m_facts.DayEndLines.append(static_cast<int>(lines.size() - 1));
}

bool MonthChart::drawPass(const QString &path, Pass pass, FirstPass *first)
{
    // Each pass reads the file anew; a failed read returns false before any state is reset.
    const auto lines = readLines(path);
    if (!lines)
        return false;
    // The counter restarts, so in every pass the first reading only sets the start point.
    m_readingCounter = 0;
    // The first pass keeps its points list, which drawMonth has already cleared for all passes.
    if (!first)
        m_facts.dailyPoints[pass].clear();
    m_slotCells.fill(0);
    int lineCounter = 0;
    for (const QString &line : *lines) {
        // lineCounter counts every line, reading or not, so lineCounter - 1 is the line's index
        // for the day-end lookup.
        ++lineCounter;
        if (!isReadingLine(line))
            continue;
        handleReadingLine(line, lineCounter, pass, first);
    }
    return true;
}

void MonthChart::handleReadingLine(const QString &line, int lineCounter, Pass pass, FirstPass *first)
{
    if (first) {
        first->loaded.lastReadingLine = line;
        first->entries.append(SplitForDisplay(line));
        first->collectors.ErstelleMonatsMittelwert(line);
        first->collectors.ErstelleTagesMittelwert(line);
        first->collectors.ErstelleGewichtsListe(line);
        first->collectors.EstelleMonatsMittelw_Zahlenausgabe(line);
    }
    ++m_readingCounter;
    if (!m_mode.means) {
        const QString mode = modeWord(pass, false);
        // The first reading is handed over twice: both calls only set the
        // start point, so the previous point is that reading's own.
        if (m_readingCounter == 1)
            ZeichneInGrafik(line, mode);
        ZeichneInGrafik(line, mode);
    } else {
        // In mean mode, a reading closes its day when its own line index is a recorded day end.
        m_dayEnd = m_facts.DayEndLines.contains(lineCounter - 1);
        ZeichneInGrafik(line, modeWord(pass, true));
    }
    if (first) {
        // Every weight stands twice in the list; means and extents are the
        // same as with single entries.
        first->collectors.ErstelleGewichtsListe(line);
        // Month, month name and year are set from every reading, so the last reading's values
        // remain.
        ShownMonth &m = first->loaded;
        m.month = lineMonthText(line);
        m.monthName = GibMonatLang(m.month.toInt());
        m.year = lineYearText(line);
    }
}

BgrColor MonthChart::passColor(Pass pass) const
{
    const CurveColors &c = m_state.settings().colors;
    switch (pass) {
    case Systolic: return c.systolic;
    case Diastolic: return c.diastolic;
    case Pulse: return c.pulse;
    }
    return 0;
}

void MonthChart::ZeichneInGrafik(const QString &line, const QString &mode)
{
    DrawingScope scope(*this);
    // Every reading redraws the legend's sample lines in the current colours and pen width.
    ZeichneFarbErklaerung();
    const ParsedReading r = ParseReadingLine(line);
    const int x = readingX(r.day, r.slot);
    const std::array<int, 3> values = {r.systolic, r.diastolic, r.pulse};
    const std::array<int, 3> ys = {valueY(r.systolic), valueY(r.diastolic), valueY(r.pulse)};

    const ModeWord *m = nullptr;
    // The last matching word wins; with no match m stays null, and only the previous point is
    // updated below.
    for (const ModeWord &candidate : kModes) {
        if (mode == QString::fromUtf16(candidate.word))
            m = &candidate;
    }
    if (m) {
        const auto pass = static_cast<Pass>(m->pass);
        chart.setPenColor(passColor(pass));
        chart.setPenMode(ChartCanvas::PenMode::Copy);
        if (!m->mean) {
            Zeichne(x, ys[pass]);
            // From the second reading on, the segment runs from this reading back to the previous
            // one. m_prevX and m_prevY hold that point for all three measures.
            if (m_readingCounter != 1)
                chart.lineTo(m_prevX, m_prevY[pass]);
        } else {
            // The value goes into its slot's cell and replaces an earlier reading of the same slot
            // that day.
            m_slotCells[static_cast<size_t>(slotIndex(r.slot))] = values[pass];
            if (m_dayEnd) {
                // The sum covers all cells but the count covers only positive ones. For example,
                // cells 130, 0, 140 and 0 give 270 / 2 = 135, plotted at y 231.
                int sum = 0;
                int count = 0;
                for (const int v : m_slotCells) {
                    sum += v;
                    if (v > 0)
                        ++count;
                }
                if (count > 0)
                    m_facts.dailyPoints[pass].append(QString::number(x) + u' ' + QString::number(valueY(sum / count)));
                m_slotCells.fill(0);
            }
        }
    }
    // The previous point moves on even when no mode word matched.
    m_prevX = x;
    m_prevY = ys;
}

void MonthChart::Zeichne(int x, int y)
{
    chart.setPenWidth(m_state.penWidthValue());
    chart.moveTo(x, y);
}

// The line runs from 6 pixels left of the first daily point to 3 pixels left of the last, at the
// rounded monthly mean, in the pass colour lightened by 30 percent. With no daily points, nothing
// is drawn.
void MonthChart::drawMonthlyMeanLine(Pass pass)
{
    const QStringList &points = m_facts.dailyPoints[pass];
    if (points.isEmpty())
        return;
    const Real mean = pass == Systolic    ? m_facts.meanSystolic
                      : pass == Diastolic ? m_facts.meanDiastolic
                                          : m_facts.meanPulse;
    const int y = valueY(static_cast<int>(RoundHalfEven(mean)));
    chart.setPenMode(ChartCanvas::PenMode::Copy);
    chart.setPenWidth(m_state.penWidthValue());
    chart.setPenColor(Lighten(passColor(pass), 30));
    chart.moveTo(firstNumber(points.first()) - 6, y);
    chart.lineTo(firstNumber(points.last()) - 3, y);
}

void MonthChart::setChartFont(ChartCanvas &c, const QString &name, int points, BgrColor color)
{
    c.setFontName(name);
    c.setFontSize(points);
    c.setFontBold(true);
    c.setFontColor(color);
}

void MonthChart::SchreibeZahlenInGrafikLinks()
{
    DrawingScope scope(*this);
    setChartFont(chart, kVerdana, 7, kBlack);
    // The unit stands at y 40, above the 220 label, whose top is at y 54.
    chart.textOut(2, 40, QStringLiteral("mmHg"));
    chart.setFontSize(8);
    // Each number's top is 7 pixels above its grid line; the two-digit
    // numbers stand further right so that all end flush.
    for (int v = 220; v >= 30; v -= 10)
        chart.textOut(v >= 100 ? 8 : 14, valueY(v) - 7, QString::number(v));
}

// Loads an empty weight template, then lets redraw run the caller's drawing in reading mode.
// templateLoaded tells that drawing whether the chart template is already in place.
Outcome MonthChart::drawReadings(const Redraw &redraw, bool templateLoaded)
{
    DrawingScope scope(*this);
    loadWeightTemplate();
    Outcome outcome = redraw(DrawMode{.means = false, .templateLoaded = templateLoaded});
    SchreibeNameUndMonatInGrafik();
    return outcome;
}

Outcome MonthChart::drawMeans(const Redraw &redraw)
{
    // With fewer than two systolic chart values, a message comes back instead of a drawing.
    if (m_state.collectors().chartSystolic.size() < 2)
        return Outcome::failure(
            QStringLiteral("Um die Mittelwerte anzuzeigen müssen Sie noch ein paar Daten eingeben!"), MsgType::Plain);
    DrawingScope scope(*this);
    // The stored collectors lose their weight list before the redraws.
    MeanCollectors collectors = m_state.collectors();
    collectors.weightList.clear();
    m_state.setCollectors(collectors);
    // Both drawings go over one template; the next month starts from a
    // clean one again.
    loadChartTemplate();
    Outcome outcome = drawReadings(redraw, true);
    // The second redraw lays the mean lines over the readings drawn by the first.
    outcome.add(redraw(DrawMode{.means = true, .templateLoaded = true}));
    SchreibeNameUndMonatInGrafik();
    return outcome;
}

// ---------------------------------------------------------------- weight

namespace {

// The band k whose 15 kg hold the smallest and the largest weight, the
// largest such k; none when no band does.
std::optional<int> chooseBand(const QStringList &weights, long long &smallest, long long &largest)
{
    smallest = weights.isEmpty() ? 0 : secondNumber(weights.first());
    largest = 0;
    for (const QString &entry : weights) {
        const long long kg = secondNumber(entry);
        smallest = std::min(smallest, kg);
        largest = std::max(largest, kg);
    }
    std::optional<int> band;
    // Every band from 0 to 59 is tried, and the last one that fits is kept. For weights 72 and 80,
    // bands 13 and 14 fit, so 14 (base 70) is chosen. A spread wider than 15 kg fits no band.
    for (int k = 0; k <= 59; ++k) {
        const long long base = bandBase(k);
        if (smallest >= base && largest - base >= 0 && largest - base <= 15)
            band = k;
    }
    return band;
}

} // namespace

Outcome MonthChart::drawWeight(ShownMonth &loaded)
{
    AppState &s = m_state;
    const QStringList list = loaded.collectors.weightList;
    if (list.isEmpty()) {
        loadWeightTemplate();
        m_facts.weightBand.reset();
        return {};
    }
    Real sum = 0;
    for (const QString &entry : list)
        sum += static_cast<Real>(secondNumber(entry));
    // meanWeight is set before either branch, and both branches use it.
    loaded.meanWeight = sum / list.size();

    if (!m_mode.means) {
        // Each drawing starts from the empty weight chart, so another
        // month's curve never shows through.
        loadWeightTemplate();
        Outcome outcome = ZeichneGewichtInGrafik();
        // Without a band, the mean text goes above the curve area.
        if (!m_facts.weightBand)
            m_facts.meanPosition = QStringLiteral("oben");
        if (m_style.weightChartVisible)
            SchreibeMonatsMittelwInGewichtsGrafik(m_facts.meanPosition);
        return outcome;
    }
    // Mean mode reuses the band found by the preceding readings drawing; without one, nothing is
    // drawn.
    if (!m_facts.weightBand)
        return {};
    weight.setPenMode(ChartCanvas::PenMode::Copy);
    weight.setPenWidth(s.penWidthValue());
    weight.setPenColor(Lighten(s.settings().colors.weight, 30));
    // The mean is rounded half up to whole kilograms before weightY places it.
    const int y = weightY(RoundHalfUp(loaded.meanWeight), *m_facts.weightBand);
    weight.moveTo(firstNumber(list.first()) + 3, y);
    weight.lineTo(firstNumber(list.last()) - 3, y);
    return {};
}

Outcome MonthChart::ZeichneGewichtInGrafik()
{
    DrawingScope scope(*this);
    const QStringList list = month().collectors.weightList;
    long long smallest = 0;
    long long largest = 0;
    m_facts.weightBand = chooseBand(list, smallest, largest);
    if (!m_facts.weightBand) {
        // The message names the smallest and largest weight that fit no band.
        return Outcome::failure(QStringLiteral("Nicht eingeordnet! ") + QString::number(smallest) + QStringLiteral("  ")
                                    + QString::number(largest),
                                MsgType::Plain);
    }
    SchreibeZahlenInGewichtsGrafikLinks();
    // highestPoint starts at the chart height and ends as the smallest y the curve reached.
    m_facts.highestPoint = kWeightChartHeight;
    bool firstEntry = true;
    int prevX = 0;
    int prevY = 0;
    for (const QString &entry : list) {
        weight.setPenWidth(m_state.penWidthValue());
        weight.setPenColor(m_state.settings().colors.weight);
        weight.setPenMode(ChartCanvas::PenMode::Copy);
        const int x = firstNumber(entry);
        const int y = weightY(secondNumber(entry), *m_facts.weightBand);
        ZeichneGewicht(x, y);
        if (!firstEntry)
            weight.lineTo(prevX, prevY);
        firstEntry = false;
        prevX = x;
        prevY = y;
        m_facts.highestPoint = std::min(m_facts.highestPoint, y);
    }
    // A curve reaching above y 18 would meet the top text, so the mean moves below it. For
    // example, base + 14 kg gives y 14, which yields "unten".
    m_facts.meanPosition = m_facts.highestPoint < 18 ? QStringLiteral("unten") : QStringLiteral("oben");
    return {};
}

void MonthChart::ZeichneGewicht(int x, int y)
{
    weight.moveTo(x, y);
}

void MonthChart::SchreibeZahlenInGewichtsGrafikLinks()
{
    if (!m_facts.weightBand)
        return;
    DrawingScope scope(*this);
    setChartFont(weight, kVerdana, 8, kBlack);
    const int base = bandBase(*m_facts.weightBand);
    const std::array<std::pair<int, int>, 4> labels = {{{base + 15, 0}, {base + 10, 35}, {base + 5, 70}, {base, 105}}};
    for (const auto &[value, y] : labels) {
        // In band 0 the bottom label would read 0, so it is left out.
        if (value == 0)
            continue;
        const QString text = QString::number(value);
        // Three-digit numbers start at x 8, two-digit numbers at 14 and one-digit numbers at 20, 6
        // pixels apart, so that they end flush.
        const int x = text.size() >= 3 ? 8 : text.size() == 2 ? 14 : 20;
        weight.textOut(x, y, text);
    }
}

void MonthChart::SchreibeMonatsMittelwInGewichtsGrafik(const QString &position)
{
    DrawingScope scope(*this);
    // "unten" puts the text at y 122, below the curve; any other position puts it at y 6.
    const int y = position == QStringLiteral("unten") ? 122 : 6;
    setChartFont(weight, kVerdana, 8, kBlack);
    weight.textOut(64, y, QStringLiteral("Mittelwert:"));
    weight.setFontColor(m_state.settings().colors.weight);
    weight.textOut(150, y, QStringLiteral("Kg = ") + FormatFloat(QStringLiteral("#,##0.0"), month().meanWeight));
}

// ---------------------------------------------------------------- overlays

void MonthChart::ZeichneFarbErklaerung()
{
    DrawingScope scope(*this);
    // The legend picture is loaded only while none is held; the sample lines are drawn on every
    // call.
    if (legend.picture().isNull())
        loadLegendPicture();
    legend.setPenStyle(ChartCanvas::PenStyle::Solid);
    legend.setPenWidth(m_state.penWidthValue());
    legend.setPenMode(ChartCanvas::PenMode::Copy);
    const CurveColors &c = m_state.settings().colors;
    const std::array<std::tuple<BgrColor, int, int>, 4> samples = {
        {{c.systolic, 15, 55}, {c.diastolic, 150, 190}, {c.pulse, 290, 330}, {c.weight, 440, 480}}};
    for (const auto &[color, from, to] : samples) {
        legend.setPenColor(color);
        legend.moveTo(from, 11);
        legend.lineTo(to, 11);
    }
}

void MonthChart::SchreibeNameUndMonatInGrafik()
{
    DrawingScope scope(*this);
    const ShownMonth &s = month();
    title.clearPicture();
    setChartFont(title, kVerdana, m_style.maximised ? 14 : 10, kBlack);
    title.setBrushColor(kTitleBackground);
    // Maximised, the top scales 40 by the view height over the chart height; a view 696 high gives
    // 696 / 464 × 40 = 60.
    const int top =
        m_style.maximised
            ? static_cast<int>(RoundHalfEven(static_cast<Real>(m_style.viewSize.height()) / kChartHeight * 40))
            : 44;
    const QSize extent = title.textExtent(s.titleText);
    // The title picture takes the text's size plus two pixels of height, and the facts place it
    // centred across the view width.
    title.clearPicture(extent.width(), extent.height() + 2);
    title.textOut(0, 0, s.titleText);
    m_facts.titlePosition = QPoint(m_style.viewSize.width() / 2 - extent.width() / 2, top);
    m_facts.weightHeading = QStringLiteral("Gewichtsverlauf");
    // The chart's brush goes back to white for the texts drawn after the title.
    chart.setBrushColor(kWhite);
}

void MonthChart::SchreibeMonatsMittelwInGrafik()
{
    const ChartMeans m = ComputeChartMeans(month().collectors);
    // When ComputeChartMeans computed nothing, no text is written and the mean facts keep their
    // earlier values.
    if (!m.computed)
        return;
    DrawingScope scope(*this);
    m_facts.meanSystolic = m.systolic;
    m_facts.meanDiastolic = m.diastolic;
    m_facts.meanPulse = m.pulse;
    const CurveColors &c = m_state.settings().colors;
    setChartFont(chart, kVerdana, 8, kBlack);
    chart.textOut(48, 68, QStringLiteral("Mittelwerte:"));
    chart.setFontColor(c.systolic);
    chart.textOut(132, 68, QStringLiteral("Syst.= ") + m.systolicText);
    chart.setFontColor(c.diastolic);
    chart.textOut(236, 68, QStringLiteral("Diast.= ") + m.diastolicText);
    chart.setFontColor(c.pulse);
    chart.textOut(336, 68, QStringLiteral("Puls= ") + m.pulseText);
    chart.setFontColor(c.pulsePressure);
    chart.textOut(424, 68, QStringLiteral("Pulsdr.= ") + m.pulsePressureText);
}

void MonthChart::SchreibHinweisNurEinDatensatzVorhanden(int count)
{
    QString text;
    if (count == 1)
        text = QStringLiteral("Nur ") + QStringLiteral("1")
               + QStringLiteral(" Datensatz vorhanden. Zu wenig um ihn als Farbkurve anzuzeigen!");
    else if (count == 0)
        text = QStringLiteral("   Kein Datensatz vorhanden. Farbkurve kann nicht angezeigt werden!    ");
    else
        return;
    DrawingScope scope(*this);
    setChartFont(chart, QStringLiteral("MS Sans Serif"), 10, kRed);
    chart.textOut(45, 170, text);
}

} // namespace kordavo
