#pragma once
#include "app/AppState.h"
#include "app/DrawMode.h"
#include "chart/ChartCanvas.h"
#include "app/MonthLoader.h"
#include "common/Outcome.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kordavo {

// The month chart: the blood pressure chart, the weight chart, the legend
// strip and the title overlay of one month table, drawn onto their canvases
// from the program state. It needs no window and names none; the main window
// shows the canvases' pictures, the exports and the command-line tool take
// them as they are.
//
//   MonthChart chart(state);
//   chart.loadLegendPicture();
//   MonthDrawn o = chart.GrafikZeichnen(path); // fills the state, draws everything
//   chart.chart.picture(), chart.weight.picture(), o.facts ...
//
// The drawings return what the user must be told; the caller shows it. A
// value that is not a number in the table ends a drawing; its message is
// the drawing's failure.

// How the month is drawn: chosen by whoever shows the chart.
struct ChartStyle {
    // Whether the weight chart is shown ("FarbkurveGewichtAnzeigen"); the
    // mean weight text is written only then.
    bool weightChartVisible = true;
    // The size of the window's chart and whether the window is maximised:
    // the title overlay depends on both.
    QSize viewSize{570, 464};
    bool maximised = false;
};

// What a drawing found besides its pictures.
struct MonthFacts {
    // Zero-based line numbers of the last reading line of each day.
    QList<int> DayEndLines;
    // Mean mode: "x y" per day, for systolic, diastolic and pulse.
    std::array<QStringList, 3> dailyPoints;
    // Weight band k (5k to 5k + 15 kg); none before the first weight or
    // when the weights fit no band.
    std::optional<int> weightBand;
    // "oben" or "unten": where the mean weight text goes.
    QString meanPosition = QStringLiteral("oben");
    // Smallest y of the drawn weight points.
    int highestPoint = 0;
    // The chart's monthly means as numbers (kept when a month has fewer
    // than two readings).
    Real meanSystolic = 0;
    Real meanDiastolic = 0;
    Real meanPulse = 0;
    // Where the title overlay lies on the chart (its top left corner).
    QPoint titlePosition{376, 80};
    // Caption of the weight chart's heading (GewichtLabel).
    QString weightHeading = QStringLiteral("Gewicht:");
};

// What drawing a month reports. tableUnreadable: the table at a path that
// exists could not be read (the message says so and the entry list is
// empty); the program then opens it for editing with the table shown, the
// command-line tool ends with the message.
class MonthDrawn : public Outcome
{
public:
    MonthDrawn() = default;
    MonthDrawn(Outcome outcome) : Outcome(std::move(outcome)) {}
    bool tableUnreadable = false;
    // What the drawing found, as lastFacts() holds it afterwards.
    MonthFacts facts;
};

class MonthChart : public QObject
{
    Q_OBJECT
public:
    explicit MonthChart(AppState &state, QObject *parent = nullptr);

    AppState &state() { return m_state; }
    // What loading a month does besides drawing it.
    MonthLoader &loader() { return m_loader; }

    ChartCanvas chart;  // the blood pressure chart (Image)
    ChartCanvas weight; // the weight chart (GewichtImage)
    ChartCanvas legend; // the legend strip (Image2)
    ChartCanvas title;  // the title overlay (Image3)

    // Whether the canvases are drawn on. Without drawing, a month is read,
    // collected and filed exactly as with it, but no picture is made and no
    // font is loaded: for tools that need only the month's values (the
    // browser page, the means).
    void setDrawing(bool on);

    // How the month is drawn; the next drawing follows it.
    void setStyle(const ChartStyle &style) { m_style = style; }
    const ChartStyle &style() const { return m_style; }
    // What the last drawing found (the pictures are on the canvases).
    const MonthFacts &lastFacts() const { return m_facts; }

    // Reads a text file's lines (nullopt when it cannot be opened); tests
    // replace it to make a pass fail.
    LineReader readLines;

    // --- Pictures the drawings start from ---
    // Each loads its file (path from the state) or, when that cannot be
    // read, the built-in picture.
    void loadChartTemplate();
    void loadWeightTemplate();
    void loadLegendPicture();

    // --- Blood pressure curves ---
    // Loads the month of the table file at path and draws it, in the mode
    // given. A path that is
    // empty or names no file draws nothing and says nothing. A table that
    // cannot be read fails with tableUnreadable set; a pass that cannot
    // read it is reported and the drawing goes on without its curve.
    MonthDrawn GrafikZeichnen(const QString &path, DrawMode mode = {});
    // Draws the current table again in the mode given: the program saves
    // and draws through the entry dialog, kordavo-cli draws the table it
    // was given.
    using Redraw = std::function<Outcome(DrawMode)>;
    // Command "Messwerte": the readings of the current table, drawn again
    // through redraw.
    Outcome Messwerte(const Redraw &redraw);
    // Command "Mittelwerte": the readings with the monthly mean lines over
    // them. Fails with its message and draws nothing with fewer than two
    // readings.
    Outcome Mittelwerte(const Redraw &redraw);
    // The scale labels at the left of the chart.
    void SchreibeZahlenInGrafikLinks();

    // --- Weight chart ---
    void SchreibeZahlenInGewichtsGrafikLinks();
    void SchreibeMonatsMittelwInGewichtsGrafik(const QString &position);

    // --- Overlays ---
    void SchreibeNameUndMonatInGrafik();
    void SchreibeMonatsMittelwInGrafik();
    void SchreibHinweisNurEinDatensatzVorhanden(int count);

signals:
    // A canvas has new content: the windows show the pictures again.
    void picturesChanged();

private:
    enum Pass { Systolic = 0, Diastolic = 1, Pulse = 2 };
    class DrawingScope;

    struct FirstPass;
    // The commands' steps; these let ConversionError through to the
    // command's edge.
    MonthDrawn drawMonth(const QString &path);
    Outcome drawReadings(const Redraw &redraw, bool templateLoaded);
    Outcome drawMeans(const Redraw &redraw);
    void ZeichneInGrafik(const QString &line, const QString &mode);
    void Zeichne(int x, int y);
    // Fails with "Nicht eingeordnet! ..." when the weights fit no band; the
    // weight chart then shows no curve.
    Outcome ZeichneGewichtInGrafik();
    void ZeichneGewicht(int x, int y);
    void ZeichneFarbErklaerung();
    bool drawPass(const QString &path, Pass pass, FirstPass *first);
    void handleReadingLine(const QString &line, int lineCounter, Pass pass, FirstPass *first);
    void computeDayEnds();
    void drawMonthlyMeanLine(Pass pass);
    Outcome drawWeight(ShownMonth &loaded);
    // The month being loaded, the month shown between loads.
    const ShownMonth &month() const;
    Outcome redrawCurrentTable();
    BgrColor passColor(Pass pass) const;
    void setChartFont(ChartCanvas &c, const QString &name, int points, BgrColor color);

    AppState &m_state;
    MonthLoader m_loader;
    ChartStyle m_style;
    MonthFacts m_facts;
    // The mode of the month being drawn.
    DrawMode m_mode;
    QImage m_builtInChart;
    QImage m_builtInWeight;
    QImage m_builtInLegend;

    // Drawing state inside one pass.
    int m_readingCounter = 0;
    int m_prevX = 0;
    std::array<int, 3> m_prevY{};
    bool m_dayEnd = false;
    std::array<int, 4> m_slotCells{};
    int m_drawingDepth = 0;
};

} // namespace kordavo
