#pragma once
#include "entry/EntryModel.h"
#include "common/Outcome.h"

#include <QString>

namespace kordavo {

// The main window's commands that bring a month into view or into the entry
// dialog, without the file choice and without showing any window. Each
// returns what the user must be told.

// The filter of the file-open dialog, in its original form.
inline const QString kTableFileFilter = QStringLiteral("Kordavotabellen (*.tab)|*.tab|Alle Dateien|*.*");

// "Neu erstellen (neuer Monat oder Jahr)", up to showing the dialog: saves
// pending remarks, empties list and page lists, sets the date fields to the
// 1st of today's month and the slot to Morgens. Writes no table. Remarks
// that cannot be saved are reported and the command goes on.
Outcome BeginNewMonth(EntryModel &model);

// "und als Grafik anzeigen" after the file choice: saves pending remarks,
// resets the browser lists and the chart, and has the chosen table drawn.
Outcome OpenAsChart(EntryModel &model, const QString &path);

// "und Tabelle bearbeiten" after the file choice, up to showing the dialog:
// the chosen table becomes the current one, its header and reading lines
// fill the list and the fields. Fails with "Fehler Lesen der Datei!" when
// the file could not be read (the dialog is not shown then).
Outcome LoadForEditing(EntryModel &model, const QString &path);

// "aktuelle &bearbeiten", up to showing the dialog. ReadFailed comes with
// the failure's message.
enum class CurrentMonthLoad { Loaded, NewMonthNeeded, ReadFailed };
Result<CurrentMonthLoad> LoadCurrentForEditing(EntryModel &model);

} // namespace kordavo
