#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kordavo {

// The four measurements of a day, in their fixed order.
enum class ReadingSlot { Morgens = 0, Messung2 = 1, Messung3 = 2, Abends = 3 };
inline constexpr std::array<ReadingSlot, 4> kAllSlots = {ReadingSlot::Morgens, ReadingSlot::Messung2,
                                                         ReadingSlot::Messung3, ReadingSlot::Abends};

inline int slotIndex(ReadingSlot s)
{
    return static_cast<int>(s);
}
// "Morgens den ", "Messung2 den ", "Messung3 den ", "Abends den ".
QString slotPrefix(ReadingSlot s);
// The slot whose prefix is exactly prefix.
std::optional<ReadingSlot> SlotOfPrefix(const QString &prefix);
// 'a' to 'd'.
QChar slotSortLetter(ReadingSlot s);
// "1M" to "4M".
QString slotHeaderKey(ReadingSlot s);
// Offset of the slot inside the day's 16-pixel column: 0, 4, 8, 12.
int slotOffset(ReadingSlot s);
// x of the day's column on both charts: 41 + 16 * (day - 1).
int dayX(int day);

// One measurement as entered.
struct Reading {
    ReadingSlot slot = ReadingSlot::Morgens;
    QString day;   // two digits
    QString month; // two digits
    QString year;  // four digits
    QString time;  // as entered
    QString systolic;
    QString diastolic;
    QString pulse;
    QString weight; // "0" when no weight was entered
};

// prefix + " " + day + "." + month + "." + year + " Z=" + time + " s=" + ...
// The prefix ends in a blank, so the new line has two blanks after "den".
QString FormatNewReadingLine(const Reading &r);
QString FormatNewReadingLine(const QString &prefix, const QString &day, const QString &month, const QString &year,
                             const QString &time, const QString &systolic, const QString &diastolic,
                             const QString &pulse, const QString &weight);

// A line is a reading line exactly when it begins with "M" or "A".
bool isReadingLine(const QString &line);

// The numbers of a reading line. Throws ConversionError when a value is not
// a number.
struct ParsedReading {
    ReadingSlot slot = ReadingSlot::Morgens;
    int day = 0;
    int systolic = 0;
    int diastolic = 0;
    int pulse = 0;
    long double weight = 0; // 0 = no weight
};
ParsedReading ParseReadingLine(const QString &line);

// Two characters after the first "." (the month) and the text after the
// second "." up to the next blank (the year).
QString lineMonthText(const QString &line);
QString lineYearText(const QString &line);

// The seven display parts joined by TAB characters.
QString SplitForDisplay(const QString &line);
// The inverse for writing: every TAB removed.
QString JoinDisplay(const QString &displayLine);

// Day digits + slot letter + whole line.
QString SortKey(const QString &line);
// The lines ordered by SortKey; lines with equal keys collapse into one.
QStringList SortReadingLines(const QStringList &lines);

// "Januar" ... "Dezember"; empty text for any other number.
QString GibMonatLang(int month);

} // namespace kordavo
