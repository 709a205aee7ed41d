#include "MonthTable.h"
#include "ScriptedDialogs.h"
#include "TableSave.h"
#include "TestEnv.h"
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
const QString kOld = QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5");
const QString kNew = QStringLiteral("Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0");
}

TEST(TableSave, NewReadingIsWrittenThenReadBackInDisplayForm)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    QStringList list = {SplitForDisplay(kOld)};
    QString current;
    ASSERT_TRUE(SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"),
                               QStringLiteral("2024"), {true, true, false, true}, current));
    EXPECT_EQ(current, data + QStringLiteral("2024/Eva_03_2024.tab"));
    // The first write still has the new line as entered, with two blanks.
    EXPECT_TRUE(readBytes(current).contains(
        "\r\nAbends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5\r\n"
        "Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\r\n"));
    EXPECT_EQ(list, (QStringList{SplitForDisplay(kOld), SplitForDisplay(kNew)}));
    // Written again from the display lines, every line has one blank.
    ASSERT_TRUE(WriteMonthTable(current, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                {true, true, false, true}, list));
    const QByteArray bytes = readBytes(current);
    EXPECT_TRUE(bytes.endsWith("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\r\n"));
    EXPECT_FALSE(bytes.contains("den  "));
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
    const Outcome saved = SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"),
                                         QStringLiteral("2024"), {true, true, true, true}, current);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei ") + target});
    EXPECT_EQ(saved.notices().at(0).type, MsgType::Warning);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(list, QStringList{kNew});
}

TEST(TableSave, AFullDiskKeepsTheOldTableWhole)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    test::SmallDisk disk(data, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    QStringList list;
    for (const QString &line : test::fullMonthLines(20, 120))
        list << SplitForDisplay(line);
    QString current;
    ASSERT_TRUE(SaveNewReading(list, test::fullMonthLines(21, 120).at(80), data, QStringLiteral("Eva"),
                               QStringLiteral("03"), QStringLiteral("2024"), {true, true, true, true}, current));
    const QByteArray before = readBytes(current);
    // Fill the disk so that only part of the next table fits.
    const qint64 free = 64 * 1024 - before.size() - 4096;
    test::writeBytes(data + QStringLiteral("filler"), QByteArray(static_cast<int>(free) + 2048, 'x'));
    list.clear();
    for (const QString &line : test::fullMonthLines(31, 120))
        list << SplitForDisplay(line);
    const Outcome saved =
        SaveNewReading(list, QStringLiteral("Abends den  31.03.2024 Z=20:40 s=1, d=1, p=1, Gewicht=0"), data,
                       QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"),
                       {true, true, true, true}, current);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.texts(), QStringList{QStringLiteral("Fehler beim Erzeugen der Datei ") + current});
    EXPECT_EQ(readBytes(current), before);
}

TEST(TableSave, AYearFolderThatCannotBeMadeIsReportedAndTheSaveGoesOn)
{
    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    const QString data = env.path(QStringLiteral("daten/"));
    test::writeBytes(data + QStringLiteral("2024"), "not a folder");
    QStringList list;
    QString current;
    const Outcome saved = SaveNewReading(list, kNew, data, QStringLiteral("Eva"), QStringLiteral("03"),
                                         QStringLiteral("2024"), {true, true, true, true}, current);
    EXPECT_FALSE(saved.ok());
    ASSERT_EQ(saved.texts().size(), 2);
    EXPECT_EQ(saved.texts().at(0), QStringLiteral("Ordner \"2024\" konnte nicht erstellt werden! "));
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
    EXPECT_TRUE(FileUnderCanonicalPath(outside, canonical, yearFolder, QStringLiteral("2024"), outcome));
    EXPECT_EQ(readBytes(canonical), QByteArray("outside"));
    test::writeBytes(outside, "changed");
    EXPECT_FALSE(FileUnderCanonicalPath(outside, canonical, yearFolder, QStringLiteral("2024"), outcome));
    EXPECT_EQ(readBytes(canonical), QByteArray("outside"));
    // The canonical file itself is never copied onto itself.
    EXPECT_FALSE(
        FileUnderCanonicalPath(canonical.toUpper(), canonical, yearFolder, QStringLiteral("2024"), outcome));
    EXPECT_TRUE(outcome.ok());
}

// A save killed at any moment leaves either the old table or the new one,
// never a cut-off or mixed file.
TEST(TableSave, KillingTheWriterMidSaveLeavesAWholeTable)
{
    test::TestEnv env;
    const QString path = env.path(QStringLiteral("Eva_03_2024.tab"));
    const QByteArray a = MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                         {true, true, true, true}, test::fullMonthLines(31, 111));
    const QByteArray b = MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                         {true, true, true, true}, test::fullMonthLines(31, 222));
    ASSERT_TRUE(WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                {true, true, true, true}, test::fullMonthLines(31, 111)));
    int sawB = 0;
    for (int round = 0; round < 25; ++round) {
        QProcess child;
        child.start(QStringLiteral(TABLE_SAVE_CHILD), {path});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(5000));
        QThread::msleep(1 + QRandomGenerator::global()->bounded(30));
        child.kill();
        child.waitForFinished();
        const QByteArray now = readBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
        sawB += now == b;
    }
    RecordProperty("rounds_ending_with_new_table", sawB);
}
