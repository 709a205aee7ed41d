#pragma once
#include "common/Numbers.h"
#include "data/MeanCollectors.h"
#include "data/TableSave.h"

#include <QString>
#include <QStringList>

namespace kordavo {

// The month the program shows, as one value: a load builds it apart and the
// state takes it whole (AppState::setShown), so nobody who reads it sees a
// month that is loaded in part.
struct ShownMonth {
    QString userName;
    QString tablePath;      // the current table
    QString month;          // two digits
    QString year;           // four digits
    QString monthName;      // "März"
    QString yearFolderName; // four-digit year of the year folder in use
    // The hidden title text: "Kordavomesswerte  " + Datum + "  " + user name.
    QString titleText;
    // The lines of the table file shown (the hidden line store).
    QStringList tableLines;
    QString lastReadingLine;
    Real meanWeight = 0;
    Real lastWeight = 0;
    // The lists the month's reading lines are collected into while it is
    // drawn.
    MeanCollectors collectors;
    // What the program last read or wrote of the month's table file, and
    // the entries taken out of it for correction.
    TableOnDisk tableOnDisk;
};

} // namespace kordavo
