#pragma once
#include "MeanCollectors.h"
#include "MonthTable.h"
#include "Numbers.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kordavo {

struct CurveColors {
    BgrColor systolic = 16711680;    // $00FF0000
    BgrColor diastolic = 32768;      // $00008000
    BgrColor pulse = 8388863;        // $008000FF
    BgrColor weight = 16512;         // $00004080
    BgrColor pulsePressure = 33023;  // $000080FF
};

// The program-wide state of Kordavo that the windows share: settings read
// at start-up, the month shown, and the parts of the entry dialog that the
// chart loader and the table window read and fill. Windows show it and
// forward user actions; the model operations change it and say so through
// the signals below.
class AppState : public QObject
{
    Q_OBJECT
public:
    explicit AppState(QObject *parent = nullptr) : QObject(parent) {}

    // Folders (each ends in a separator).
    QString programFolder;
    QString dataBase;          // "DatenSpeicherOrt"
    QString dataFolderName;    // "GalerieVerzeichnisName" + separator
    QString dataFolder;        // dataBase + dataFolderName
    QString browserFolderName; // "HtmlVerzeichnisName" + separator
    QString browserFolder;     // dataBase + browserFolderName

    QString legendPicturePath;
    QString chartTemplatePath;
    QString weightTemplatePath;

    CurveColors colors;
    BgrColor valuesAboveColor = 0;
    QString penWidth = QStringLiteral("2"); // decimal text; 2 while the setting is empty
    QString grafikformat;
    bool lineBreakAtZero = false;           // "LinieBeiNullUnterbrechen" begins with "1"

    QString userName;
    QString currentTablePath;
    QString shownMonth;      // two digits
    QString shownYear;       // four digits
    QString shownMonthName;
    QString yearFolderName;  // four-digit year of the year folder in use

    QString lastReadingLine;
    bool newTableStarted = false;
    bool showTableOnOpen = false;
    bool touchMode = false;
    Real meanWeight = 0;
    Real lastWeight = 0;
    bool remarksChanged = false;
    bool meanMode = false;
    bool templateKept = false;
    bool templateLoaded = false;
    bool firstPaintPending = true;

    // The hidden title text: "Kordavomesswerte  " + Datum + "  " + user name.
    QString titleText;
    // The remarks of the month shown (the main window's remarks field).
    QString remarks;
    // The lines of the table file shown (the hidden line store).
    QStringList tableLines;

    // Shared with the entry dialog: its list in display form, its slot check
    // boxes, its year field, its list title and its mean weight label.
    QStringList entryList;
    SlotFlags slotFlags = {true, true, true, true};
    QString entryYearField;
    QString listTitle = QStringLiteral("----");
    QString meanWeightLabel;

    MeanCollectors collectors;

    // How the main window shows the chart (the title overlay depends on it).
    bool maximised = false;
    int chartWidth = 570;
    int chartHeight = 464;

    int penWidthValue() const;
    QString yearFolder() const { return dataFolder + yearFolderName; }
    // data folder + year folder name + "/" + user + "_" + month + "_" + year + ".txt"
    QString remarksPathOfShownMonth() const;

    // When the remarks were changed, writes them to the shown month's
    // remarks file, empties them and clears remarksChanged. False when the
    // file could not be written (a message was shown; nothing is emptied).
    bool savePendingRemarks();
    // Replaces the remarks (without marking them changed).
    void replaceRemarks(const QString &text);

signals:
    void remarksReplaced();
    void entriesChanged();
    void titleChanged();
};

} // namespace kordavo
