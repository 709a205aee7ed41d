/*
 * Keeps a month table's save from writing over readings that another writer put into the file.
 * NoteTableRead and SaveMonthTable record in a TableOnDisk the path and the bytes last read or
 * written, and NoteTakenOut adds the entries the user removed for correction. Each save reads the
 * file again. When its path or bytes differ from the record, MergeWithDisk adds the disk lines the
 * entries lack, skipping the taken-out ones, and lists the slots that now stand twice; the table
 * is written only after that. All comparisons use one display form, so lines that differ only in
 * the blanks after "den" count as the same.
 */
#include "data/TableSave.h"

#include "common/Convert.h"
#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kordavo {

namespace {

// The display form with one blank after "den", whatever form the line has.
QString sameLineForm(const QString &line)
{
    // Joining and splitting again gives one key per reading, so a freshly typed line with two
    // blanks after "den" and the same line read back from the file compare equal in the sets
    // below.
    return SplitForDisplay(JoinDisplay(line));
}

// "Morgens den 05.12.2024": the slot and date of a line in display form.
QString slotAndDate(const QString &display)
{
    // The text before the second tab, with tabs removed and trimmed. With fewer than two tabs the
    // whole line is used.
    const qsizetype first = display.indexOf(u'\t');
    const qsizetype second = first < 0 ? -1 : display.indexOf(u'\t', first + 1);
    QString slot = display.left(second < 0 ? display.size() : second);
    slot.remove(u'\t');
    return slot.trimmed();
}

// The file's bytes as a save finds them: nullopt when there is no file. A
// folder where the table should be is left to the write, which reports it.
struct OnDisk {
    bool readable = true;
    std::optional<QByteArray> bytes;
};

OnDisk readBeforeSave(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return {false, std::nullopt};
        return {true, std::move(bytes)};
    }
    const QFileInfo info(path);
    // Not opened: a missing path or a folder counts as readable with no bytes. A file that is
    // there but cannot be opened is unreadable, and the save is refused.
    return {!info.exists() || info.isDir(), std::nullopt};
}

} // namespace

void NoteTableRead(TableOnDisk &known, const QString &path, const QStringList &fileLines)
{
    // Another file: the taken-out entries belonged to the old one and are dropped. Same file: an
    // entry the file holds again is back in the list and leaves takenOut.
    if (!SameFilePath(known.path, path)) {
        known.takenOut.clear();
    } else if (!known.takenOut.isEmpty()) {
        QSet<QString> held;
        for (const QString &line : ReadingLinesOf(fileLines))
            held.insert(sameLineForm(line));
        known.takenOut.removeIf([&](const QString &entry) { return held.contains(sameLineForm(entry)); });
    }
    known.path = path;
    // The bytes are rebuilt from the lines and not taken from disk, so SaveMonthTable treats the
    // file as unchanged only when its bytes equal this encoding.
    known.bytes = encodeCrLfLines(fileLines);
}

void NoteTakenOut(TableOnDisk &known, const QString &entry)
{
    known.takenOut.append(sameLineForm(entry));
}

MonthMerge MergeWithDisk(const QStringList &entries, const QStringList &diskReadingLines, const QStringList &takenOut)
{
    MonthMerge merge;
    QSet<QString> held;
    QSet<QString> ourSlots;
    for (const QString &entry : entries) {
        const QString display = sameLineForm(entry);
        held.insert(display);
        ourSlots.insert(slotAndDate(display));
    }
    // Taken-out entries join held, so their disk copies are skipped, but not ourSlots, since they
    // are no longer in the list.
    for (const QString &entry : takenOut)
        held.insert(sameLineForm(entry));
    for (const QString &line : diskReadingLines) {
        const QString display = sameLineForm(line);
        if (held.contains(display))
            continue;
        // Marking the kept line as held drops a line the file holds twice.
        held.insert(display);
        merge.kept.append(display);
        const QString slot = slotAndDate(display);
        // Same slot and date as an entry but another line: both stay. Example: the list holds
        // Morgens den 05.12.2024 with s=128 and the disk holds it with s=130; the disk line is
        // kept and doubled gets "Morgens den 05.12.2024" once.
        if (ourSlots.contains(slot) && !merge.doubled.contains(slot))
            merge.doubled.append(slot);
    }
    // Without new disk lines the entries come back untouched, in their own order and form.
    merge.entries = merge.kept.isEmpty() ? entries : SortReadingLines(entries + merge.kept);
    return merge;
}

QString TableUnreadableBeforeSaveMessage(const QString &path)
{
    return QStringLiteral("Die Datei ") + path
           + QStringLiteral(" konnte vor dem Speichern nicht gelesen werden. Damit keine Messwerte "
                            "verloren gehen, wurde sie nicht überschrieben.");
}

QString DoubledReadingsMessage(const QString &path, const QStringList &doubled)
{
    constexpr qsizetype kShown = 10;
    // At most ten slots are listed; with 13 the list shows ten and "und 3 weitere".
    QString list = doubled.mid(0, kShown).join(u'\n');
    if (doubled.size() > kShown)
        list += QStringLiteral("\nund %1 weitere").arg(doubled.size() - kShown);
    return QStringLiteral("Die Tabelle ") + QFileInfo(path).fileName()
           + QStringLiteral(" wurde außerhalb von Kordavo geändert, seit Kordavo sie gelesen hat. "
                            "Alle Messwerte wurden behalten. Diese Messungen stehen jetzt zweimal, "
                            "mit verschiedenen Werten, in der Liste:\n\n")
           + list
           + QStringLiteral("\n\nBitte prüfen Sie die Einträge und entfernen Sie den falschen mit "
                            "\"Eintrag bearbeiten\".");
}

Outcome SaveMonthTable(const QString &path, const QString &userName, const QString &monthName, const QString &year,
                       const SlotFlags &flags, QStringList &entries, TableOnDisk &known, const QString &writeFailure)
{
    Outcome outcome;
    const OnDisk disk = readBeforeSave(path);
    if (!disk.readable)
        return outcome.fail(TableUnreadableBeforeSaveMessage(path));
    // Two missing files (both bytes nullopt) also count as unchanged, and a missing file on disk
    // never merges.
    const bool unchanged = known.bytes == disk.bytes && SameFilePath(known.path, path);
    if (!unchanged && disk.bytes) {
        const MonthMerge merge = MergeWithDisk(entries, ReadingLinesOf(decodeTextLines(*disk.bytes)), known.takenOut);
        // entries is replaced before the write, so even a failed write leaves the caller's list
        // holding the merged disk lines.
        entries = merge.entries;
        if (!merge.doubled.isEmpty())
            outcome.tell(DoubledReadingsMessage(path, merge.doubled), MsgType::Information);
    }
    const QByteArray bytes = MonthTableBytes(userName, monthName, year, flags, entries);
    // On a failed write known keeps its old record, so the next save compares with it and merges
    // again.
    if (!writeFileAtomic(path, bytes))
        return outcome.fail(writeFailure);
    known.path = path;
    known.bytes = bytes;
    return outcome;
}

Outcome SaveNewReading(QStringList &entryList, const QString &newLine, const QString &dataFolder,
                       const QString &userName, const QString &month, const QString &year, const SlotFlags &flags,
                       QString &currentTablePath, TableOnDisk &known)
{
    // A reading taken in again as it was taken out is in the list again.
    known.takenOut.removeAll(sameLineForm(newLine));
    entryList.append(newLine);
    entryList = SortReadingLines(entryList);
    // A year folder that cannot be made is only reported; the save still runs.
    Outcome outcome = EnsureYearFolder(dataFolder + year, year);
    const QString path = MonthTablePath(dataFolder, userName, month, year);
    currentTablePath = path;
    const Outcome saved = SaveMonthTable(path, userName, GibMonatLang(StrToInt(month)), year, flags, entryList, known,
                                         QStringLiteral("Fehler beim Erzeugen der Datei ") + path);
    outcome.add(saved);
    if (!saved)
        return outcome;
    const auto lines = ReadReadingLines(path);
    if (!lines)
        return outcome.fail(QStringLiteral("Fehler Lesen der Datei!"));
    // The list is rebuilt from the file as written, in display form, merged disk lines included.
    entryList.clear();
    for (const QString &line : *lines)
        entryList.append(SplitForDisplay(line));
    return outcome;
}

bool FileUnderCanonicalPath(const QString &drawnPath, const QString &canonicalPath, const QString &yearFolder,
                            const QString &year, Outcome &outcome)
{
    // When the canonical path contains the drawn one, ignoring case (as when both are the same
    // file), nothing is copied.
    if (canonicalPath.toLower().contains(drawnPath.toLower()))
        return false;
    outcome.add(EnsureYearFolder(yearFolder, year));
    // An existing file at the canonical path is never replaced; the result is then false even
    // though the year folder may have been made.
    if (QFileInfo::exists(canonicalPath))
        return false;
    return QFile::copy(drawnPath, canonicalPath);
}

} // namespace kordavo
