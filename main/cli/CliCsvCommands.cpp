// Readings out of and into the month tables as CSV files.
#include "cli/CliCommands.h"
#include "cli/CliMonth.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "common/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kordavo::cli {
namespace {

// --benutzer, or the user of the settings.
QString csvUser(const CommandLine &line, const Settings &settings)
{
    // --benutzer takes precedence over the user in the settings. The name ends up in table file
    // names, so a name that cannot be part of one is refused as a usage error, which run turns
    // into kUsage, rather than as a reported failure.
    if (line.has(QStringLiteral("--benutzer"))) {
        const QString name = line.value(QStringLiteral("--benutzer"));
        if (!IsAcceptableUserName(name))
            throw UsageError{QStringLiteral("Der Benutzername \"") + name
                             + QStringLiteral("\" kann nicht Teil eines Tabellen-Dateinamens sein.")};
        return name;
    }
    return settings.text(setting::BenutzerName);
}

// The state after the start-up and the user whose tables are meant;
// nullopt (with the message shown) when there is no user.
std::optional<QString> csvSettingsAndUser(const CommandLine &line, const Settings &settings, AppState &state)
{
    // StartUp must come first: the callers then read the data folder from state.settings(). A
    // missing user, with neither the option nor a setting, is reported on stderr, and the nullopt
    // makes the command return kError.
    StartUp(settings, state);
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
    if (!line.has(option))
        return none;
    const QString text = line.value(option);
    // A worked example: "03.2024" gives dot 2, month 3 and year 2024, and "3.2024" with dot 1 is
    // accepted as well. Text without a dot gives dot -1 and is refused by the check below.
    const qsizetype dot = text.indexOf(u'.');
    bool monthOk = false;
    bool yearOk = false;
    const int month = text.left(dot).toInt(&monthOk);
    const int year = text.mid(dot + 1).toInt(&yearOk);
    // The year must have exactly four characters after the dot. Texts with a sign or a space are
    // refused even where toInt would accept them, so only plain digits pass.
    if (dot < 1 || dot > 2 || text.size() - dot - 1 != 4 || !monthOk || !yearOk || month < 1 || month > 12
        || year < 1900 || year > 9999 || text.contains(u'+') || text.contains(u'-') || text.contains(u' '))
        throw UsageError{QStringLiteral("Die Option ") + option
                         + QStringLiteral(" braucht einen Monat in der Form MM.JJJJ, zum Beispiel 03.2024: ") + text};
    return {year, month};
}

// The slot boxes a new month gets: those of the table shown last, as the
// entry dialog keeps them from the month shown before.
SlotFlags newMonthFlags(const Settings &settings, const AppState &state)
{
    // All four slots start switched on. Only when the table shown last exists as a file do its
    // header keys change them, so an empty or missing path leaves all four on.
    SlotFlags flags = {true, true, true, true};
    const QString shownLast = TableShownLast(settings, state.settings().dataBase);
    if (!shownLast.isEmpty() && QFileInfo(shownLast).isFile())
        ApplySlotKeys(ReadMonthTableHeader(shownLast), flags);
    return flags;
}

QString rowReport(const CsvReading &row, const ImportRowResult &result, const QString &dataFolder, bool planned)
{
    // row.line is the row's line number in the CSV file. Taken rows name their date, time, target
    // table (relative to the data folder) and slot, and planned switches to future wording for
    // trial runs.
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

// What an import did or, in a trial run, would do: the file, every row in
// a trial run (otherwise the rows that were not taken), the months and the
// summary.
QStringList importReport(const QString &path, const CsvReadingsFile &file, const ImportPlan &plan,
                         const QString &dataFolder, bool dryRun)
{
    QStringList out;
    out << QStringLiteral("Datei: %1 (%2, Trennzeichen %3, Kopfzeile in Zeile %4)")
               .arg(path, CsvEncodingName(file.encoding), CsvDelimiterName(file.delimiter))
               .arg(file.headerLine);
    if (!file.ignoredColumns.isEmpty())
        out << QStringLiteral("Nicht verwendete Spalten: ") + file.ignoredColumns.join(QStringLiteral(", "));
    // plan.rows and file.rows are read with the same index, so the plan holds one result per CSV
    // row, in the same order.
    for (qsizetype i = 0; i < plan.rows.size(); ++i) {
        if (dryRun || plan.rows.at(i).verdict == ImportVerdict::Refused)
            out << rowReport(file.rows.at(i), plan.rows.at(i), dataFolder, dryRun);
    }
    for (const ImportMonth &month : plan.months) {
        // A trial run lists every month the plan touches. A real import lists only the tables it
        // actually wrote, noting those that are new.
        if (dryRun || month.written)
            out << QDir(dataFolder).relativeFilePath(month.path) + QStringLiteral(": ") + QString::number(month.taken)
                       + (month.taken == 1 ? QStringLiteral(" Messwert") : QStringLiteral(" Messwerte"))
                       + (month.existed ? QString() : QStringLiteral(", neue Monatstabelle"));
    }
    out << ImportSummary(plan, !dryRun);
    if (dryRun)
        out << QStringLiteral("Probelauf: Es wurde nichts geschrieben.");
    return out;
}

} // namespace

int exportCsv(const CommandLine &line, const Settings &settings)
{
    const QString out = line.operands.at(0);
    const auto [fromYear, fromMonth] = monthOption(line, QStringLiteral("--von"), {1900, 1});
    const auto [toYear, toMonth] = monthOption(line, QStringLiteral("--bis"), {9999, 12});
    // Months are compared as year * 12 + month. For example, --von 05.2024 is 24293 and --bis
    // 03.2024 is 24291, so that span is refused. The defaults 01.1900 to 12.9999 cover every month
    // monthOption accepts.
    if (fromYear * 12 + fromMonth > toYear * 12 + toMonth)
        throw UsageError{QStringLiteral("Der Monat von --von liegt nach dem von --bis.")};
    // The --format choice is taken as a CsvFormat, and German is used when the option is absent.
    const auto format = static_cast<CsvFormat>(line.choice(QStringLiteral("--format"), int(CsvFormat::German)));
    AppState state;
    const std::optional<QString> user = csvSettingsAndUser(line, settings, state);
    if (!user)
        return kError;
    CsvExportSource source;
    source.dataFolder = state.settings().dataFolder;
    source.userName = *user;
    source.span = {fromYear, fromMonth, toYear, toMonth};
    // The counts in done are read only after reported has confirmed success. A failure has already
    // shown its message.
    const Result<CsvExport> done = ExportReadingsCsv(out, source, format);
    if (!reported(done))
        return kError;
    writeTo(stdout, QStringLiteral("%1 Messwerte aus %2 Monatstabellen in %3 geschrieben.\n")
                        .arg(done.value().rows)
                        .arg(done.value().tables)
                        .arg(out));
    return kOk;
}

int importCsv(const CommandLine &line, const Settings &settings)
{
    const QString path = line.operands.at(0);
    const bool dryRun = line.flag(QStringLiteral("--probelauf"));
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
    // A trial run only plans the import, while otherwise ApplyCsvImport writes the tables. The
    // report is printed to stdout before the outcome is reported, and the exit code follows that
    // outcome.
    const Result<ImportPlan> done =
        dryRun ? Result<ImportPlan>(PlanCsvImport(file, target)) : ApplyCsvImport(file, target);
    writeTo(stdout, importReport(path, file, done.value(), target.dataFolder, dryRun).join(u'\n') + u'\n');
    return reported(done) ? kOk : kError;
}

} // namespace kordavo::cli
