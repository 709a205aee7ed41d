#pragma once
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QList>
#include <QString>

namespace kordavo {

class AppState;
class Settings;

// Opens the settings key with creation and writes every default
// (FirstRunDefaults).
void Wenn_Noch_Nicht_Installiert_SchreibRegistryEintraege(Settings &settings, const QString &programFolder);

// The start-up decision: first-run setup when "InstallOrt" is missing; the
// question when the program runs from another folder (No resets, Yes keeps);
// "Browser" written back as "standard" when it went missing.
void StartupDecision(Settings &settings, const QString &programFolder);

// The program folder: the current directory with a separator at the end.
QString CurrentProgramFolder();

// Appends the platform's separator when text does not end in one.
QString WithSeparator(const QString &text);

// Fills folders, picture paths, colours and "Grafikformat" /
// "Grafikformat" from the settings.
void ReadFoldersAndColours(const Settings &settings, AppState &state);

// What the deferred start-up reads: the values-above colour (0 when empty),
// the pen width ("2" when empty) and the last weight go into the state; the
// two display switches come back.
struct DisplaySettings {
    bool weightChart = false; // "FarbkurveGewichtAnzeigen" begins with "1"
    bool remarks = false;     // "BemerkungenAnzeigen" begins with "1"
};
DisplaySettings ReadDisplaySettings(const Settings &settings, AppState &state);

// The path of the table shown last ("TabellenDateiName"; empty when none is
// stored): a path stored without the data base is first tried below it.
QString TableShownLast(const Settings &settings, const QString &dataBase);

// Creates the data folder and the browser folder. Fails, with the messages
// of a folder that cannot be made, when the program has to end.
Outcome EnsureProgramFolders(const AppState &state);

// The year found in the title text: after a leading "Kordavomesswerte" is
// removed and the rest trimmed, the last of "199", "200", "201", "202",
// "203" that occurs starts a four-character year (empty when none does).
QString YearFromTitle(const QString &titleText);

// The year folder of the title shown: the year the title names becomes the
// year folder name, and the year folder is made when it is missing (fails
// with the message of a folder that cannot be made).
Outcome TakeYearFolderFromTitle(AppState &state);

} // namespace kordavo
