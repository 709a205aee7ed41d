/*
 * Plans or carries out the import of CSV readings into a user's month tables. runImport groups the
 * file's rows by month. For each month with rows to place, it reads the table, loads its readings
 * into a MonthState, and lets placeMonth decide row by row: is the reading already there, which
 * slot does it take, and does its weight pass the entry dialog's checks. With write set, the new
 * lines are merged into the table and saved; PlanCsvImport runs the same steps without writing.
 * ImportSummary words the counts of the resulting plan.
 */
#include "csv/CsvImport.h"

#include "common/Convert.h"
#include "entry/FieldRules.h"
#include "common/Numbers.h"
#include "data/ReadingLine.h"
#include "data/TableSave.h"
#include "common/TextFile.h"
#include "entry/TimePresets.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

namespace kordavo {

namespace {

// --- Slot times -------------------------------------------------------------

std::optional<int> clockMinutes(const QString &text)
{
    const std::optional<CsvTime> t = ParseCsvTime(text);
    // A time whose offset field tests true gives nullopt, just like text that does not parse.
    if (!t || t->utcOffsetSeconds)
        return std::nullopt;
    return t->minutes;
}

// --- A month's readings as the placement sees them --------------------------

// A reading of a day in one slot: from the table (line 0) or taken from the
// file in this run (the file's line).
struct SlotEntry {
    // An entry that is not known still occupies its slot, but sameReading never matches it, so it
    // can never count as a duplicate.
    bool known = false; // time and values could be read
    int minutes = 0;
    int systolic = 0, diastolic = 0, pulse = 0;
    long double weight = 0;
    // Zero for a reading from the table. For a reading placed in this run it holds the file's
    // line, which the duplicate message cites.
    qsizetype fileLine = 0;
};

using Day = std::array<std::optional<SlotEntry>, 4>;

std::optional<int> wholeNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Unlike the export's digit check, toInt accepts a sign, so "-5" reads as -5. Missing or
    // non-numeric text gives nullopt.
    const int v = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

struct MonthState {
    std::map<int, Day> days;
    // The whole kilograms of the month's weights, as the weight chart's
    // mean takes them.
    long double weightSum = 0;
    int weightCount = 0;

    // Zero when there is no weight. placeMonth takes that as "no mean" and skips the difference
    // check.
    long double meanWeight() const { return weightCount ? weightSum / weightCount : 0; }
    void addWeight(long double kg)
    {
        // A zero or negative weight, which is what a line without a weight yields, adds to neither
        // the sum nor the count.
        if (kg <= 0)
            return;
        // Each weight is rounded to whole kilograms first: 70.4 and 71.6 add as 70 and 72, giving
        // a mean of 71.
        weightSum += RoundToDigits(kg, 0);
        ++weightCount;
    }

    void addTableLine(const QString &line)
    {
        const LineParts p = SplitReadingLine(line, LineReading::Values);
        long double weight = 0;
        bool weightKnown = true;
        try {
            weight = ParseReadingLine(line).weight;
        } catch (const ConversionError &) {
            weightKnown = false;
        }
        // The weight joins the mean before the slot and day check. A line with a usable weight but
        // no slot or day still shapes the month's mean.
        addWeight(weight);
        const std::optional<int> day = wholeNumber(p.day);
        if (!p.slot || !day || *day < 1 || *day > 31)
            return; // a hand-edited line that holds no slot of a day
        SlotEntry e;
        const qsizetype z = line.indexOf(QStringLiteral("Z="));
        std::optional<int> minutes;
        if (z >= 0) {
            const qsizetype blank = line.indexOf(u' ', z + 2);
            // A time that does not parse leaves minutes empty, which makes the entry not known.
            minutes = clockMinutes(line.mid(z + 2, blank < 0 ? -1 : blank - z - 2));
        }
        const std::optional<int> s = wholeNumber(p.systolic);
        const std::optional<int> d = wholeNumber(p.diastolic);
        const std::optional<int> pu = wholeNumber(p.pulse);
        e.known = minutes && s && d && pu && weightKnown;
        if (e.known) {
            e.minutes = *minutes;
            e.systolic = *s;
            e.diastolic = *d;
            e.pulse = *pu;
            e.weight = weight;
        }
        // A later line for the same day and slot replaces the earlier entry. Unknown entries are
        // stored as well, so their slot counts as taken.
        days[*day][static_cast<size_t>(slotIndex(*p.slot))] = e;
    }
};

bool sameReading(const SlotEntry &e, const CsvReading &r)
{
    // Time, the three values and the weight must all match; weights may differ by less than 1e-9.
    return e.known && e.minutes == r.minutes && e.systolic == r.systolic && e.diastolic == r.diastolic
           && e.pulse == r.pulse && std::fabs(static_cast<double>(e.weight) - r.kilograms) < 1e-9;
}

QString monthText(int month, int year)
{
    return GibMonatLang(month) + u' ' + QString::number(year);
}

QString two(int n)
{
    // Pads to two digits, so 3 becomes "03" for the table path.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The rows of one month and what became of them.
struct MonthWork {
    int year = 0;
    int month = 0;
    QString path;          // the month's table
    QString text;          // "März 2024"
    QList<qsizetype> rows; // indexes into the file's rows that can be taken
};

// Places the month's rows into the table's readings; fills their results
// and returns the new lines.
QStringList placeMonth(const CsvReadingsFile &file, const MonthWork &work, MonthState &state,
                       const ImportTarget &target, QList<ImportRowResult> &results)
{
    QList<qsizetype> order = work.rows;
    // Rows whose file names a slot go first, then rows placed by time; each group is ordered by
    // day and minutes. This lets a named slot claim its place before a row placed by time can fill
    // it. stable_sort keeps file order on ties.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const CsvReading &ra = file.rows.at(a);
        const CsvReading &rb = file.rows.at(b);
        const auto key = [](const CsvReading &r) { return std::tuple(r.slot ? 0 : 1, r.day, r.minutes); };
        return key(ra) < key(rb);
    });
    QStringList newLines;
    for (const qsizetype index : order) {
        const CsvReading &r = file.rows.at(index);
        ImportRowResult &result = results[index];
        // operator[] creates an empty day for a day the table does not have yet.
        Day &day = state.days[r.day];

        // The same reading is there already (in any slot of the day).
        bool duplicate = false;
        // Duplicates are checked before the slot is chosen. A reading already in the table, or
        // taken earlier from the file, counts as already there even if it sits in another slot.
        for (int s = 0; s < 4 && !duplicate; ++s) {
            const std::optional<SlotEntry> &e = day[static_cast<size_t>(s)];
            if (e && sameReading(*e, r)) {
                duplicate = true;
                result.verdict = ImportVerdict::AlreadyThere;
                result.slot = static_cast<ReadingSlot>(s);
                result.reason = e->fileLine > 0 ? QStringLiteral("steht schon in Zeile %1 der Datei").arg(e->fileLine)
                                                : QStringLiteral("ist schon in der Monatstabelle");
            }
        }
        if (duplicate)
            continue;

        std::optional<ReadingSlot> slot;
        if (r.slot) {
            // If the named slot already holds a different or unreadable entry, the row is not
            // taken and gets this reason. The row is not moved to another slot.
            if (day[static_cast<size_t>(slotIndex(*r.slot))]) {
                result.reason = QStringLiteral("Die Messung ") + CsvSlotCaption(*r.slot)
                                + QStringLiteral(" dieses Tages hat schon andere Werte");
                continue;
            }
            slot = r.slot;
        } else {
            // Picks the free slot whose time is nearest to the reading's minutes; the strict <
            // lets the lower slot win a tie. With slot times 420, 720, 1020 and 1260 and a reading
            // at 870, the distances are 450, 150, 150 and 390, so slot 1 is chosen.
            int best = -1;
            for (int s = 0; s < 4; ++s) {
                if (day[static_cast<size_t>(s)])
                    continue;
                const int distance = std::abs(target.slotTimes[static_cast<size_t>(s)] - r.minutes);
                if (best < 0 || distance < std::abs(target.slotTimes[static_cast<size_t>(best)] - r.minutes))
                    best = s;
            }
            // best stays -1 only when all four slots of the day are filled.
            if (best < 0) {
                result.reason = QStringLiteral("Der Tag hat schon vier Messungen");
                continue;
            }
            slot = static_cast<ReadingSlot>(best);
        }

        // The weight check of the entry dialog.
        const long double weight = r.kilograms;
        if (weight > kMaxWeight) {
            result.reason =
                QStringLiteral("Gewicht ") + r.weight + QStringLiteral(" kg: mehr als 310 kg ist nicht möglich");
            continue;
        }
        const long double mean = state.meanWeight();
        // The check is skipped for a reading without a weight and for a month without a mean. The
        // mean includes weights taken earlier in this run, because addWeight follows each take.
        if (weight > 0 && mean > 0 && std::fabs(static_cast<double>(weight - mean)) >= kWeightDifferenceLimit) {
            result.reason = QStringLiteral("Gewicht ") + r.weight + QStringLiteral(" kg weicht 15 kg oder mehr vom ")
                            + QStringLiteral("Mittelwert des Monats (") + FormatFloat(QStringLiteral("#,##0.0"), mean)
                            + QStringLiteral(" kg) ab");
            continue;
        }

        // The taken reading goes into the day with its file line. Later rows of the file then find
        // this slot taken, or are reported as duplicates of this line.
        SlotEntry entry;
        entry.known = true;
        entry.minutes = r.minutes;
        entry.systolic = r.systolic;
        entry.diastolic = r.diastolic;
        entry.pulse = r.pulse;
        entry.weight = weight;
        entry.fileLine = r.line;
        day[static_cast<size_t>(slotIndex(*slot))] = entry;
        state.addWeight(weight);
        result.verdict = ImportVerdict::Taken;
        result.slot = slot;
        // A taken row ends with no reason.
        result.reason.clear();
        result.line = ImportedReadingLine(r, *slot);
        newLines << result.line;
    }
    return newLines;
}

// Imports (or only plans) every month; write says whether to save.
Result<ImportPlan> runImport(const CsvReadingsFile &file, const ImportTarget &target, bool write)
{
    ImportPlan plan;
    Outcome outcome;
    // plan.rows holds one result per file row at the same index, so placeMonth and refuseAll
    // address results by row index.
    plan.rows.resize(file.rows.size());
    // A std::map keyed by (year, month) processes the months in calendar order.
    std::map<std::pair<int, int>, MonthWork> months;
    for (qsizetype i = 0; i < file.rows.size(); ++i) {
        const CsvReading &r = file.rows.at(i);
        ImportRowResult &result = plan.rows[i];
        result.reason = r.reason;
        // A row with year 0 has no month; it keeps only the reason its file row already carries.
        if (r.year == 0)
            continue;
        MonthWork &work = months[{r.year, r.month}];
        if (work.path.isEmpty()) {
            work.year = r.year;
            work.month = r.month;
            work.path = MonthTablePath(target.dataFolder, target.userName, two(work.month), QString::number(work.year));
            work.text = monthText(work.month, work.year);
        }
        result.monthText = work.text;
        result.tablePath = work.path;
        // Rows with a reason still get the month's caption and path, but only rows without a
        // reason are placed.
        if (r.reason.isEmpty())
            work.rows << i;
    }

    for (const auto &[key, work] : months) {
        // A month whose rows all carry a reason is never read.
        if (work.rows.isEmpty())
            continue;
        const QString year = QString::number(work.year);
        const QString &path = work.path;
        // The table as it is on disk now.
        const QFileInfo info(path);
        // A table that does not exist yet counts as readable and empty.
        const bool existed = info.exists();
        std::optional<QByteArray> fileBytes;
        bool readable = true;
        if (existed) {
            QFile f(path);
            readable = info.isFile() && f.open(QIODevice::ReadOnly);
            if (readable) {
                fileBytes = f.readAll();
                // A read error after a successful open also counts as unreadable.
                readable = f.error() == QFileDevice::NoError;
            }
        }
        const QStringList fileLines = fileBytes ? decodeTextLines(*fileBytes) : QStringList();
        // Marks the given rows Refused with the reason. Each keeps its table path and month
        // caption, and its slot and line are cleared.
        auto refuseAll = [&](const QString &reason, const QList<qsizetype> &rows) {
            for (const qsizetype i : rows) {
                plan.rows[i] = ImportRowResult{ImportVerdict::Refused, reason, std::nullopt, plan.rows[i].tablePath,
                                               plan.rows[i].monthText, {}};
            }
        };
        if (!readable) {
            refuseAll(QStringLiteral("Die Monatstabelle kann nicht gelesen werden"), work.rows);
            // When only planning, the refusal shows in the rows alone. When writing, the outcome
            // fails as well. Either way the remaining months still go on.
            if (write)
                outcome.fail(TableReadErrorText(path));
            continue;
        }
        MonthState state;
        for (const QString &line : ReadingLinesOf(fileLines))
            state.addTableLine(line);
        const QStringList newLines = placeMonth(file, work, state, target, plan.rows);
        // A month where nothing was taken gets no ImportMonth and is not written.
        if (newLines.isEmpty())
            continue;

        ImportMonth month;
        month.year = work.year;
        month.month = work.month;
        month.path = path;
        month.existed = existed;
        month.taken = static_cast<int>(newLines.size());
        if (write) {
            QList<qsizetype> taken;
            // Only this month's taken rows are refused if the write fails; rows already there and
            // other rows keep their results.
            for (const qsizetype i : work.rows) {
                if (plan.rows[i].verdict == ImportVerdict::Taken)
                    taken << i;
            }
            // The year folder is ensured before the save. If that fails, this month's taken rows
            // are refused and the import goes on with the next month.
            const Outcome folder = EnsureYearFolder(target.dataFolder + year, year);
            if (!folder) {
                outcome.add(folder);
                refuseAll(QStringLiteral("Die Monatstabelle konnte nicht geschrieben werden"), taken);
                continue;
            }
            // The month table's own save: it reads the file once more and
            // merges what another writer put there since the read above.
            const ImportedMonthTable merged =
                MergeImportedLines(fileLines, newLines, target.userName, target.newMonthFlags);
            QStringList entries = merged.lines;
            // fileBytes, or nullopt for a table that did not exist, is what the save is told was
            // on disk at the read above.
            TableOnDisk known{path, fileBytes, {}};
            const Outcome saved =
                SaveMonthTable(path, merged.userName, GibMonatLang(work.month), year, merged.flags, entries, known,
                               QStringLiteral("Fehler beim Erzeugen der Datei ") + path);
            outcome.add(saved);
            if (!saved) {
                refuseAll(QStringLiteral("Die Monatstabelle konnte nicht geschrieben werden"), taken);
                continue;
            }
            month.written = true;
        }
        // Without write the month is still listed with its count, but written is never set here. A
        // month whose save failed is not listed.
        plan.months << month;
    }
    Result<ImportPlan> result(outcome);
    result.setValue(std::move(plan));
    return result;
}

QString countText(int n, const char *one, const char *many)
{
    // n == 1 picks the singular: countText(2, "Messwert", "Messwerte") gives "2 Messwerte".
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

} // namespace

SlotTimes SlotTimesFrom(const std::optional<QStringList> &presetLines, const std::array<QString, 4> &settingTimes)
{
    // The preset lines are used only when every non-blank line is a clock time and there are
    // exactly four. Three or five times, or one unreadable line, fall back below.
    if (presetLines) {
        QList<int> times;
        bool allTimes = true;
        for (const QString &line : *presetLines) {
            const QString t = line.trimmed();
            if (t.isEmpty())
                continue;
            const std::optional<int> m = clockMinutes(t);
            allTimes = allTimes && m.has_value();
            if (m)
                times << *m;
        }
        if (allTimes && times.size() == 4)
            return {times.at(0), times.at(1), times.at(2), times.at(3)};
    }
    SlotTimes out = kDefaultSlotTimes;
    // Each default slot time is replaced by its setting's time where that parses, so one bad
    // setting affects only its own slot.
    for (size_t i = 0; i < out.size(); ++i) {
        if (const std::optional<int> m = clockMinutes(settingTimes[i]))
            out[i] = *m;
    }
    return out;
}

SlotTimes SlotPresetTimes(const Settings &stored, const QString &programFolder)
{
    std::array<QString, 4> settings;
    // The setting texts are placed by slotIndex, so their order matches the order of SlotTimes.
    for (const ReadingSlot s : kAllSlots)
        settings[static_cast<size_t>(slotIndex(s))] = stored.text(TimePresetKey(s));
    return SlotTimesFrom(LoadTimePresets(programFolder), settings);
}

int ImportPlan::count(ImportVerdict verdict) const
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&](const ImportRowResult &r) { return r.verdict == verdict; }));
}

ImportPlan PlanCsvImport(const CsvReadingsFile &file, const ImportTarget &target)
{
    // With write false, runImport never fails its outcome, so the plan is taken straight from
    // value().
    return runImport(file, target, false).value();
}

Result<ImportPlan> ApplyCsvImport(const CsvReadingsFile &file, const ImportTarget &target)
{
    return runImport(file, target, true);
}

ImportedMonthTable MergeImportedLines(const QStringList &fileLines, const QStringList &newLines,
                                      const QString &userName, SlotFlags flags)
{
    const MonthTableHeader header = ReadMonthTableHeader(fileLines);
    ApplySlotKeys(header, flags);
    // The table's reading lines come before the new lines, so for equal keys the stable sort keeps
    // table lines ahead of imported ones.
    QStringList lines = ReadingLinesOf(fileLines) + newLines;
    // Ordered as the entry dialog orders its list, but no line of the table
    // is dropped: lines with equal keys keep their order.
    QList<QPair<QString, qsizetype>> keyed;
    keyed.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        keyed.append({SortKey(lines.at(i)), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // Keys compare without regard to case.
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const auto &entry : keyed)
        sorted.append(lines.at(entry.second));
    // The table's own user name wins; the given name is used only when the header has none, as in
    // a new table.
    return {header.userName.isEmpty() ? userName : header.userName, flags, sorted};
}

QString ImportSummary(const ImportPlan &plan, bool done)
{
    const int taken = plan.count(ImportVerdict::Taken);
    const int there = plan.count(ImportVerdict::AlreadyThere);
    const int refused = plan.count(ImportVerdict::Refused);
    const qsizetype tables = plan.months.size();
    // done picks the past tense over the present. Taken 1 in one table, 2 already there, done
    // false: "1 Messwert wird übernommen (in 1 Monatstabelle), 2 sind schon vorhanden.".
    QString text = countText(taken, "Messwert", "Messwerte") + u' '
                   + (done ? (taken == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"))
                           : (taken == 1 ? QStringLiteral("wird") : QStringLiteral("werden")))
                   + QStringLiteral(" übernommen");
    if (taken > 0)
        text += QStringLiteral(" (in ") + countText(static_cast<int>(tables), "Monatstabelle", "Monatstabellen") + u')';
    if (there > 0)
        text += QStringLiteral(", ") + QString::number(there) + u' '
                + (done ? (there == 1 ? QStringLiteral("war") : QStringLiteral("waren"))
                        : (there == 1 ? QStringLiteral("ist") : QStringLiteral("sind")))
                + QStringLiteral(" schon vorhanden");
    if (refused > 0)
        text += QStringLiteral(", ") + QString::number(refused) + u' '
                + (done ? (refused == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"))
                        : (refused == 1 ? QStringLiteral("wird") : QStringLiteral("werden")))
                + QStringLiteral(" nicht übernommen");
    return text + u'.';
}

QString ImportedReadingLine(const CsvReading &r, ReadingSlot slot)
{
    // The entry dialog writes the new line (two blanks after "den"), reads
    // the table back into its display form and writes it again without the
    // TABs: one blank after "den". For a line of these parts that is the
    // prefix followed directly by the date (the fuzz target and the round
    // trip hold it to JoinDisplay(SplitForDisplay(FormatNewReadingLine())).
    // Made by hand into one buffer: the import makes one for every row it
    // takes.
    char16_t buffer[160];
    // at counts the char16 units written so far. Both helpers stop at the end of the 160 units and
    // cut the line short there.
    qsizetype at = 0;
    const auto text = [&](QStringView part) {
        const qsizetype n = std::min<qsizetype>(part.size(), qsizetype(sizeof buffer / sizeof *buffer) - at);
        std::copy_n(part.utf16(), n, buffer + at);
        at += n;
    };
    const auto number = [&](int n) {
        // A number is written only when at least 12 units remain, enough for any int; otherwise it
        // is left out.
        if (at + 12 > qsizetype(sizeof buffer / sizeof *buffer))
            return; // no reading comes near; the line stays cut
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        for (const char *c = digits; c < end; ++c)
            buffer[at++] = char16_t(*c);
    };
    text(slotPrefix(slot));
    // Day and month are written as two digits each followed by a dot, and the year in full: 5, 3,
    // 2024 gives "05.03.2024".
    const int date[3] = {r.day, r.month, r.year};
    for (int i = 0; i < 3; ++i) {
        if (i == 2)
            number(date[i]);
        else if (at + 3 <= qsizetype(sizeof buffer / sizeof *buffer)) {
            buffer[at++] = char16_t(u'0' + date[i] / 10);
            buffer[at++] = char16_t(u'0' + date[i] % 10);
            buffer[at++] = u'.';
        }
    }
    text(u" Z=");
    text(CsvClockText(r.minutes));
    text(u" s=");
    number(r.systolic);
    text(u", d=");
    number(r.diastolic);
    text(u", p=");
    number(r.pulse);
    text(u", Gewicht=");
    // The weight goes in as the file row's text.
    text(r.weight);
    // The QString is built from only the used part of the buffer.
    const QString line(reinterpret_cast<const QChar *>(buffer), at);
    return line;
}

} // namespace kordavo
