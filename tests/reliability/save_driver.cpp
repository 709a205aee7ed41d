// Saves one file through the program's own code, for the fault-injection
// sweeps of fault_sweep.py.
//
//   save_driver KIND FOLDER VERSION
//
// KIND is table, remarks, page, pdf, picture, csv_import, csv_export or
// entry; VERSION (1 or 2)
// chooses what is saved, so a sweep can tell the old file from the new one.
// FOLDER holds the program folder (prog/) and the settings (cfg/). Before
// the save the driver prepares everything the save reads and saves once
// into a folder of its own (warm/), so that fonts, plug-ins and the like are
// loaded already and the save does only its own system calls. The save is
// framed by access() calls on FOLDER/.save-begins and FOLDER/.save-ends,
// which the sweep finds in its trace. stdout names every file the save
// writes ("target: PATH"); the exit code is 0 when the save reported
// success and 1 when it reported failure.
#include "app/AppState.h"
#include "cli/CliCommands.h"
#include "common/Clock.h"
#include "entry/EntryModel.h"
#include "data/MonthTable.h"
#include "common/Settings.h"
#include "app/Startup.h"
#include "data/TableSave.h"
#include "common/TextFile.h"
#include "export/mypdf/mypdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

using namespace kordavo;

namespace {

// The driver's settings, on the store below its folder.
Settings &storedSettings()
{
    static Settings settings;
    return settings;
}

// The read-only view kordavo-cli gets, for the current folder: made afresh
// for each run, as each start of kordavo-cli makes its own (the warm-up run
// and the saves run in different program folders).
std::unique_ptr<Settings> cliView()
{
    return std::unique_ptr<Settings>(Settings::readOnlyViewWithFirstRun(CurrentProgramFolder()));
}

QString g_folder;

void mark(const char *name)
{
    (void)::access(QFile::encodeName(g_folder + u'/' + QLatin1String(name)).constData(), F_OK);
}

void target(const QString &path)
{
    std::printf("target: %s\n", QFile::encodeName(QDir::cleanPath(path)).constData());
    std::fflush(stdout);
}

// A month of readings in the one-blank form of a saved table; the version
// changes the number of days and the values.
QStringList monthLines(int version)
{
    const char *slotNames[] = {"Morgens", "Messung2", "Messung3", "Abends"};
    const int days = version == 1 ? 20 : 31;
    QStringList lines;
    for (int d = 1; d <= days; ++d) {
        for (int s = 0; s < 4; ++s)
            lines << QStringLiteral("%1 den %2.03.2024 Z=07:30 s=%3, d=%4, p=%5, Gewicht=7%6,5")
                         .arg(QLatin1String(slotNames[s]))
                         .arg(d, 2, 10, QLatin1Char('0'))
                         .arg(100 * version + 20 + s + d % 5)
                         .arg(80 + d % 7)
                         .arg(60 + d % 11)
                         .arg(d % 10);
    }
    return lines;
}

QStringList displayLines(int version)
{
    QStringList display;
    for (const QString &line : monthLines(version))
        display << SplitForDisplay(line);
    return display;
}

const SlotFlags kAllSlots{true, true, true, true};

bool copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The program folder: the pictures that come with the installation and a
// stand-in for the chart library, which the page copies.
bool prepareProgramFolder(const QString &prog)
{
    const QString stage = QString::fromLocal8Bit(qgetenv("KORDAVO_STAGE_DIR"));
    for (const char *name : {"Vorlage.bmp", "GewichtVorlage.bmp", "Header.bmp"}) {
        const QString n = QLatin1String(name);
        if (!QFileInfo::exists(prog + n) && !copyFile(stage + u'/' + n, prog + n)) {
            std::fprintf(stderr, "missing %s in KORDAVO_STAGE_DIR\n", name);
            return false;
        }
    }
    if (!QFileInfo::exists(prog + QStringLiteral("scripts/Chart.min.js"))) {
        QDir().mkpath(prog + QStringLiteral("scripts"));
        writeFileAtomic(prog + QStringLiteral("scripts/Chart.min.js"), "/* chart library */\n");
    }
    return true;
}

QString tablePath(const QString &prog)
{
    return MonthTablePath(prog + QStringLiteral("Kordavo-Daten-Galerie/"), QStringLiteral("Eva"), QStringLiteral("03"),
                          QStringLiteral("2024"));
}

void writeTable(const QString &path, int version)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"), kAllSlots,
                    displayLines(version));
}

using Step = std::function<bool(const QString &root)>;

using TargetOf = std::function<QString(const QString &root)>;

// Prepares both folders, saves once into warm/ and then, between the marks,
// into prog/.
int warmThenSave(const TargetOf &targetOf, const Step &save, const Step &prepare = {})
{
    const QString warm = g_folder + QStringLiteral("/warm/");
    const QString prog = g_folder + QStringLiteral("/prog/");
    if (prepare && (!prepare(warm) || !prepare(prog)))
        return 2;
    save(warm);
    target(targetOf(prog));
    mark(".save-begins");
    const bool ok = save(prog);
    mark(".save-ends");
    std::printf(ok ? "saved\n" : "failed\n");
    return ok ? 0 : 1;
}

// What the program knows of a table after it read it: the save reads it
// once more and compares.
TableOnDisk knownAfterReading(const QString &table)
{
    TableOnDisk known;
    if (const auto lines = readTextLines(table))
        NoteTableRead(known, table, *lines);
    return known;
}

// The month's save as the entry dialog's save-and-draw (and the import)
// make it: the file read once more, compared with what the program read,
// and written.
int saveTable(int version)
{
    std::map<QString, TableOnDisk> knownOf;
    const Step prepare = [&knownOf](const QString &root) {
        knownOf[root] = knownAfterReading(tablePath(root));
        return QDir().mkpath(QFileInfo(tablePath(root)).absolutePath());
    };
    return warmThenSave(
        tablePath,
        [version, &knownOf](const QString &root) {
            QStringList entries = displayLines(version);
            return SaveMonthTable(tablePath(root), QStringLiteral("Eva"), QStringLiteral("März"),
                                  QStringLiteral("2024"), kAllSlots, entries, knownOf[root],
                                  QStringLiteral("Fehler beim Erzeugen der Datei"))
                .ok();
        },
        prepare);
}

// As the main window leaves a month whose remarks were edited.
int saveRemarks(int version)
{
    const TargetOf remarksPath = [](const QString &root) { return RemarksPathFor(tablePath(root)); };
    // The remarks as the month's loading read them.
    std::map<QString, QString> readOf;
    const Step prepare = [&readOf, remarksPath](const QString &root) {
        readOf[root] = RemarksText(readTextLines(remarksPath(root)).value_or(QStringList()));
        return QDir().mkpath(root + QStringLiteral("Kordavo-Daten-Galerie/2024"));
    };
    return warmThenSave(
        remarksPath,
        [version, &readOf, remarksPath](const QString &root) {
            AppState state;
            state.changeSettings(
                [&](ProgramSettings &s) { s.dataFolder = root + QStringLiteral("Kordavo-Daten-Galerie/"); });
            state.setYearFolderName(QStringLiteral("2024"));
            state.setUserName(QStringLiteral("Eva"));
            state.setShownMonth(QStringLiteral("03"));
            state.setShownYear(QStringLiteral("2024"));
            state.replaceRemarksReadFrom(remarksPath(root), readOf[root]);
            state.editRemarks(version == 1 ? QStringLiteral("Erste Bemerkung.\nZweite Zeile: Arzt am 12.")
                                           : QStringLiteral("Neue Bemerkung zum März,\nnach dem Arztbesuch\n"
                                                            "Tabletten morgens."));
            return state.savePendingRemarks().ok();
        },
        prepare);
}

// kordavo-cli in the program folder: the page of "Grafik im Browser
// anzeigen" or the chart picture, drawn from the month's table.
int saveThroughCli(const QString &command, int version)
{
    const Step prepare = [version](const QString &root) {
        writeTable(tablePath(root), version);
        return prepareProgramFolder(root);
    };
    const TargetOf output = [command](const QString &root) {
        return command == QLatin1String("html")
                   ? root + QStringLiteral("Kordavo-Daten im Browser/2024/Eva_03_2024.html")
                   : root + QStringLiteral("Monat.png");
    };
    const Step save = [command, output](const QString &root) {
        const QString table = tablePath(root);
        const QString old = QDir::currentPath();
        QDir::setCurrent(root);
        const int rc = command == QLatin1String("html") ? cli::run({command, table}, *cliView())
                                                        : cli::run({command, table, output(root)}, *cliView());
        QDir::setCurrent(old);
        return rc == 0;
    };
    return warmThenSave(output, save, prepare);
}

// kordavo-cli csv-import: readings of a file taken into the month's table
// (made by the first run, then changed by each import); csv-export: the
// month's readings into a CSV file.
int saveCsvThroughCli(const QString &command, int version)
{
    const Step prepare = [command, version](const QString &root) {
        if (command == QLatin1String("csv-export")) {
            writeTable(tablePath(root), version);
            return true;
        }
        if (!QFileInfo::exists(tablePath(root)))
            writeTable(tablePath(root), 1);
        QStringList csv{QStringLiteral("Datum;Uhrzeit;Systolisch;Diastolisch;Puls;Gewicht")};
        for (const char *time : {"07:10", "12:40", "19:55"})
            csv << QStringLiteral("%1.03.2024;%2;13%3;8%3;6%3;7%3,5")
                       .arg(20 + version)
                       .arg(QLatin1String(time))
                       .arg(version);
        return writeFileAtomic(root + QStringLiteral("import.csv"), csv.join(QStringLiteral("\r\n")).toUtf8());
    };
    const TargetOf output = [command](const QString &root) {
        return command == QLatin1String("csv-export") ? root + QStringLiteral("Messwerte.csv") : tablePath(root);
    };
    const Step save = [command, output](const QString &root) {
        const QString old = QDir::currentPath();
        QDir::setCurrent(root);
        const QString file =
            command == QLatin1String("csv-export") ? output(root) : root + QStringLiteral("import.csv");
        const int rc = cli::run({command, file, QStringLiteral("--benutzer"), QStringLiteral("Eva")}, *cliView());
        QDir::setCurrent(old);
        return rc == 0;
    };
    return warmThenSave(output, save, prepare);
}

int savePdf(int version)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setPen(version == 1 ? Qt::blue : Qt::red);
        for (int i = 0; i < 300; i += 7)
            p.drawLine(0, i, 399, 299 - i);
    }
    const TargetOf pdfPath = [](const QString &root) { return root + QStringLiteral("Eva_03_2024.pdf"); };
    return warmThenSave(pdfPath, [&](const QString &root) {
        TmachPDF pdf;
        pdf.FileName = pdfPath(root);
        pdf.TITLE = QStringLiteral("Kordavomesswerte März 2024");
        pdf.BeginDoc();
        pdf.TextOut(40, 60, QStringLiteral("Messwerte März 2024, Fassung %1").arg(version));
        pdf.DrawBitmap(40, 100, picture);
        pdf.NewPage();
        pdf.MemoOut(40, 60, monthLines(version).mid(0, 40));
        const Outcome done = pdf.EndDoc();
        if (!done)
            std::fprintf(stderr, "%s\n", qPrintable(done.texts().join(u'\n')));
        return done.ok();
    });
}

// "In Liste aufnehmen" as the entry dialog runs it: the new reading is
// taken into the list, the table written with it, read back, and written
// again by the save-and-draw step.
int saveAsEntryDialog(int version)
{
    // The month as the dialog has it after opening the table for editing.
    std::map<QString, QStringList> listOf;
    std::map<QString, TableOnDisk> knownOf;
    const Step prepare = [&listOf, &knownOf](const QString &root) {
        const QString table = tablePath(root);
        if (!QFileInfo::exists(table))
            writeTable(table, 1);
        const auto lines = ReadReadingLines(table);
        if (!lines)
            return false;
        for (const QString &line : *lines)
            listOf[root] << SplitForDisplay(line);
        knownOf[root] = knownAfterReading(table);
        return true;
    };
    return warmThenSave(
        tablePath,
        [version, &listOf, &knownOf](const QString &root) {
            const QString table = tablePath(root);
            AppState state;
            state.changeSettings([&](ProgramSettings &s) {
                s.programFolder = root;
                s.dataFolder = root + QStringLiteral("Kordavo-Daten-Galerie/");
            });
            state.setUserName(QStringLiteral("Eva"));
            state.setSlotFlags(kAllSlots);
            state.setEntryYearField(QStringLiteral("2024"));
            state.setCurrentTablePath(table);
            state.setEntryList(listOf[root]);
            state.setTableOnDisk(knownOf[root]);
            EntryModel model(state, storedSettings());
            model.setDay(QStringLiteral("%1").arg(20 + version, 2, 10, QLatin1Char('0')));
            model.setMonth(QStringLiteral("03"));
            model.setTime(QStringLiteral("07:30"));
            model.setSystolic(QStringLiteral("135"));
            model.setDiastolic(QStringLiteral("85"));
            model.setPulse(QStringLiteral("66"));
            model.setCurrentSlot(ReadingSlot::Morgens);
            return model.BitBtn1Click().ok();
        },
        prepare);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The same moment for every run, so a saved document is the same bytes.
    Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(21, 0)));
    if (argc != 4) {
        std::fprintf(stderr, "usage: save_driver KIND FOLDER VERSION\n");
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    g_folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const int version = QByteArray(argv[3]).toInt();
    Settings::setConfigFolder(g_folder + QStringLiteral("/cfg"));
    QDir().mkpath(g_folder + QStringLiteral("/prog"));
    QDir().mkpath(g_folder + QStringLiteral("/warm"));
    // The entry dialog stores the slot's time in the settings: a store as a
    // first start leaves it.
    if (kind == QLatin1String("entry") && !storedSettings().keyExists())
        StartupDecision(storedSettings(), g_folder + QStringLiteral("/prog/"));
    if (kind == QLatin1String("table"))
        return saveTable(version);
    if (kind == QLatin1String("remarks"))
        return saveRemarks(version);
    if (kind == QLatin1String("page"))
        return saveThroughCli(QStringLiteral("html"), version);
    if (kind == QLatin1String("picture"))
        return saveThroughCli(QStringLiteral("grafik"), version);
    if (kind == QLatin1String("pdf"))
        return savePdf(version);
    if (kind == QLatin1String("csv_import"))
        return saveCsvThroughCli(QStringLiteral("csv-import"), version);
    if (kind == QLatin1String("csv_export"))
        return saveCsvThroughCli(QStringLiteral("csv-export"), version);
    if (kind == QLatin1String("entry"))
        return saveAsEntryDialog(version);
    std::fprintf(stderr, "unknown kind %s\n", argv[1]);
    return 2;
}
