#pragma once
#include "AppState.h"
#include "ChartCanvas.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kordavo {

// The month chart: the blood pressure chart, the weight chart, the legend
// strip and the title overlay of one month table, drawn onto their canvases
// from the program state. It needs no window; the main window shows the
// canvases' pictures, the exports and the command-line tool take them as
// they are.
//
//   MonthChart chart(state);
//   chart.loadLegendPicture();
//   chart.GrafikZeichnen(path);        // fills the state, draws everything
//   chart.chart.picture(), chart.weight.picture(), ...
//
// A value that is not a number in the table ends a drawing with
// ConversionError; the command that started it shows the message.
// "Fehler beim Lesen der Datei: " + path, the message of a table that cannot
// be read.
QString TableReadErrorText(const QString &path);

class MonthChart : public QObject
{
    Q_OBJECT
public:
    explicit MonthChart(AppState &state, QObject *parent = nullptr);

    AppState &state() { return m_state; }

    ChartCanvas chart;  // the blood pressure chart (Image)
    ChartCanvas weight; // the weight chart (GewichtImage)
    ChartCanvas legend; // the legend strip (Image2)
    ChartCanvas title;  // the title overlay (Image3)

    // Whether the weight chart is shown ("FarbkurveGewichtAnzeigen"); the
    // mean weight text is written only then.
    bool weightChartVisible = true;
    // Caption of the weight chart's heading (GewichtLabel).
    QString weightHeading = QStringLiteral("Gewicht:");
    // Where the title overlay lies on the chart (its top left corner).
    QPoint titlePosition{376, 80};
    // Whether a table drawn from outside its canonical place is copied there.
    // Tools that only read a table switch it off; the current table path is
    // the canonical one all the same, so every name built from it agrees.
    bool adoptTables = true;

    // Whether the canvases are drawn on. Without drawing, a month is read,
    // collected and filed exactly as with it, but no picture is made and no
    // font is loaded: for tools that need only the month's values (the
    // browser page, the means).
    void setDrawing(bool on);

    // --- Windows that the chart loader starts (set by the program) ---
    // The command that opens a table file for editing, started after a
    // table could not be read (showTableOnOpen is set first). It lays the
    // main window out again as well.
    std::function<void()> openTableForEditing;
    // The entry dialog's save-and-draw (GrafikZeigen), which the commands
    // "Messwerte" and "Mittelwerte" use to draw the current table. While
    // no entry dialog is connected, the current table is drawn directly.
    std::function<void()> entryDialogShowChart;
    // Reads a text file's lines (nullopt when it cannot be opened); tests
    // replace it to make a pass fail.
    std::function<std::optional<QStringList>(const QString &)> readLines;

    // --- Pictures the drawings start from ---
    // Each loads its file (path from the state) or, when that cannot be
    // read, the built-in picture.
    void loadChartTemplate();
    void loadWeightTemplate();
    void loadLegendPicture();

    // --- Blood pressure curves ---
    void GrafikZeichnen(const QString &path);
    void ZeichneInGrafik(const QString &line, const QString &mode);
    void Zeichne(int x, int y);
    // Command "Messwerte": the readings of the current table.
    void Messwerte();
    // Command "Mittelwerte": the readings with the monthly mean lines over
    // them. Shows its message and draws nothing with fewer than two readings.
    void Mittelwerte();
    // The scale labels at the left of the chart.
    void SchreibeZahlenInGrafikLinks();

    // --- Weight chart ---
    void ZeichneGewichtInGrafik();
    void SchreibeZahlenInGewichtsGrafikLinks();
    void SchreibeMonatsMittelwInGewichtsGrafik(const QString &position);
    void ZeichneGewicht(int x, int y);

    // --- Overlays ---
    void ZeichneFarbErklaerung();
    void SchreibeNameUndMonatInGrafik();
    void SchreibeMonatsMittelwInGrafik();
    void SchreibHinweisNurEinDatensatzVorhanden(int count);

    // --- Working lists and results of the last drawing ---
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

signals:
    // A canvas has new content: the windows show the pictures again.
    void picturesChanged();

private:
    enum Pass { Systolic = 0, Diastolic = 1, Pulse = 2 };
    class DrawingScope;

    bool drawPass(const QString &path, Pass pass, bool first);
    void handleReadingLine(const QString &line, int lineCounter, Pass pass, bool first);
    void computeDayEnds();
    void drawMonthlyMeanLine(Pass pass);
    void drawWeight();
    void fileUnderCanonicalPath(const QString &path);
    void redrawCurrentTable();
    BgrColor passColor(Pass pass) const;
    void setChartFont(ChartCanvas &c, const QString &name, int points, BgrColor color);

    AppState &m_state;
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
