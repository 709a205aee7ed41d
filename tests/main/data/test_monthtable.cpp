/*
 * Tests for the month table file. The tables are written as exact bytes: a [Personendaten] header
 * with user name, month and year, four slot keys, an empty line, then one reading per line, all
 * with CR LF and the month name in a single-byte code page. The header is read back by profile
 * rules, and only reading lines are picked out of the body. Paths are built from the data folder,
 * the year and a user name that can never lead outside the year folder. Names the code page cannot
 * hold are refused, and a table's user name is chosen from its header or its file name.
 */
#include "data/MonthTable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::readBytes;
using kordavo::test::writeBytes;

TEST(MonthTable, WrittenBytesFollowTheLayout)
{
    const QStringList lines = {
        SplitForDisplay(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5")),
        QStringLiteral("Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
    };
    const QByteArray bytes = MonthTableBytes(QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"),
                                             {true, false, false, true}, lines);
    const QByteArray expected = "[Personendaten]\r\n"
                                "BenutzerName=Eva\r\n"
                                "Datum=M\xE4rz 2024\r\n"
                                "1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n"
                                "\r\n"
                                "Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5\r\n"
                                "Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(MonthTable, HeaderIsReadByTheProfileRules)
{
    kordavo::test::TestEnv env;
    const QString path = env.path(QStringLiteral("t.tab"));
    const QByteArray longName(300, 'x');
    // Comments and other sections are skipped. Section and key names match regardless of case and
    // surrounding blanks, quotes around a value are removed, and only the first [Personendaten]
    // counts. "2M= 0 " reads as "0", while a missing 3M and an empty 4M both read as empty.
    writeBytes(path, "; comment\n[andere]\nBenutzerName=Falsch\n"
                     "[ personendaten ]\n"
                     "benutzername =  \"Eva Maria\"  \n"
                     "Datum=M\xE4rz 2024\n"
                     "1M=1\n2M= 0 \n4M=\n"
                     "Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\n"
                     "[Personendaten]\nDatum=zweite\n");
    const MonthTableHeader h = ReadMonthTableHeader(path);
    EXPECT_EQ(h.userName, QStringLiteral("Eva Maria"));
    EXPECT_EQ(h.datum, QStringLiteral("März 2024"));
    EXPECT_EQ(h.slotKeys[0], QStringLiteral("1"));
    EXPECT_EQ(h.slotKeys[1], QStringLiteral("0"));
    EXPECT_EQ(h.slotKeys[2], QString());
    EXPECT_EQ(h.slotKeys[3], QString());

    writeBytes(path, "[Personendaten]\r\nBenutzerName=" + longName + "\r\n");
    // A 300-character name is read back cut to 254 characters.
    EXPECT_EQ(ReadMonthTableHeader(path).userName.size(), 254);
    // A file that does not exist gives an empty name rather than an error.
    EXPECT_EQ(ReadMonthTableHeader(env.path(QStringLiteral("fehlt.tab"))).userName, QString());
}

TEST(MonthTable, SlotKeysSetClearOrLeaveTheFlags)
{
    MonthTableHeader h;
    // "1" sets a flag, "0" and "10" clear it, and an empty key leaves it. With no keys at all,
    // every flag stays as it was.
    h.slotKeys = {QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("10")};
    SlotFlags flags = {false, true, true, true};
    ApplySlotKeys(h, flags);
    EXPECT_EQ(flags, (SlotFlags{true, false, true, false}));
    SlotFlags other = {false, true, false, true};
    h.slotKeys = {};
    ApplySlotKeys(h, other);
    EXPECT_EQ(other, (SlotFlags{false, true, false, true}));
}

TEST(MonthTable, ReadersSkipEveryLineThatIsNoReading)
{
    kordavo::test::TestEnv env;
    const QString path = env.path(QStringLiteral("t.tab"));
    // Header lines, empty lines and "x Abends", which does not start with a slot name, are
    // skipped. Two blanks after "den" still count as a reading.
    writeBytes(path, "[Personendaten]\nBenutzerName=Eva\nDatum=M\xE4rz 2024\n1M=1\n\n"
                     "Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0\n"
                     "\n"
                     "x Abends\n"
                     "Abends den  05.03.2024 Z=20:30 s=130, d=80, p=70, Gewicht=0\n");
    const auto lines = ReadReadingLines(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2);
    EXPECT_TRUE(lines->at(1).startsWith(QStringLiteral("Abends den  05")));
}

TEST(MonthTable, PathsOfTableAndRemarks)
{
    const QString data = QStringLiteral("/d/Kordavo-Daten-Galerie/");
    // The path is the data folder, the year folder, then name_month_year.tab.
    EXPECT_EQ(MonthTablePath(data, QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024")),
              QStringLiteral("/d/Kordavo-Daten-Galerie/2024/Eva_03_2024.tab"));
    // The extension is replaced regardless of its case.
    EXPECT_EQ(RemarksPathFor(QStringLiteral("/d/2024/Eva_03_2024.tab")), QStringLiteral("/d/2024/Eva_03_2024.txt"));
    EXPECT_EQ(RemarksPathFor(QStringLiteral("/d/2024/Eva_03_2024.TAB")), QStringLiteral("/d/2024/Eva_03_2024.txt"));
}

TEST(MonthTable, NoUserNameLeadsOutOfTheYearFolder)
{
    const QString data = QStringLiteral("/d/Kordavo-Daten-Galerie/");
    // After cleanPath, each hostile name still lands in the year folder, with the file name ending
    // in _03_2024.tab.
    for (const char *name : {"../../etc/passwd", "..\\..\\x", "/abs", "a/b", "..", "x\ny"}) {
        const QString path =
            MonthTablePath(data, QString::fromUtf8(name), QStringLiteral("03"), QStringLiteral("2024"));
        const QFileInfo info(QDir::cleanPath(path));
        EXPECT_EQ(info.absolutePath(), QStringLiteral("/d/Kordavo-Daten-Galerie/2024")) << name;
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral("_03_2024.tab"))) << name;
    }
    EXPECT_TRUE(IsAcceptableUserName(QStringLiteral("Eva-Maria Müller")));
    // Path separators, "." and "..", and control characters such as the tab are refused as names.
    for (const char *bad : {"a/b", "a\\b", ".", "..", "tab\there"})
        EXPECT_FALSE(IsAcceptableUserName(QString::fromUtf8(bad))) << bad;
}

TEST(MonthTable, NamesTheCodePageCannotHoldAreRefused)
{
    // The header goes through the code page; such a name would come back
    // from the file as another name ("?ukasz").
    for (const char *bad : {"Łukasz", "Ольга", "Zoë 😀", "Ǆemal"}) {
        EXPECT_FALSE(IsAcceptableUserName(QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(CharactersOutsideCodePage(QString::fromUtf8(bad)).isEmpty()) << bad;
    }
    // Each character the code page lacks is returned once, in order of first appearance: Ł appears
    // twice but is listed once, and the emoji stays whole.
    EXPECT_EQ(CharactersOutsideCodePage(QString::fromUtf8("ŁŁukasz Ść 😀")), QString::fromUtf8("ŁŚć😀"));
    // Š, Œ, ë and € fit the code page, so these names pass.
    for (const char *good : {"Eva-Maria Müller", "Zoë", "Œdipe", "Šárka", "Jürgen €"})
        EXPECT_TRUE(IsAcceptableUserName(QString::fromUtf8(good))) << good;
}

TEST(MonthTable, TheUserNameOfATableNeverNamesAnotherFile)
{
    const QString data = QStringLiteral("/d/Kordavo-Daten-Galerie/");
    struct Case {
        const char *path;
        const char *header;
        const char *expected;
    };
    const Case cases[] = {
        // Header and file name agree.
        {"/d/Kordavo-Daten-Galerie/2024/Eva_03_2024.tab", "Eva", "Eva"},
        {"/stick/Eva_03_2024.tab", "Eva", "Eva"},
        // A name the code page lost characters of: the file name holds it whole.
        {"/d/Kordavo-Daten-Galerie/2024/Łukasz_01_2024.tab", "?ukasz", "Łukasz"},
        {"/stick/Łukasz_01_2024.tab", "?ukasz", "Łukasz"},
        // In its place in the data folder, the file name wins; names that
        // differ in case only are one name.
        {"/d/Kordavo-Daten-Galerie/2024/Eva_03_2024.tab", "Adam", "Eva"},
        {"/d/Kordavo-Daten-Galerie/2024/EVA_03_2024.tab", "Eva", "Eva"},
        // A copy from elsewhere is filed under the name its header gives.
        {"/stick/Eva_03_2024.tab", "Adam", "Adam"},
        {"/stick/kopie.tab", "Eva", "Eva"},
        // In the data folder, but not in its own year's folder.
        {"/d/Kordavo-Daten-Galerie/2023/Eva_03_2024.tab", "Adam", "Adam"},
        // A name that had to be made safe for the file name agrees with it.
        {"/d/Kordavo-Daten-Galerie/2024/a_b_03_2024.tab", "a/b", "a/b"},
    };
    // The third argument is the data folder, and it decides which paths count as a table in its
    // own year's folder.
    for (const Case &c : cases)
        EXPECT_EQ(TableUserName(QString::fromUtf8(c.path), QString::fromUtf8(c.header), data),
                  QString::fromUtf8(c.expected))
            << c.path << " " << c.header;
}

TEST(MonthTable, YearFolderIsCreatedWithItsParents)
{
    kordavo::test::TestEnv env;
    const QString folder = env.path(QStringLiteral("a/b/2024"));
    // The missing parents a and b are created along with the year folder, and the call returns
    // true.
    EXPECT_TRUE(EnsureYearFolder(folder, QStringLiteral("2024")));
    EXPECT_TRUE(QDir(folder).exists());
}
