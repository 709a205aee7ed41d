#include "cli/CliCommands.h"

#include "app/AppState.h"
#include "browser/BrowserCommand.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserSeries.h"
#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "common/Convert.h"
#include "common/Dialogs.h"
#include "export/ExportDocument.h"
#include "export/Jpeg.h"
#include "export/MonthPictures.h"
#include "export/PatientData.h"
#include "export/PictureExport.h"
#include "common/Settings.h"
#include "table/GridPicture.h"
#include "chart/MonthChart.h"
#include "common/Numbers.h"
#include "common/Outcome.h"
#include "app/Startup.h"
#include "table/TableGrid.h"
#include "common/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QDir>
#include <QMap>
#include <QSet>
#include <cstdio>
#include <functional>

namespace kordavo::cli {
namespace {

void writeTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Messages go to stderr, one a line: what a command reports (ShowOutcome).
// Nothing is confirmed on the user's behalf.
class StderrMessages final : public Dialogs
{
public:
    StderrMessages() { setDialogs(this); }
    ~StderrMessages() override { setDialogs(nullptr); }
    StderrMessages(const StderrMessages &) = delete;
    StderrMessages &operator=(const StderrMessages &) = delete;

    MsgResult message(MsgType, const QString &text, MsgButtons buttons) override
    {
        writeTo(stderr, text + u'\n');
        switch (buttons) {
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::OkCancel: return MsgResult::Cancel;
        case MsgButtons::Ok: break;
        }
        return MsgResult::Ok;
    }
    QString fileDialog(const FileDialogRequest &) override { return {}; }
    std::optional<BgrColor> chooseColor(BgrColor) override { return std::nullopt; }
};

// A command that was told of a failure writes nothing more: it prints what
// it was told and ends with kError.
bool reported(const Outcome &outcome)
{
    return ShowOutcome(outcome);
}

// ------------------------------------------------------------- command line

struct CommandSyntax {
    QString name;
    QStringList operands;     // their names, for the messages
    QStringList valueOptions; // options followed by a file name
    QStringList flags;
    // Options followed by one of a few words.
    QMap<QString, QStringList> choiceOptions = {};
    // Options followed by a text, with what the text must be.
    QMap<QString, QString> textOptions = {};
};

// "a, b oder c"
QString choiceList(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" oder ") + words.last();
}

const QList<CommandSyntax> &commandSpecs()
{
    static const QList<CommandSyntax> syntaxes = {
        {QStringLiteral("grafik"),
         {QStringLiteral("TABELLE.tab"), QStringLiteral("BILD.png")},
         {QStringLiteral("--gewicht")},
         {QStringLiteral("--mittelwerte")}},
        {QStringLiteral("tabelle"), {QStringLiteral("TABELLE.tab")}, {QStringLiteral("--bild")}, {}},
        {QStringLiteral("html"), {QStringLiteral("TABELLE.tab")}, {}, {}},
        {QStringLiteral("mittelwerte"), {QStringLiteral("TABELLE.tab")}, {}, {}},
        {QStringLiteral("bild"),
         {QStringLiteral("TABELLE.tab"), QStringLiteral("BILD.jpg")},
         {},
         {QStringLiteral("--mit-tabelle")}},
        {QStringLiteral("pdf"),
         {QStringLiteral("TABELLE.tab"), QStringLiteral("DOKUMENT.pdf")},
         {QStringLiteral("--patientendaten")},
         {},
         {{QStringLiteral("--art"), {QStringLiteral("grafik"), QStringLiteral("tabelle"), QStringLiteral("beides")}},
          {QStringLiteral("--ort"),
           {QStringLiteral("unter-grafik"), QStringLiteral("vor-tabelle"), QStringLiteral("nach-tabelle")}}}},
        {QStringLiteral("csv-export"),
         {QStringLiteral("DATEI.csv")},
         {},
         {},
         {{QStringLiteral("--format"), {QStringLiteral("de"), QStringLiteral("iso")}}},
         {{QStringLiteral("--von"), QStringLiteral("einen Monat (MM.JJJJ)")},
          {QStringLiteral("--bis"), QStringLiteral("einen Monat (MM.JJJJ)")},
          {QStringLiteral("--benutzer"), QStringLiteral("einen Namen")}}},
        {QStringLiteral("csv-import"),
         {QStringLiteral("DATEI.csv")},
         {},
         {QStringLiteral("--probelauf")},
         {},
         {{QStringLiteral("--benutzer"), QStringLiteral("einen Namen")}}},
    };
    return syntaxes;
}

struct CommandLine {
    QString command;
    QStringList operands;
    QMap<QString, QString> values;
    QSet<QString> flags;
};

struct UsageError {
    QString text;
};
struct HelpRequested {
};

bool isOption(const QString &arg)
{
    return arg.size() > 1 && arg.startsWith(u'-');
}

CommandLine parse(const QStringList &args)
{
    if (args.isEmpty())
        throw UsageError{QStringLiteral("Kein Befehl angegeben.")};
    if (args.first() == QStringLiteral("--help"))
        throw HelpRequested{};
    const CommandSyntax *syntax = nullptr;
    for (const CommandSyntax &s : commandSpecs()) {
        if (s.name == args.first())
            syntax = &s;
    }
    if (!syntax)
        throw UsageError{QStringLiteral("Unbekannter Befehl: ") + args.first()};

    CommandLine line;
    line.command = syntax->name;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!optionsEnded && arg == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(arg)) {
            if (arg == QStringLiteral("--help"))
                throw HelpRequested{};
            if (line.values.contains(arg) || line.flags.contains(arg))
                throw UsageError{QStringLiteral("Die Option ") + arg + QStringLiteral(" ist doppelt angegeben.")};
            if (syntax->flags.contains(arg)) {
                line.flags.insert(arg);
            } else if (syntax->choiceOptions.contains(arg)) {
                const QStringList &words = syntax->choiceOptions.value(arg);
                if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                    throw UsageError{QStringLiteral("Die Option ") + arg + QStringLiteral(" braucht eine Angabe: ")
                                     + choiceList(words) + u'.'};
                const QString word = args.at(++i);
                if (!words.contains(word))
                    throw UsageError{QStringLiteral("Unbekannte Angabe für ") + arg + QStringLiteral(": ") + word
                                     + QStringLiteral(" (erlaubt: ") + choiceList(words) + QStringLiteral(")")};
                line.values.insert(arg, word);
            } else if (syntax->textOptions.contains(arg)) {
                if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                    throw UsageError{QStringLiteral("Die Option ") + arg + QStringLiteral(" braucht ")
                                     + syntax->textOptions.value(arg) + u'.'};
                line.values.insert(arg, args.at(++i));
            } else if (syntax->valueOptions.contains(arg)) {
                if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                    throw UsageError{QStringLiteral("Die Option ") + arg
                                     + QStringLiteral(" braucht einen Dateinamen.")};
                line.values.insert(arg, args.at(++i));
            } else {
                throw UsageError{QStringLiteral("Unbekannte Option für \"") + syntax->name + QStringLiteral("\": ")
                                 + arg};
            }
        } else {
            if (line.operands.size() == syntax->operands.size())
                throw UsageError{QStringLiteral("Zu viele Angaben für \"") + syntax->name + QStringLiteral("\": ")
                                 + arg};
            if (arg.isEmpty())
                throw UsageError{QStringLiteral("Leerer Dateiname für ") + syntax->operands.at(line.operands.size())};
            line.operands << arg;
        }
    }
    if (line.operands.size() < syntax->operands.size())
        throw UsageError{QStringLiteral("Es fehlt ") + syntax->operands.at(line.operands.size())
                         + QStringLiteral(" für \"") + syntax->name + QStringLiteral("\".")};
    return line;
}

bool samePath(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The table is only ever read, and no output may land on another output.
void checkOutputs(const QString &table, const QStringList &outputs)
{
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (samePath(outputs.at(i), table))
            throw UsageError{QStringLiteral("Die Tabellendatei wird nie überschrieben: ") + outputs.at(i)};
        for (qsizetype j = 0; j < i; ++j) {
            if (samePath(outputs.at(i), outputs.at(j)))
                throw UsageError{QStringLiteral("Zwei Bilder in dieselbe Datei: ") + outputs.at(i)};
        }
    }
}

// ------------------------------------------------------------------ month

// The month of one table file, read and drawn as the main window does after
// its start-up: settings, folders, colours and pictures first, then the
// chart loader. The settings are only read and the table stays where it is.
class Month
{
public:
    // Without pictures the month is read and collected as for a drawing,
    // but nothing is drawn: the browser page and the means need only the
    // collected values, and a tool that draws nothing loads no font.
    enum class Pictures { Drawn, None };
    Month(const Settings &settings, Pictures pictures) : m_settings(settings)
    {
        m_chart.setDrawing(pictures == Pictures::Drawn);
        // Layered drawings draw "the current table" again: that is the file
        // named here, wherever it lies.
        QObject::connect(&m_chart, &MonthChart::redrawRequested,
                         [this] { m_reported.add(m_chart.GrafikZeichnen(m_tablePath)); });
    }

    Outcome open(const QString &tablePath)
    {
        ProgramSettings settings = m_state.settings();
        settings.programFolder = CurrentProgramFolder();
        m_state.setSettings(settings);
        ReadFoldersAndColours(m_settings, m_state);
        m_shown = ReadDisplaySettings(m_settings, m_state);
        m_chart.weightChartVisible = m_shown.weightChart;
        m_chart.loader().setFiling(MonthLoader::Filing::LeaveInPlace);
        m_chart.loadLegendPicture();
        m_chart.loadChartTemplate();
        m_chart.loadWeightTemplate();
        // The loader passes over a path that does not exist without a word
        // (a table shown last that is gone); here it was asked for by name.
        if (!QFileInfo::exists(tablePath))
            return Outcome::failure(TableReadErrorText(tablePath));
        m_tablePath = tablePath;
        return drawing([&] { return m_chart.GrafikZeichnen(tablePath); });
    }

    // What a drawing reports, with what it reported through the chart's
    // signals on the way.
    Outcome drawing(const std::function<Outcome()> &draw)
    {
        m_reported = Outcome();
        const Outcome own = draw();
        Outcome all = m_reported;
        return all.add(own);
    }

    AppState &state() { return m_state; }
    const Settings &settings() const { return m_settings; }
    MonthChart &chart() { return m_chart; }

    // The parts of the chart picture, with the display switches of the
    // settings, as the main window has them.
    ChartPictureParts pictureParts() const
    {
        MonthPictureLayout layout;
        layout.weightShown = m_shown.weightChart;
        layout.remarksShown = m_shown.remarks;
        return MonthPictureParts(m_chart, m_state, layout);
    }

    // The table picture of the exports, with the grid picture's messages.
    Result<QImage> tablePicture()
    {
        TableGrid grid;
        const Outcome built = grid.ErstelleTabelle(m_state.entryList());
        if (!built)
            return built;
        return MonthTablePicture(grid, m_state);
    }

private:
    DisplaySettings m_shown;
    const Settings &m_settings;
    AppState m_state;
    MonthChart m_chart{m_state};
    QString m_tablePath;
    Outcome m_reported;
};

QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// Writes every file or, when one cannot be written, removes the ones this
// call has written already and fails with the message.
Outcome writeOutputs(const QList<QPair<QString, QByteArray>> &files)
{
    QStringList written;
    for (const auto &[path, bytes] : files) {
        QString error;
        if (bytes.isEmpty())
            error = QStringLiteral("Das Bild konnte nicht erzeugt werden.");
        else if (writeFileAtomic(path, bytes, &error)) {
            written << path;
            continue;
        }
        for (const QString &done : written)
            QFile::remove(done);
        return Outcome::failure(QStringLiteral("Die Datei \"") + path
                                    + QStringLiteral("\" kann nicht erstellt werden. ") + error,
                                MsgType::Error);
    }
    return {};
}

// ---------------------------------------------------------------- commands

int grafik(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString chartPng = line.operands.at(1);
    const QString weightPng = line.values.value(QStringLiteral("--gewicht"));
    checkOutputs(table, weightPng.isEmpty() ? QStringList{chartPng} : QStringList{chartPng, weightPng});

    Month month(settings, Month::Pictures::Drawn);
    Outcome drawn = month.open(table);
    if (drawn && line.flags.contains(QStringLiteral("--mittelwerte")))
        drawn.add(month.drawing([&] { return month.chart().Mittelwerte(); }));
    if (!reported(drawn))
        return kError;
    QList<QPair<QString, QByteArray>> files = {{chartPng, pngBytes(month.chart().chart.picture())}};
    if (!weightPng.isEmpty())
        files.append({weightPng, pngBytes(month.chart().weight.picture())});
    return reported(writeOutputs(files)) ? kOk : kError;
}

int tabelle(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString picturePath = line.values.value(QStringLiteral("--bild"));
    if (!picturePath.isEmpty())
        checkOutputs(table, {picturePath});

    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(table)))
        return kError;
    TableGrid grid;
    if (!reported(grid.ErstelleTabelle(month.state().entryList())))
        return kError;
    grid.setSelection({0, 0, TableGrid::kColCount - 1, TableGrid::kRowCount - 1});
    const QString text = grid.copyText(grid.selection());
    if (!picturePath.isEmpty()) {
        QImage picture;
        Outcome written = GridToBitmap(grid, picture);
        if (written)
            written.add(writeOutputs({{picturePath, pngBytes(picture)}}));
        if (!reported(written))
            return kError;
    }
    writeTo(stdout, text);
    return kOk;
}

int html(const CommandLine &line, const Settings &settings)
{
    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(line.operands.at(0))))
        return kError;
    const Result<QString> page = WriteBrowserPage(settings, month.state());
    if (!reported(page))
        return kError;
    writeTo(stdout, page.value() + u'\n');
    return kOk;
}

int mittelwerte(const CommandLine &line, const Settings &settings)
{
    Month month(settings, Month::Pictures::None);
    if (!reported(month.open(line.operands.at(0))))
        return kError;
    const AppState &s = month.state();
    const DailyMeanTable days = GibDieTagesMittelwerte(s.collectors());
    const Result<PageMonth> pageMonth = PageMonthOf(s);
    if (!reported(pageMonth))
        return kError;
    const PageMonth &m = pageMonth.value();
    const PageFigures figures = PageFiguresOf(days, m);

    QStringList out;
    out << QStringLiteral("Systole: ") + m.systolicMean << QStringLiteral("Diastole: ") + m.diastolicMean
        << QStringLiteral("Puls: ") + m.pulseMean
        << QStringLiteral("Pulsdruck: ") + s.collectors().pagePulsePressureMean
        << QStringLiteral("Gewicht: ") + FormatFloat(QStringLiteral("#,##0.0"), s.meanWeight())
        << QStringLiteral("Grad: ") + figures.grade.text << QStringLiteral("Farbe: ") + figures.grade.colour
        << QStringLiteral("Warnung: ") + figures.plausibilityWarning
        << QStringLiteral("Hinweis: ")
               + (figures.missingDaysNotice.size() > kMissingDaysNoticeStartLength ? figures.missingDaysNotice
                                                                                   : QString())
        << QStringLiteral("Zusammenfassung: ") + figures.summary;
    for (int day = 1; day <= 31; ++day)
        out << QStringLiteral("Tag %1: ").arg(day, 2, 10, QLatin1Char('0')) + days.at(Measure::Systolic, day) + u' '
                   + days.at(Measure::Diastolic, day) + u' ' + days.at(Measure::Pulse, day);
    writeTo(stdout, out.join(u'\n') + u'\n');
    return kOk;
}

int bild(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString out = line.operands.at(1);
    checkOutputs(table, {out});

    Month month(settings, Month::Pictures::Drawn);
    if (!reported(month.open(table)))
        return kError;
    QByteArray jpeg = ChartPictureJpeg(month.pictureParts());
    if (line.flags.contains(QStringLiteral("--mit-tabelle"))) {
        const Result<QImage> tablePicture = month.tablePicture();
        if (!reported(tablePicture))
            return kError;
        jpeg = ChartPlusTableJpeg(jpeg, tablePicture.value());
    }
    return reported(SaveJpegFile(out, jpeg)) ? kOk : kError;
}

DocumentKind documentKind(const QString &word)
{
    if (word == QStringLiteral("tabelle"))
        return DocumentKind::TableOnly;
    if (word == QStringLiteral("beides"))
        return DocumentKind::ChartAndTable;
    return DocumentKind::ChartOnly;
}

PatientPlace patientPlace(const QString &word)
{
    if (word == QStringLiteral("unter-grafik"))
        return PatientPlace::BelowChart;
    if (word == QStringLiteral("vor-tabelle"))
        return PatientPlace::PageBeforeTable;
    if (word == QStringLiteral("nach-tabelle"))
        return PatientPlace::PageAfterTable;
    return PatientPlace::None;
}

int pdf(const CommandLine &line, const Settings &settings)
{
    const QString table = line.operands.at(0);
    const QString out = line.operands.at(1);
    const QString art = line.values.value(QStringLiteral("--art"), QStringLiteral("grafik"));
    const QString patientFile = line.values.value(QStringLiteral("--patientendaten"));
    const QString ort = line.values.value(QStringLiteral("--ort"));
    checkOutputs(table, {out});
    if (patientFile.isEmpty() != ort.isEmpty())
        throw UsageError{QStringLiteral("--patientendaten und --ort gehören zusammen.")};
    const DocumentKind kind = documentKind(art);
    const PatientPlace place = patientPlace(ort);
    if (!PlaceAllowed(kind, place))
        throw UsageError{QStringLiteral("Für --art ") + art + QStringLiteral(" gibt es --ort ") + ort
                         + QStringLiteral(" nicht.")};
    if (!patientFile.isEmpty() && samePath(patientFile, out))
        throw UsageError{QStringLiteral("Die Datei mit den Patientendaten wird nie überschrieben: ") + out};

    Month month(settings, Month::Pictures::Drawn);
    if (!reported(month.open(table)))
        return kError;
    DocumentContent content;
    content.kind = kind;
    if (kind != DocumentKind::TableOnly)
        content.chartPicture = Die4BilderZusammenfuegen(month.pictureParts());
    if (kind != DocumentKind::ChartOnly) {
        const Result<QImage> tablePicture = month.tablePicture();
        if (!reported(tablePicture))
            return kError;
        content.tablePicture = tablePicture.value();
    }
    if (!patientFile.isEmpty()) {
        const Result<QStringList> lines = ReadPatientData(patientFile);
        if (!reported(lines))
            return kError;
        content.insertPatientData = true;
        content.place = place;
        content.patientLines = lines.value();
    }
    return reported(WriteExportDocument(content, out)) ? kOk : kError;
}

// ------------------------------------------------------------ CSV files

// Settings and folders as the main window has them after its start-up;
// the store is only read.
void readSettings(const Settings &stored, AppState &state)
{
    ProgramSettings settings = state.settings();
    settings.programFolder = CurrentProgramFolder();
    state.setSettings(settings);
    ReadFoldersAndColours(stored, state);
}

// --benutzer, or the user of the settings.
QString csvUser(const CommandLine &line, const Settings &settings)
{
    if (line.values.contains(QStringLiteral("--benutzer"))) {
        const QString name = line.values.value(QStringLiteral("--benutzer"));
        if (!IsAcceptableUserName(name))
            throw UsageError{QStringLiteral("Der Benutzername \"") + name
                             + QStringLiteral("\" kann nicht Teil eines Tabellen-Dateinamens sein.")};
        return name;
    }
    return settings.text(setting::BenutzerName);
}

// The settings read into state and the user whose tables are meant;
// nullopt (with the message shown) when there is no user.
std::optional<QString> csvSettingsAndUser(const CommandLine &line, const Settings &settings, AppState &state)
{
    readSettings(settings, state);
    const QString user = csvUser(line, settings);
    if (!user.isEmpty())
        return user;
    reported(Outcome::failure(
        QStringLiteral("Es ist kein Benutzername festgelegt. Geben Sie --benutzer NAME an oder legen Sie den Namen in "
                       "Kordavo fest.")));
    return std::nullopt;
}

// "MM.JJJJ" as (year, month).
std::pair<int, int> monthOption(const CommandLine &line, const QString &option, std::pair<int, int> none)
{
    if (!line.values.contains(option))
        return none;
    const QString text = line.values.value(option);
    const qsizetype dot = text.indexOf(u'.');
    bool monthOk = false;
    bool yearOk = false;
    const int month = text.left(dot).toInt(&monthOk);
    const int year = text.mid(dot + 1).toInt(&yearOk);
    if (dot < 1 || dot > 2 || text.size() - dot - 1 != 4 || !monthOk || !yearOk || month < 1 || month > 12
        || year < 1900 || year > 9999 || text.contains(u'+') || text.contains(u'-') || text.contains(u' '))
        throw UsageError{QStringLiteral("Die Option ") + option
                         + QStringLiteral(" braucht einen Monat in der Form MM.JJJJ, zum Beispiel 03.2024: ") + text};
    return {year, month};
}

int csvExport(const CommandLine &line, const Settings &settings)
{
    const QString out = line.operands.at(0);
    const auto [fromYear, fromMonth] = monthOption(line, QStringLiteral("--von"), {1900, 1});
    const auto [toYear, toMonth] = monthOption(line, QStringLiteral("--bis"), {9999, 12});
    if (fromYear * 12 + fromMonth > toYear * 12 + toMonth)
        throw UsageError{QStringLiteral("Der Monat von --von liegt nach dem von --bis.")};
    const CsvFormat format =
        line.values.value(QStringLiteral("--format")) == QStringLiteral("iso") ? CsvFormat::Iso : CsvFormat::German;
    AppState state;
    const std::optional<QString> user = csvSettingsAndUser(line, settings, state);
    if (!user)
        return kError;
    CsvExportSource source;
    source.dataFolder = state.settings().dataFolder;
    source.userName = *user;
    source.span = {fromYear, fromMonth, toYear, toMonth};
    const Result<CsvExport> done = ExportReadingsCsv(out, source, format);
    if (!reported(done))
        return kError;
    writeTo(stdout, QStringLiteral("%1 Messwerte aus %2 Monatstabellen in %3 geschrieben.\n")
                        .arg(done.value().rows)
                        .arg(done.value().tables)
                        .arg(out));
    return kOk;
}

// The slot boxes a new month gets: those of the table shown last, as the
// entry dialog keeps them from the month shown before.
SlotFlags newMonthFlags(const Settings &settings, const AppState &state)
{
    SlotFlags flags = {true, true, true, true};
    const QString shownLast = TableShownLast(settings, state.settings().dataBase);
    if (!shownLast.isEmpty() && QFileInfo(shownLast).isFile())
        ApplySlotKeys(ReadMonthTableHeader(shownLast), flags);
    return flags;
}

QString rowReport(const CsvReading &row, const ImportRowResult &result, const QString &dataFolder, bool planned)
{
    QString text = QStringLiteral("Zeile %1: ").arg(row.line);
    switch (result.verdict) {
    case ImportVerdict::Taken:
        text += row.dateText() + u' ' + row.timeText() + QStringLiteral(" -> ")
                + QDir(dataFolder).relativeFilePath(result.tablePath) + QStringLiteral(", ")
                + CsvSlotCaption(*result.slot)
                + (planned ? QStringLiteral(": wird übernommen") : QStringLiteral(": übernommen"));
        break;
    case ImportVerdict::AlreadyThere: text += QStringLiteral("schon vorhanden: ") + result.reason; break;
    case ImportVerdict::Refused: text += QStringLiteral("nicht übernommen: ") + result.reason; break;
    }
    return text;
}

int csvImport(const CommandLine &line, const Settings &settings)
{
    const QString path = line.operands.at(0);
    const bool dryRun = line.flags.contains(QStringLiteral("--probelauf"));
    AppState state;
    const std::optional<QString> user = csvSettingsAndUser(line, settings, state);
    if (!user)
        return kError;
    const Result<CsvReadingsFile> read = ReadReadingsCsvFile(path);
    if (!reported(read))
        return kError;
    const CsvReadingsFile &file = read.value();
    ImportTarget target;
    target.dataFolder = state.settings().dataFolder;
    target.userName = *user;
    target.newMonthFlags = newMonthFlags(settings, state);
    target.slotTimes = SlotPresetTimes(settings, state.settings().programFolder);
    const Result<ImportPlan> done =
        dryRun ? Result<ImportPlan>(PlanCsvImport(file, target)) : ApplyCsvImport(file, target);
    const ImportPlan &plan = done.value();

    QStringList out;
    out << QStringLiteral("Datei: %1 (%2, Trennzeichen %3, Kopfzeile in Zeile %4)")
               .arg(path, CsvEncodingName(file.encoding), CsvDelimiterName(file.delimiter))
               .arg(file.headerLine);
    if (!file.ignoredColumns.isEmpty())
        out << QStringLiteral("Nicht verwendete Spalten: ") + file.ignoredColumns.join(QStringLiteral(", "));
    // Every row in a trial run; otherwise the rows that were not taken.
    for (qsizetype i = 0; i < plan.rows.size(); ++i) {
        if (dryRun || plan.rows.at(i).verdict == ImportVerdict::Refused)
            out << rowReport(file.rows.at(i), plan.rows.at(i), target.dataFolder, dryRun);
    }
    for (const ImportMonth &month : plan.months) {
        if (dryRun || month.written)
            out << QDir(target.dataFolder).relativeFilePath(month.path) + QStringLiteral(": ")
                       + QString::number(month.taken)
                       + (month.taken == 1 ? QStringLiteral(" Messwert") : QStringLiteral(" Messwerte"))
                       + (month.existed ? QString() : QStringLiteral(", neue Monatstabelle"));
    }
    out << ImportSummary(plan, !dryRun);
    if (dryRun)
        out << QStringLiteral("Probelauf: Es wurde nichts geschrieben.");
    writeTo(stdout, out.join(u'\n') + u'\n');
    return reported(done) ? kOk : kError;
}

} // namespace

QString helpText()
{
    return QStringLiteral("kordavo-cli - Kordavo ohne Fenster: Grafik, Tabelle, Browserseite,\n"
                          "Mittelwerte, JPEG-Bild und PDF-Dokument eines Monats, mit den\n"
                          "Einstellungen von Kordavo; Messwerte als CSV-Datei hinaus und herein.\n"
                          "Das aktuelle Verzeichnis ist der Programmordner. Die Einstellungen\n"
                          "bleiben unverändert, die Tabellen auch (außer bei csv-import).\n"
                          "\n"
                          "Befehle:\n"
                          "  kordavo-cli grafik TABELLE.tab BILD.png [--gewicht GEWICHT.png] [--mittelwerte]\n"
                          "      Blutdruckgrafik des Monats als PNG-Bild (570 x 464), wie das Hauptfenster\n"
                          "      sie zeichnet; mit --mittelwerte die Darstellung \"Mittelwerte\", mit\n"
                          "      --gewicht zusätzlich die Gewichtsgrafik.\n"
                          "  kordavo-cli tabelle TABELLE.tab [--bild BILD.png]\n"
                          "      Text der ganzen Tabelle wie \"Markierter Text kopieren\" (UTF-8 auf der\n"
                          "      Standardausgabe); mit --bild zusätzlich die Tabelle als PNG-Bild.\n"
                          "  kordavo-cli html TABELLE.tab\n"
                          "      Schreibt die Seite \"Grafik im Browser anzeigen\" mit Chart.min.js und\n"
                          "      gibt ihren Pfad aus. Es wird kein Browser gestartet.\n"
                          "  kordavo-cli mittelwerte TABELLE.tab\n"
                          "      Mittelwerte, Einstufung, Hinweise und Tagesmittelwerte des Monats.\n"
                          "  kordavo-cli bild TABELLE.tab BILD.jpg [--mit-tabelle]\n"
                          "      Das Bild von \"Grafik speichern als  Bilddatei (.jpg)\": Grafik mit Titel,\n"
                          "      Gewichtsgrafik, Bemerkungen und Farberklärung; mit --mit-tabelle das Bild\n"
                          "      von \"Grafik plus Tabelle speichern als Bilddatei (.jpg)\". Gewichtsgrafik\n"
                          "      und Bemerkungen nach den Einstellungen, wie im Hauptfenster.\n"
                          "  kordavo-cli pdf TABELLE.tab DOKUMENT.pdf [--art grafik|tabelle|beides]\n"
                          "          [--patientendaten DATEI.txt --ort unter-grafik|vor-tabelle|nach-tabelle]\n"
                          "      Das PDF-Dokument mit der Grafik (grafik, so ohne --art), der Tabelle\n"
                          "      oder beiden; mit den Zeilen einer Patientendaten-Datei unter der Grafik\n"
                          "      (grafik, beides) oder auf einer eigenen Seite vor oder nach der Tabelle\n"
                          "      (tabelle, beides).\n"
                          "  kordavo-cli csv-export DATEI.csv [--von MM.JJJJ] [--bis MM.JJJJ] [--benutzer NAME]\n"
                          "          [--format de|iso]\n"
                          "      Die Messwerte der Monatstabellen des Benutzers (ohne --benutzer der aus den\n"
                          "      Einstellungen) als CSV-Datei, die ältesten zuerst, mit den Spalten Datum,\n"
                          "      Uhrzeit, Messung, Systolisch, Diastolisch, Puls und Gewicht. de (so ohne\n"
                          "      --format): UTF-8 mit BOM, Semikolon, TT.MM.JJJJ, Dezimalkomma, für Excel\n"
                          "      und LibreOffice; iso: UTF-8, Komma, JJJJ-MM-TT, Dezimalpunkt.\n"
                          "  kordavo-cli csv-import DATEI.csv [--benutzer NAME] [--probelauf]\n"
                          "      Übernimmt die Messwerte einer CSV-Datei (Kordavos eigene oder die einer\n"
                          "      Blutdruckmessgeräte-App) in die Monatstabellen; legt fehlende Monate an.\n"
                          "      Gibt aus, welche Zeilen nicht übernommen werden und warum. Schon\n"
                          "      vorhandene Messwerte bleiben, wie sie sind. Mit --probelauf wird nichts\n"
                          "      geschrieben, sondern jede Zeile mit ihrem Ziel gezeigt.\n"
                          "  kordavo-cli --help\n"
                          "      Diese Übersicht.\n"
                          "\n"
                          "Rückgabewert: 0 erfolgreich, 1 Fehler (Meldung auf stderr), 2 falscher Aufruf.\n");
}

int run(const QStringList &args, const Settings &settings)
{
    StderrMessages messages;
    try {
        const CommandLine line = parse(args);
        static const QMap<QString, std::function<int(const CommandLine &, const Settings &)>> commands = {
            {QStringLiteral("grafik"), grafik},
            {QStringLiteral("tabelle"), tabelle},
            {QStringLiteral("html"), html},
            {QStringLiteral("mittelwerte"), mittelwerte},
            {QStringLiteral("bild"), bild},
            {QStringLiteral("pdf"), pdf},
            {QStringLiteral("csv-export"), csvExport},
            {QStringLiteral("csv-import"), csvImport}};
        // A value that is no number, met where a command reads one itself,
        // ends it with its message, as at a model's edge.
        int code = kError;
        reported(Converted([&] { code = commands.value(line.command)(line, settings); }));
        return code;
    } catch (const HelpRequested &) {
        writeTo(stdout, helpText());
        return kOk;
    } catch (const UsageError &e) {
        writeTo(stderr, e.text + QStringLiteral("\nDie Befehle zeigt: kordavo-cli --help\n"));
        return kUsage;
    }
}

} // namespace kordavo::cli
