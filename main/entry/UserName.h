#pragma once
#include "app/AppState.h"
#include "common/Outcome.h"
#include "common/Settings.h"

#include <QString>

namespace kordavo {

// The user name that begins every table file name.

inline const QString kUserNameRefusedMessage =
    QStringLiteral("Der Benutzername wird Teil jedes Tabellen-Dateinamens. Er darf deshalb keines der Zeichen / "
                   "und \\ und keine Steuerzeichen enthalten und nicht . oder .. lauten. Bitte geben Sie einen "
                   "anderen Namen ein.");

// The message for a name with characters the table files cannot hold
// (listed in chars).
QString UserNameCodePageMessage(const QString &chars);

// Confirms name as typed (not trimmed; empty is taken too): saves remarks
// typed for the month shown under the user they were typed for (and empties
// them), then stores the name and sets the title text. The result is the
// table shown last when its file name begins with the name (empty when
// there is none): the caller has it drawn. Fails, with nothing changed,
// with kUserNameRefusedMessage when the name cannot be part of a file name,
// with UserNameCodePageMessage when the table files could not hold it, and
// with the message of the remarks save when the typed remarks could not be
// saved.
Result<QString> ConfirmUserName(Settings &settings, AppState &state, const QString &name);

} // namespace kordavo
