#pragma once
#include "EntryModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kordavo {

// The main window's commands that bring a month into view or into the entry
// dialog, without the file choice and without showing any window.

// The filter of the file-open dialog, in its original form.
inline const QString kTableFileFilter =
    QStringLiteral("Kordavotabellen (*.tab)|*.tab|Alle Dateien|*.*");

// "Neu erstellen (neuer Monat oder Jahr)", up to showing the dialog: saves
// pending remarks, empties list and page lists, sets the date fields to the
// 1st of today's month and the slot to Morgens. Writes no table.
void BeginNewMonth(EntryModel &model);

// "und als Grafik anzeigen" after the file choice: saves pending remarks,
// resets the browser lists and the chart, and draws the chosen table.
void OpenAsChart(EntryModel &model, const QString &path);

// "und Tabelle bearbeiten" after the file choice, up to showing the dialog:
// the chosen table becomes the current one, its header and reading lines
// fill the list and the fields. False when the file could not be read (the
// warning was shown; the dialog is not shown then).
bool LoadForEditing(EntryModel &model, const QString &path);

// "aktuelle &bearbeiten", up to showing the dialog.
enum class CurrentMonthLoad { Loaded, NewMonthNeeded, ReadFailed };
CurrentMonthLoad LoadCurrentForEditing(EntryModel &model);

// --- User name ----------------------------------------------------------

inline const QString kUserNameRefusedMessage = QStringLiteral(
    "Der Benutzername wird Teil jedes Tabellen-Dateinamens. Er darf deshalb keines der Zeichen / "
    "und \\ und keine Steuerzeichen enthalten und nicht . oder .. lauten. Bitte geben Sie einen "
    "anderen Namen ein.");

// The message for a name with characters the table files cannot hold
// (listed in chars).
QString UserNameCodePageMessage(const QString &chars);

// Confirms name as typed (not trimmed; empty is taken too): stores it,
// sets the title texts, and draws the table shown last when its file name
// begins with the name. False, with a message and nothing changed, when the
// name cannot be part of a file name.
bool ConfirmUserName(AppState &state, const QString &name,
                     const std::function<void(const QString &)> &drawChart);

// --- Time presets -------------------------------------------------------

inline const QString kTimePresetsFileName = QStringLiteral("Uhrzeiten.txt");
inline const QString kOnlyDigitsAndColonMessage =
    QStringLiteral("Es sind nur Zahlen und der Doppelpunkt erlaubt.");
inline const QString kWrongTimeMessage =
    QStringLiteral("Falsche Eingabe der Uhrzeit.   Beispiel für richtige Eingabe: 06:00");

// Digits, ":" and the line-break characters.
bool PresetCharAllowed(QChar c);
// "Übernehmen" is enabled for a line of exactly five allowed characters.
bool TakeEnabledFor(const QString &line);
// Index of the first character that is not allowed; -1 when all are.
qsizetype FirstDisallowedPresetChar(const QString &text);
// A line that can be taken: five characters with its first ":" third.
bool IsPresetTime(const QString &line);
QString SelectedTimeCaption(const QString &line);

QString TimePresetsPath(const QString &programFolder);
// The presets file's lines; nullopt when there is none.
std::optional<QStringList> LoadTimePresets(const QString &programFolder);
// Replaces the presets file; shows the file error and returns false when it
// cannot be written.
bool SaveTimePresets(const QString &programFolder, const QStringList &lines);

} // namespace kordavo
