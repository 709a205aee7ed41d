#pragma once
#include "Outcome.h"

#include <QList>
#include <QString>

namespace kordavo {

class AppState;

struct SettingDefault {
    QString name;
    bool isInteger = false;
    QString value;
};

// The values of the first-run setup in the order they are written.
QList<SettingDefault> FirstRunDefaults(const QString &programFolder);

// Opens the settings key with creation and writes every default.
void Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(const QString &programFolder);

// The start-up decision: first-run setup when "InstallOrt" is missing; the
// question when the program runs from another folder (No resets, Yes keeps);
// "Browser" written back as "standard" when it went missing.
void StartupDecision(const QString &programFolder);

// The start-up decision of a tool that changes no setting: the store is
// used read-only (see SettingsStore::useReadOnly), and a store that was never
// set up reads as the first-run setup would leave it for programFolder.
// Nothing is asked: the stored data location is kept.
void ReadOnlyStartupDecision(const QString &programFolder);

// The program folder: the current directory with a separator at the end.
QString CurrentProgramFolder();

// Appends the platform's separator when text does not end in one.
QString WithSeparator(const QString &text);

// Fills folders, picture paths, colours and "Grafikformat" /
// "LinieBeiNullUnterbrechen" from the settings.
void ReadFoldersAndColours(AppState &state);

// What the deferred start-up reads: the values-above colour (0 when empty),
// the pen width ("2" when empty) and the last weight go into the state; the
// two display switches come back.
struct DisplaySettings {
    bool weightChart = false; // "FarbkurveGewichtAnzeigen" begins with "1"
    bool remarks = false;     // "BemerkungenAnzeigen" begins with "1"
};
DisplaySettings ReadDisplaySettings(AppState &state);

// The path of the table shown last ("TabellenDateiName"; empty when none is
// stored): a path stored without the data base is first tried below it.
QString TableShownLast(const QString &dataBase);

// Creates the data folder and the browser folder. Fails, with the messages
// of a folder that cannot be made, when the program has to end.
Outcome EnsureProgramFolders(const AppState &state);

// The year found in the title text: after a leading "Kordavomesswerte" is
// removed and the rest trimmed, the last of "199", "200", "201", "202",
// "203" that occurs starts a four-character year (empty when none does).
QString YearFromTitle(const QString &titleText);

} // namespace kordavo
