#include "entry/UserName.h"

#include "data/MonthTable.h"
#include "common/Settings.h"

#include <algorithm>

namespace kordavo {

QString UserNameCodePageMessage(const QString &chars)
{
    return QStringLiteral("Der Name enthält Zeichen, die in den Tabellen-Dateien nicht gespeichert "
                          "werden können: ")
           + chars + QStringLiteral("\nBitte geben Sie den Namen ohne diese Zeichen ein.");
}

Result<QString> ConfirmUserName(Settings &settings, AppState &state, const QString &name)
{
    if (!IsAcceptableUserName(name)) {
        const QString outside = CharactersOutsideCodePage(name);
        return Outcome::failure(outside.isEmpty() ? kUserNameRefusedMessage : UserNameCodePageMessage(outside),
                                MsgType::Information);
    }
    // Remarks typed for the month shown belong to the user it is shown for:
    // they are saved under that user's name before the name changes, and
    // the next user's month starts without them. When they cannot be saved,
    // the name stays, so they are not lost.
    const Outcome saved = state.savePendingRemarks();
    if (!saved)
        return saved;
    state.setUserName(name);
    settings.set(setting::BenutzerName, name);
    state.setTitleText(QStringLiteral(" von ") + name);

    const QString stored = settings.text(setting::TabellenDateiName);
    if (stored.isEmpty() || name.isEmpty())
        return QString();
    // The file name is compared without regard to case; the file itself is
    // opened under its stored name, since the file system may tell case.
    const qsizetype cut = std::max({stored.lastIndexOf(u'\\'), stored.lastIndexOf(u':'), stored.lastIndexOf(u'/')});
    const QString fileName = stored.mid(cut + 1);
    return fileName.startsWith(name, Qt::CaseInsensitive) ? stored : QString();
}

} // namespace kordavo
