// The month table file as every reader takes it: the header through the
// profile reader, the reading lines, their numbers, display form and order.
// A table that reads must save and read back to the same header and the
// same readings. (A TAB separates the parts of the display form and the
// writer removes every TAB, so a stored line that holds one loses it: there,
// and where the display form drops some other blank than ' ', only a
// reading that was read must stay the same, unless the TAB's going brings a
// marker to light.)
#include "common/Convert.h"
#include "FuzzCheck.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "common/TextFile.h"

#include <algorithm>
#include <optional>

using namespace kordavo;
using namespace kordavo::fuzz;

namespace {

struct Numbers {
    std::optional<ParsedReading> reading; // nullopt: a conversion error
};

Numbers numbersOf(const QString &line)
{
    Numbers n;
    try {
        n.reading = ParseReadingLine(line);
    } catch (const ConversionError &) {
    }
    return n;
}

// exact: the same reading or conversion error, else only a reading that was
// read is read again.
void checkSameNumbers(const Numbers &a, const Numbers &b, bool exact)
{
    if (exact)
        FUZZ_CHECK_EQ(a.reading.has_value(), b.reading.has_value());
    if (a.reading && b.reading) {
        FUZZ_CHECK(a.reading->slot == b.reading->slot);
        FUZZ_CHECK_EQ(a.reading->day, b.reading->day);
        FUZZ_CHECK_EQ(a.reading->systolic, b.reading->systolic);
        FUZZ_CHECK_EQ(a.reading->diastolic, b.reading->diastolic);
        FUZZ_CHECK_EQ(a.reading->pulse, b.reading->pulse);
        FUZZ_CHECK(a.reading->weight == b.reading->weight);
    }
    FUZZ_CHECK(!a.reading || b.reading);
}

// Whether after has more of some marker of the readers than before: a
// slot's words ("Morgens den "), "den", a value's name.
bool bringsMarkerToLight(const QString &before, const QString &after)
{
    static const QStringList markers = [] {
        QStringList m{QStringLiteral("den"), QStringLiteral("Z="), QStringLiteral("s="),
                      QStringLiteral("d="),  QStringLiteral("p="), QStringLiteral("Gewicht=")};
        for (const ReadingSlot slot : kAllSlots)
            m << slotPrefix(slot);
        return m;
    }();
    return std::any_of(markers.cbegin(), markers.cend(),
                       [&](const QString &m) { return after.count(m) > before.count(m); });
}

QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// What the profile reader gives for a value written after "key=".
QString asReadBack(const QString &value)
{
    return ProfileStringFromLines(QStringLiteral("s"), QStringLiteral("k"), {},
                                  {QStringLiteral("[s]"), QStringLiteral("k=") + value});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList fileLines = decodeTextLines(bytesOf(data, size));

    // Header: a value holding "0" clears a flag, else one holding "1" sets
    // it; any other value leaves it as it was.
    const MonthTableHeader header = ReadMonthTableHeader(fileLines);
    FUZZ_CHECK(header.userName.size() <= 254 && header.datum.size() <= 254);
    SlotFlags flags{true, true, true, true};
    SlotFlags fromCleared{false, false, false, false};
    ApplySlotKeys(header, flags);
    ApplySlotKeys(header, fromCleared);
    for (size_t i = 0; i < flags.size(); ++i) {
        const QString &v = header.slotKeys[i];
        if (v.contains(u'0'))
            FUZZ_CHECK(!flags[i] && !fromCleared[i]);
        else if (v.contains(u'1'))
            FUZZ_CHECK(flags[i] && fromCleared[i]);
        else
            FUZZ_CHECK(flags[i] && !fromCleared[i]);
    }

    // Reading lines: the display form shows the same numbers as the line.
    const QStringList lines = ReadingLinesOf(fileLines);
    QStringList display;
    for (const QString &line : lines) {
        FUZZ_CHECK(isReadingLine(line));
        const QString shown = SplitForDisplay(line);
        // Seven parts; a TAB of the line itself adds one, unless it is one of
        // the blanks that the display form drops.
        FUZZ_CHECK(shown.count(u'\t') >= 6 && shown.count(u'\t') <= line.count(u'\t') + 6);
        // The display form drops the blanks after "den " and at the end of a
        // line; a line of hand-edited text may so lose a blank that its
        // month or year text held ("den. 01.").
        const QString joined = JoinDisplay(shown);
        FUZZ_CHECK_EQ(withoutBlanks(joined), withoutBlanks(JoinDisplay(line)));
        // (A line that joins back to itself has its numbers by definition.)
        const Numbers numbers = numbersOf(line);
        // A TAB, or a blank other than ' ' (a form feed, say), that the
        // display form drops but the reader of values does not skip can
        // make a day or value readable only in the display form: then the
        // line may gain a reading, never lose or change one.
        const bool onlyPlainBlanks =
            std::none_of(line.cbegin(), line.cend(), [](QChar c) { return c.isSpace() && c != u' '; });
        // A TAB inside a marker ("Gewich\tt=+X", "Mor\tgens den") hides it
        // from the reader; the display form's TABs go with the line's own,
        // and the marker comes to light with whatever stands behind it. The
        // line then reads as it now stands, and may also lose its reading to
        // a value that is none (the text of every number stays, blanks
        // apart: checked above).
        if (joined != line && !bringsMarkerToLight(line, joined))
            checkSameNumbers(numbers, numbersOf(joined), onlyPlainBlanks);
        // The month and year texts the loaders show.
        (void)lineMonthText(line);
        (void)lineYearText(line);
        display << shown;
    }

    // Ordering keeps only lines it was given, drops only equal keys, and is
    // stable under a second sort.
    const QStringList sorted = SortReadingLines(display);
    FUZZ_CHECK(sorted.size() <= display.size());
    for (const QString &s : sorted)
        FUZZ_CHECK(display.contains(s));
    FUZZ_CHECK_EQ(SortReadingLines(sorted), sorted);

    // Save and read back.
    const qsizetype blank = header.datum.lastIndexOf(u' ');
    const QString monthName = blank < 0 ? header.datum : header.datum.left(blank);
    const QString year = blank < 0 ? QString() : header.datum.mid(blank + 1);
    const QByteArray saved = MonthTableBytes(header.userName, monthName, year, flags, sorted);
    const QStringList savedLines = decodeTextLines(saved);
    FUZZ_CHECK(savedLines.size() >= 8);
    FUZZ_CHECK_EQ(savedLines.at(0), QStringLiteral("[Personendaten]"));
    FUZZ_CHECK_EQ(savedLines.at(7), QString());

    const MonthTableHeader back = ReadMonthTableHeader(savedLines);
    FUZZ_CHECK_EQ(back.userName, asReadBack(header.userName));
    FUZZ_CHECK_EQ(back.datum, asReadBack(monthName + u' ' + year));
    SlotFlags backFlags{false, false, false, true};
    ApplySlotKeys(back, backFlags);
    FUZZ_CHECK(backFlags == flags);

    const QStringList backLines = ReadingLinesOf(savedLines);
    FUZZ_CHECK_EQ(backLines.size(), sorted.size());
    // The same text, so the same readings as the display lines saved.
    for (qsizetype i = 0; i < sorted.size(); ++i)
        FUZZ_CHECK_EQ(backLines.at(i), JoinDisplay(sorted.at(i)));
    // Saving what was read back writes the same bytes, once every stored
    // line is in the shape its display form gives. The display form trims
    // blanks (after "den", and around its last fields), and a TAB that the
    // first save removed can bring a field's marker to light ("p\t=70"
    // becomes "p=70"), whose field is then trimmed in one more save: "den"
    // followed by no blank, say, or a CR at the end of the line. Such a line
    // may change in blanks only, keeps its reading, and the save after
    // that writes the same bytes again.
    QStringList backDisplay;
    bool settled = true;
    for (const QString &line : backLines) {
        const QString shown = SplitForDisplay(line);
        backDisplay << shown;
        if (JoinDisplay(shown) != line)
            settled = false;
    }
    const QByteArray resaved = MonthTableBytes(header.userName, monthName, year, backFlags, backDisplay);
    if (settled) {
        FUZZ_CHECK_EQ(resaved, saved);
    } else {
        const QStringList resavedLines = ReadingLinesOf(decodeTextLines(resaved));
        FUZZ_CHECK_EQ(resavedLines.size(), backLines.size());
        QStringList stableDisplay;
        for (qsizetype i = 0; i < backLines.size(); ++i) {
            FUZZ_CHECK_EQ(withoutBlanks(resavedLines.at(i)), withoutBlanks(backLines.at(i)));
            checkSameNumbers(numbersOf(backLines.at(i)), numbersOf(resavedLines.at(i)), false);
            stableDisplay << SplitForDisplay(resavedLines.at(i));
        }
        FUZZ_CHECK_EQ(MonthTableBytes(header.userName, monthName, year, backFlags, stableDisplay), resaved);
    }
    return 0;
}
