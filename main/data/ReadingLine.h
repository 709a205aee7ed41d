#pragma once
#include "data/Reading.h"

#include <QString>
#include <optional>

namespace kordavo {

// The one place where a reading line
//   Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5
// is taken apart. A line the entry dialog wrote reads the same in every way
// below; the ways differ only in what they make of a line that was edited by
// hand (a marker missing, blanks or commas out of place, a value that is no
// number), because each reader copes with such a line in its own way.
enum class LineReading {
    // The charts and the means. The slot is the exact prefix found anywhere
    // in the line ("Morgens den " ...; without one the slot is unset and the
    // whole line is read). Behind it, each value marker is looked up on its
    // own and its text runs to the next "," or the end of the line; the day
    // is the text up to the first ".". A missing marker leaves its part
    // unset, which the number conversion then refuses.
    Values,
    // The entry fields. The parts are taken from the front in line order,
    // each step removing what it read: slot prefix through "den ", day,
    // month and year up to ".", "." and a blank, the five characters of the
    // time, then the values up to the next ",". A step whose marker is
    // missing is skipped and leaves its part unset, so the field keeps what
    // it held.
    Fields,
    // The table cells. A line without "den" is no reading: nothing is set.
    // Otherwise the line is cut in front of each marker in turn, so a part
    // runs from its marker up to the next one with the blanks behind it;
    // the marker itself, the first "," of a value and a weight of "0" are
    // dropped. When a marker is missing, the part in front of it stays
    // empty and its text goes to the part after it.
    Cells,
    // The month and year of a table opened for editing, taken from each of
    // its lines in turn. Behind "den " (the whole line without it), the
    // month runs from the first "." to the next one and the year from there
    // to the next blank. Both are always set: without a second "." the
    // month is empty and the year is the text behind the first "." up to a
    // blank.
    Period,
    // The entry dialog's list, which keeps every character but the blanks
    // behind "den": the slot text is the line through "den" and one
    // character more (empty without "den"); behind it, with its leading
    // blanks dropped, the line is cut in front of each marker in turn, the
    // markers kept. When a marker is missing, the part in front of it takes
    // all that is left. Without "Gewicht=" the pulse part is the trimmed
    // rest and the weight is empty; with it the weight is the trimmed text
    // from the marker on. All seven parts are always set.
    Display,
    // Where a line stands in its month: the day digits (unset for a line
    // without ".") and the slot whose word with "den" stands anywhere in the
    // line, no blank needed behind it (were two there, the later slot wins).
    Order,
};

// The parts of one line as one way of reading takes them, as texts (the
// reader converts them to numbers where it needs them). A part the way does
// not take, or did not find, is unset.
struct LineParts {
    std::optional<ReadingSlot> slot; // the slot whose exact prefix the line has
    std::optional<QString> slotText; // Cells: the line through "den" and one character more
    std::optional<QString> date;     // Cells: the date up to the time marker
    // Values: the text up to the first "." behind the slot prefix;
    // Fields: the trimmed day field; Cells: the first two characters of the
    // date.
    std::optional<QString> day;
    // Values: the two characters in front of the line's first ".".
    std::optional<QString> dayDigits;
    // Values: the two characters after the line's first "." and the text
    // after its second "." up to the next blank; Fields: the trimmed fields.
    std::optional<QString> month, year;
    std::optional<QString> time, systolic, diastolic, pulse, weight;
    // Fields: no "," follows the pulse, so the line carries no weight.
    bool pulseEndsLine = false;

    bool operator==(const LineParts &) const = default;
};

LineParts SplitReadingLine(const QString &line, LineReading how);

// The two characters in front of the line's first "." (fewer when the line
// begins closer to it; empty without a ".").
QString DayDigits(const QString &line);

} // namespace kordavo
