/*
 * Tests saving a month table. SaveNewReading adds a raw new line to the table named from year,
 * name and month (daten/2024/Eva_03_2024.tab here), turns the caller's list into display form and
 * fills in the path and a TableOnDisk record of the file. Failures come back in the Outcome as
 * texts and typed notices while the scripted dialogs stay silent. SaveMonthTable uses that record,
 * filled by NoteTableRead and NoteTakenOut, to merge the list with lines another writer put in
 * meanwhile, naming same-day readings with different values once. Further cases cover a full disk,
 * a killed writer and adopting an outside file.
 */
#include "data/MonthTable.h"
#include "support/ScriptedDialogs.h"
#include "data/TableSave.h"
#include "support/TestEnv.h"
#include "common/TextFile.h"
#include "support/Tools.h"
#include "fixture_lines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::readBytes;

namespace {
// kOld is in saved form with one blank after den, kNew as freshly entered with two.
const QString kOld = QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5");
const QString kNew = QStringLiteral("Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0");
} // namespace

TEST(TableSave, NewReadingIsWrittenThenReadBackInDisplayForm)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    // The list holds display lines; the new reading is passed raw.
    QStringList list = {SplitForDisplay(kOld)};
    QString current;
    TableOnDisk known;
    // The same four SlotFlags are given again at the rewrite below, so the two writes differ only
    // in their lines.
    ASSERT_TRUE(SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                               {true, true, false, true}, current, known));
    EXPECT_EQ(current, data + QStringLiteral("2024/Eva_03_2024.tab"));
    // The first write still has the new line as entered, with two blanks.
    EXPECT_TRUE(readBytes(current).contains("\r\nAbends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5\r\n"
                                            "Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\r\n"));
    // Both entries are back in display form, old before new.
    EXPECT_EQ(list, (QStringList{SplitForDisplay(kOld), SplitForDisplay(kNew)}));
    // Written again from the display lines, every line has one blank.
    ASSERT_TRUE(WriteMonthTable(current, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                {true, true, false, true}, list));
    const QByteArray bytes = readBytes(current);
    EXPECT_TRUE(bytes.endsWith("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\r\n"));
    EXPECT_FALSE(bytes.contains("den  "));
    // A successful save raises no dialog.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(TableSave, AFailedWriteShowsItsMessageAndKeepsTheLine)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    const QString target = data + QStringLiteral("2024/Eva_03_2024.tab");
    QDir().mkpath(target); // a folder where the table should be
    QStringList list;
    QString current;
    TableOnDisk known;
    const Outcome saved = SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"),
                                         QStringLiteral("2024"), {true, true, true, true}, current, known);
    EXPECT_FALSE(saved.ok());
    // The failure comes back as one warning text naming the full target path, with no dialog
    // shown.
    EXPECT_EQ(saved.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei ") + target});
    EXPECT_EQ(saved.notices().at(0).type, MsgType::Warning);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // On failure the list is not turned into display form: it holds the new line exactly as
    // entered.
    EXPECT_EQ(list, QStringList{kNew});
}

TEST(TableSave, AFullDiskKeepsTheOldTableWhole)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    // A 64 KiB tmpfs mounted at the data folder, so writes can run out of space.
    test::SmallDisk disk(data, 64);
    KORDAVO_REQUIRE(disk.mounted(), "permission to mount a tmpfs (a small disk)");
    QStringList list;
    // A first save of a 20-day table produces the file whose bytes must survive.
    for (const QString &line : test::fullMonthLines(20, 120))
        list << SplitForDisplay(line);
    QString current;
    TableOnDisk known;
    ASSERT_TRUE(SaveNewReading(list, test::fullMonthLines(21, 120).at(80), data, QStringLiteral("Eva"),
                               QStringLiteral("03"), QStringLiteral("2024"), {true, true, true, true}, current, known));
    const QByteArray before = readBytes(current);
    // Fill the disk so that only part of the next table fits.
    const qint64 free = 64 * 1024 - before.size() - 4096;
    test::writeBytes(data + QStringLiteral("filler"), QByteArray(static_cast<int>(free) + 2048, 'x'));
    list.clear();
    for (const QString &line : test::fullMonthLines(31, 120))
        list << SplitForDisplay(line);
    const Outcome saved = SaveNewReading(
        list, QStringLiteral("Abends den  31.03.2024 Z=20:40 s=1, d=1, p=1, Gewicht=0"), data, QStringLiteral("Eva"),
        QStringLiteral("03"), QStringLiteral("2024"), {true, true, true, true}, current, known);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei ") + current});
    // The failed save must leave the old file byte for byte.
    EXPECT_EQ(readBytes(current), before);
}

TEST(TableSave, AYearFolderThatCannotBeMadeIsReportedAndTheSaveGoesOn)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    // A plain file named 2024 stands where the year folder belongs.
    test::writeBytes(data + QStringLiteral("2024"), "not a folder");
    QStringList list;
    QString current;
    TableOnDisk known;
    const Outcome saved = SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"),
                                         QStringLiteral("2024"), {true, true, true, true}, current, known);
    EXPECT_FALSE(saved.ok());
    ASSERT_EQ(saved.texts().size(), 2);
    EXPECT_EQ(saved.texts().at(0), QStringLiteral("Ordner \"2024\" konnte nicht erstellt werden! "));
    // The folder failure is a Plain notice and the save still tries the file, which fails as the
    // second text.
    EXPECT_EQ(saved.notices().at(0).type, MsgType::Plain);
    EXPECT_TRUE(saved.texts().at(1).startsWith(QStringLiteral("Fehler beim Erzeugen der Datei ")));
}

TEST(TableSave, AdoptingCopiesButNeverOverwrites)
{
    test::TestEnv env;
    const QString outside = env.path(QStringLiteral("usb/Eva_03_2024.tab"));
    test::writeBytes(outside, "outside");
    const QString yearFolder = env.path(QStringLiteral("daten/2024"));
    const QString canonical = yearFolder + QStringLiteral("/Eva_03_2024.tab");
    Outcome outcome;
    // True means the outside file was copied to the canonical path, which did not exist yet.
    EXPECT_TRUE(FileUnderCanonicalPath(outside, canonical, yearFolder, QStringLiteral("2024"), outcome));
    EXPECT_EQ(readBytes(canonical), QByteArray("outside"));
    test::writeBytes(outside, "changed");
    // The canonical file now exists, so the changed outside copy is not taken and the first
    // content stays.
    EXPECT_FALSE(FileUnderCanonicalPath(outside, canonical, yearFolder, QStringLiteral("2024"), outcome));
    EXPECT_EQ(readBytes(canonical), QByteArray("outside"));
    // The canonical file itself is never copied onto itself.
    EXPECT_FALSE(FileUnderCanonicalPath(canonical.toUpper(), canonical, yearFolder, QStringLiteral("2024"), outcome));
    // None of the three calls recorded a failure in the outcome.
    EXPECT_TRUE(outcome.ok());
}

// A save killed at any moment leaves either the old table or the new one,
// never a cut-off or mixed file.
TEST(TableSave, KillingTheWriterMidSaveLeavesAWholeTable)
{
    test::TestEnv env;
    const QString path = env.path(QStringLiteral("Eva_03_2024.tab"));
    // a and b are the exact bytes of two full 31-day tables built from different line sets; the
    // file starts as a.
    const QByteArray a = MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                         {true, true, true, true}, test::fullMonthLines(31, 111));
    const QByteArray b = MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                         {true, true, true, true}, test::fullMonthLines(31, 222));
    ASSERT_TRUE(WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                {true, true, true, true}, test::fullMonthLines(31, 111)));
    int sawB = 0;
    for (int round = 0; round < 25; ++round) {
        QProcess child;
        // The child gets the table path; the parent waits for its first output before timing the
        // kill.
        child.start(QStringLiteral(TABLE_SAVE_CHILD), {path});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(5000));
        // bounded(30) gives 0 to 29, so the kill comes 1 to 30 ms after that output.
        QThread::msleep(1 + QRandomGenerator::global()->bounded(30));
        child.kill();
        child.waitForFinished();
        const QByteArray now = readBytes(path);
        // Any other content, cut off or mixed, fails the round and prints its size.
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        sawB += now == b;
    }
    // How often b won depends on timing, so it is recorded rather than asserted.
    RecordProperty("rounds_ending_with_new_table", sawB);
}

namespace {

using S = ReadingSlot;

// Diastolic 80 and pulse 66 are fixed, so a different systolic is enough to make two readings of
// the same slot and day differ.
QString line(S slot, int day, int systolic = 120)
{
    return test::readingLine(slot, day, systolic, 80, 66);
}

// Two writers on one month: the program read the table, the user worked on
// its list, someone else changed the file meanwhile, and the program saves.
struct TwoWriters {
    const char *what;
    std::optional<QStringList> whenRead; // the table as the program read it (none: never read)
    QStringList takenOut;                // entries the user took out for correction
    QStringList list;                    // the program's list at the save
    QStringList whenSaved;               // the file at the save
    QStringList expected;                // the file after the save, in its order
    QStringList doubled;                 // slot and date the user is told about
};

// Rules the cases pin down: a line only in the file at save time is kept unless taken out; a line
// read before but gone from the file stays from the list; a line taken out stays out even if an
// older copy holds it; the same slot and day with different values are both kept and named; an
// unchanged file gets the list as it is; a never-read file is merged; a two-blank line matches its
// one-blank list line.
const TwoWriters kTwoWriters[] = {
    {"a line added elsewhere",
     QStringList{line(S::Morgens, 1)},
     {},
     {line(S::Morgens, 1), line(S::Morgens, 2)},
     {line(S::Morgens, 1), line(S::Morgens, 5)},
     {line(S::Morgens, 1), line(S::Morgens, 2), line(S::Morgens, 5)},
     {}},
    {"a line changed elsewhere",
     QStringList{line(S::Morgens, 1, 120), line(S::Abends, 3)},
     {},
     {line(S::Morgens, 1, 120), line(S::Morgens, 2), line(S::Abends, 3)},
     {line(S::Morgens, 1, 125), line(S::Abends, 3)},
     {line(S::Morgens, 1, 120), line(S::Morgens, 1, 125), line(S::Morgens, 2), line(S::Abends, 3)},
     {QStringLiteral("Morgens den 01.03.2024")}},
    {"the file replaced by an older copy",
     QStringList{line(S::Morgens, 1), line(S::Morgens, 2), line(S::Morgens, 3)},
     {},
     {line(S::Morgens, 1), line(S::Morgens, 2), line(S::Morgens, 3), line(S::Morgens, 4)},
     {line(S::Morgens, 1)},
     {line(S::Morgens, 1), line(S::Morgens, 2), line(S::Morgens, 3), line(S::Morgens, 4)},
     {}},
    {"an older copy still holds the line taken out for correction",
     QStringList{line(S::Morgens, 1), line(S::Morgens, 2, 130), line(S::Morgens, 3)},
     {line(S::Morgens, 2, 130)},
     {line(S::Morgens, 1), line(S::Morgens, 2, 131), line(S::Morgens, 3)},
     {line(S::Morgens, 1), line(S::Morgens, 2, 130)},
     {line(S::Morgens, 1), line(S::Morgens, 2, 131), line(S::Morgens, 3)},
     {}},
    {"a line taken out stays out while another comes in elsewhere",
     QStringList{line(S::Morgens, 1), line(S::Morgens, 2)},
     {line(S::Morgens, 2)},
     {line(S::Morgens, 1)},
     {line(S::Morgens, 1), line(S::Morgens, 2), line(S::Abends, 5)},
     {line(S::Morgens, 1), line(S::Abends, 5)},
     {}},
    {"a file unchanged since it was read gets the list as it is",
     QStringList{line(S::Morgens, 1), line(S::Morgens, 2)},
     {line(S::Morgens, 2)},
     {line(S::Morgens, 1), line(S::Abends, 1)},
     {line(S::Morgens, 1), line(S::Morgens, 2)},
     {line(S::Morgens, 1), line(S::Abends, 1)},
     {}},
    {"a month begun anew over a file that was never read",
     std::nullopt,
     {},
     {line(S::Morgens, 2)},
     {line(S::Morgens, 1), line(S::Abends, 3)},
     {line(S::Morgens, 1), line(S::Morgens, 2), line(S::Abends, 3)},
     {}},
    {"a line written with two blanks after den is the list's own line",
     QStringList{line(S::Morgens, 1)},
     {},
     {line(S::Morgens, 1)},
     {test::newReadingLine({}, S::Morgens, 1, 120, 80, 66), line(S::Messung2, 4)},
     {line(S::Morgens, 1), line(S::Messung2, 4)},
     {}},
};

} // namespace

TEST(TableSave, TwoWritersOnOneMonthLoseNoReading)
{
    for (const TwoWriters &c : kTwoWriters) {
        SCOPED_TRACE(c.what);
        test::TestEnv env;
        const QString path = env.path(QStringLiteral("daten/2024/Eva_03_2024.tab"));
        const SlotFlags flags = {true, true, true, true};
        // Writes a whole table with the same header arguments, making the year folder first.
        const auto write = [&](const QStringList &lines) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            test::writeBytes(path, MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"),
                                                   QStringLiteral("2024"), flags, lines));
        };
        TableOnDisk known;
        // Without whenRead, known stays empty, as for a table never read.
        if (c.whenRead) {
            write(*c.whenRead);
            // known now holds the lines as read, which the merge compares the later file and the
            // list against.
            NoteTableRead(known, path, readTextLines(path).value());
        }
        // Entries taken out are noted in display form, the form the list holds.
        for (const QString &entry : c.takenOut)
            NoteTakenOut(known, SplitForDisplay(entry));
        // The other writer's file replaces the one that was read.
        write(c.whenSaved);

        QStringList entries = test::displayLines(c.list);
        // The list goes in as display lines and the save rewrites it to match the file it wrote.
        const Outcome saved =
            SaveMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"), flags, entries,
                           known, QStringLiteral("nicht geschrieben"));
        ASSERT_TRUE(saved.ok()) << saved.texts().join(u'|').toStdString();
        EXPECT_EQ(ReadReadingLines(path).value(), c.expected);
        EXPECT_EQ(entries, test::displayLines(c.expected));
        if (c.doubled.isEmpty()) {
            EXPECT_TRUE(saved.notices().isEmpty());
        } else {
            ASSERT_EQ(saved.notices().size(), 1);
            // A doubled reading is an Information notice, not a failure, so the save still counts
            // as ok.
            EXPECT_EQ(saved.notices().first().text, DoubledReadingsMessage(path, c.doubled));
            EXPECT_EQ(saved.notices().first().type, MsgType::Information);
            EXPECT_FALSE(saved.notices().first().failure);
        }

        // The next save of the same month finds the file as it left it: the
        // user is told once, and nothing changes.
        const QByteArray after = readBytes(path);
        // After the first save the file matches the list, so the second save adds nothing, names
        // no reading again and writes the same bytes.
        const Outcome again =
            SaveMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"), flags, entries,
                           known, QStringLiteral("nicht geschrieben"));
        EXPECT_TRUE(again.ok());
        EXPECT_TRUE(again.notices().isEmpty());
        EXPECT_EQ(readBytes(path), after);
    }
}

TEST(TableSave, TheNoticeOfDoubledReadingsNamesTheFileAndEachReadingOnce)
{
    EXPECT_EQ(
        DoubledReadingsMessage(QStringLiteral("/daten/2024/Eva_03_2024.tab"),
                               {QStringLiteral("Morgens den 01.03.2024"), QStringLiteral("Abends den 04.03.2024")}),
        QStringLiteral("Die Tabelle Eva_03_2024.tab wurde außerhalb von Kordavo geändert, seit Kordavo sie "
                       "gelesen hat. Alle Messwerte wurden behalten. Diese Messungen stehen jetzt zweimal, "
                       "mit verschiedenen Werten, in der Liste:\n\nMorgens den 01.03.2024\nAbends den "
                       "04.03.2024\n\nBitte prüfen Sie die Einträge und entfernen Sie den falschen mit "
                       "\"Eintrag bearbeiten\"."));
    // Twelve doubled readings: the message lists the first ten and sums up the rest as "und 2
    // weitere".
    QStringList many;
    for (int day = 1; day <= 12; ++day)
        many << QStringLiteral("Morgens den %1.03.2024").arg(day, 2, 10, QLatin1Char('0'));
    // A bare file name works as well; the first case shows a full path reduced to its file name.
    const QString text = DoubledReadingsMessage(QStringLiteral("Eva_03_2024.tab"), many);
    EXPECT_TRUE(text.contains(QStringLiteral("Morgens den 10.03.2024\nund 2 weitere\n\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("11.03.2024")));
}

// The entry dialog's "In Liste aufnehmen" with the file changed elsewhere:
// the day taken in and the day added elsewhere are both in the file and in
// the list read back.
TEST(TableSave, ANewReadingJoinsWhatCameInElsewhere)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    QStringList list = {SplitForDisplay(kOld)};
    QString current;
    TableOnDisk known;
    ASSERT_TRUE(SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                               {true, true, true, true}, current, known));
    const QString elsewhere = QStringLiteral("Abends den 07.03.2024 Z=21:00 s=140, d=90, p=70, Gewicht=0");
    // Appending a Latin-1 line with CRLF plays another writer adding a reading while the program
    // holds the table.
    QFile file(current);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(elsewhere.toLatin1() + "\r\n");
    file.close();

    const QString next = QStringLiteral("Morgens den  06.03.2024 Z=07:00 s=125, d=82, p=64, Gewicht=0");
    const Outcome saved = SaveNewReading(list, next, data, QStringLiteral("Eva"), QStringLiteral("03"),
                                         QStringLiteral("2024"), {true, true, true, true}, current, known);
    ASSERT_TRUE(saved.ok());
    // A new line from elsewhere is no conflict, so no notice is given.
    EXPECT_TRUE(saved.notices().isEmpty());
    const auto lines = ReadReadingLines(current);
    ASSERT_TRUE(lines);
    // Four lines: the old one, the first new one, the outside one and the next.
    EXPECT_EQ(lines->size(), 4);
    EXPECT_TRUE(lines->contains(elsewhere));
    EXPECT_TRUE(lines->contains(next)); // the first write keeps the new line's two blanks
    EXPECT_EQ(list.size(), 4);
    // The outside line also reaches the caller's list, in display form.
    EXPECT_TRUE(list.contains(SplitForDisplay(elsewhere)));
}
