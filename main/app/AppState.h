#pragma once
#include "app/ShownMonth.h"
#include "data/MeanCollectors.h"
#include "data/MonthTable.h"
#include "common/Numbers.h"
#include "common/Outcome.h"
#include "data/TableSave.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <concepts>

namespace kordavo {

struct CurveColors {
    BgrColor systolic = 16711680;   // $00FF0000
    BgrColor diastolic = 32768;     // $00008000
    BgrColor pulse = 8388863;       // $008000FF
    BgrColor weight = 16512;        // $00004080
    BgrColor pulsePressure = 33023; // $000080FF

    bool operator==(const CurveColors &) const = default;
};

// What the program takes from the settings at start-up: folders, pictures,
// colours and switches. Folders end in a separator.
struct ProgramSettings {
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
    bool touchMode = false;

    bool operator==(const ProgramSettings &) const = default;
};

// The program-wide state of Kordavo that the models and windows share: the
// settings, the month shown, and the parts of the entry dialog that the
// chart loader and the table window read and fill. Every change goes through
// a setter. What a window shows of the state is announced where it changes,
// so a window that listens is never left showing an old value:
//
//   monthChanged()     another month is shown: a load of another month or
//                      another user's, or a new user (the title names both)
//   entriesChanged()   the entry list, the slot flags, the year field
//   remarksReplaced()  the remarks were replaced (not typed)
//
// A setter announces only a value that differs from the one held. The other
// parts (settings, the rest of the month, typed remarks)
// are read when they are used: the pictures of a month come through the
// chart's own picturesChanged. Window facts (sizes, what a window shows
// besides the state) belong to the windows, not here.
class AppState : public QObject
{
    Q_OBJECT
public:
    explicit AppState(QObject *parent = nullptr) : QObject(parent) {}

    // --- Settings ---
    const ProgramSettings &settings() const { return m_settings; }
    void setSettings(const ProgramSettings &settings);
    // Changes some of the settings: change(ProgramSettings &) alters a copy,
    // which is then set.
    template <typename Change>
    void changeSettings(Change change)
    {
        ProgramSettings s = m_settings;
        change(s);
        setSettings(s);
    }
    int penWidthValue() const;
    QString yearFolder() const { return m_settings.dataFolder + m_month.yearFolderName; }

    // --- The month shown ---
    // The whole month; a load sets it at once when it ends (one monthChanged
    // when it is another month, that is when the title is another), so
    // nobody reads a month loaded in part.
    const ShownMonth &shown() const { return m_month; }
    void setShown(const ShownMonth &month);
    // Its parts, for the commands that change one of them.
    const QString &userName() const { return m_month.userName; }
    void setUserName(const QString &name);
    const QString &currentTablePath() const { return m_month.tablePath; }
    void setCurrentTablePath(const QString &path);
    const QString &shownMonth() const { return m_month.month; } // two digits
    void setShownMonth(const QString &month);
    const QString &shownYear() const { return m_month.year; } // four digits
    void setShownYear(const QString &year);
    const QString &shownMonthName() const { return m_month.monthName; }
    void setShownMonthName(const QString &name);
    // Four-digit year of the year folder in use.
    const QString &yearFolderName() const { return m_month.yearFolderName; }
    void setYearFolderName(const QString &year);
    const QString &lastReadingLine() const { return m_month.lastReadingLine; }
    void setLastReadingLine(const QString &line);
    // The lines of the table file shown (the hidden line store).
    const QStringList &tableLines() const { return m_month.tableLines; }
    void setTableLines(const QStringList &lines);
    Real meanWeight() const { return m_month.meanWeight; }
    void setMeanWeight(Real weight);
    Real lastWeight() const { return m_month.lastWeight; }
    void setLastWeight(Real weight);
    // The lists the month's reading lines are collected into while it is
    // drawn.
    const MeanCollectors &collectors() const { return m_month.collectors; }
    void setCollectors(const MeanCollectors &collectors);

    // The hidden title text: "Kordavomesswerte  " + Datum + "  " + user name.
    const QString &titleText() const { return m_month.titleText; }
    void setTitleText(const QString &text);

    // The table file of the month shown: the current table, or, for a month
    // not saved yet, the canonical path it will be saved under.
    QString shownTablePath() const;
    // The remarks file of the month shown, beside its table file
    // (RemarksPathFor): the remarks are read from it and written back to it,
    // so typed remarks never land in another month's file.
    QString shownRemarksPath() const { return RemarksPathFor(shownTablePath()); }

    // What the program last read or wrote of the month's table file, and
    // the entries taken out of it for correction; a save of the month
    // compares the file with it (SaveMonthTable).
    const TableOnDisk &tableOnDisk() const { return m_month.tableOnDisk; }
    void setTableOnDisk(const TableOnDisk &known);

    // --- Shared with the entry dialog: its list in display form, its slot
    // check boxes and its year field ---
    const QStringList &entryList() const { return m_entryList; }
    void setEntryList(const QStringList &entries);
    const SlotFlags &slotFlags() const { return m_slotFlags; }
    void setSlotFlags(const SlotFlags &flags);
    const QString &entryYearField() const { return m_entryYearField; }
    void setEntryYearField(const QString &year);

    // --- The remarks of the month shown (the main window's remarks field) ---
    const QString &remarks() const { return m_remarks; }
    // Typed remarks: kept and marked as not yet saved.
    void editRemarks(const QString &text);
    // Replaces the remarks (without marking them changed) and says so.
    void replaceRemarks(const QString &text);
    // The remarks as read from the file at path (empty text: no file). A
    // later save of typed remarks to that file checks that it still holds
    // them.
    void replaceRemarksReadFrom(const QString &path, const QString &text);
    // True while typed remarks are not yet saved.
    bool remarksChanged() const { return m_remarksChanged; }
    // The shown month's remarks file is there but could not be read: the
    // remarks are emptied (remarksReplaced), and until other remarks replace
    // them nothing is saved over that file, so what it holds is not lost to
    // an empty or newly typed text.
    void replaceRemarksByUnreadableFile();
    bool remarksReadable() const { return m_remarksReadable; }
    // When the remarks were changed, writes them to the shown month's
    // remarks file and clears remarksChanged; the text stays. The file is
    // read first: when it holds other remarks than it held when the program
    // read (or wrote) it, someone else changed it, and the user is asked
    // whether the typed remarks replace those (Yes) or are added below them
    // (No); either way the remarks then are what the file holds. Fails with
    // "Fehler beim Erzeugen der Datei " + path when the file could not be
    // written, and with "Die Bemerkungen wurden nicht gespeichert, weil die
    // Datei " + path + " nicht gelesen werden konnte." while the month's file
    // could not be read; remarksChanged stays set then.
    Outcome writePendingRemarks();
    // writePendingRemarks, after which the remarks are emptied; nothing is
    // emptied when it fails.
    Outcome savePendingRemarks();

signals:
    void monthChanged();
    void entriesChanged();
    void remarksReplaced();

private:
    // Assigns and announces when the value differs.
    template <typename T>
    void assign(T &field, const T &value, void (AppState::*changed)())
    {
        if constexpr (std::equality_comparable<T>) {
            if (field == value)
                return;
        }
        field = value;
        emit(this->*changed)();
    }

    ProgramSettings m_settings;

    ShownMonth m_month;

    QStringList m_entryList;
    SlotFlags m_slotFlags = {true, true, true, true};
    QString m_entryYearField;

    QString m_remarks;
    bool m_remarksChanged = false;
    bool m_remarksReadable = true;
    // The remarks file last read or written, and the text it held then.
    QString m_remarksFile;
    QString m_remarksInFile;
};

// The question before typed remarks are written over remarks that were
// changed in the file since the program read it.
QString RemarksChangedElsewhereQuestion(const QString &path);

} // namespace kordavo
