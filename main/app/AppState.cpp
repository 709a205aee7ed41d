#include "AppState.h"

#include "Convert.h"
#include "Dialogs.h"
#include "TextFile.h"

#include <QDir>

namespace kordavo {

int AppState::penWidthValue() const
{
    int v = 2;
    if (!penWidth.isEmpty())
        v = StrToInt(penWidth);
    return std::max(1, v);
}

QString AppState::remarksPathOfShownMonth() const
{
    return dataFolder + yearFolderName + QDir::separator() + SafeUserNameForPath(userName) + u'_'
           + shownMonth + u'_' + shownYear + QStringLiteral(".txt");
}

bool AppState::savePendingRemarks()
{
    if (!remarksChanged)
        return true;
    const QString path = remarksPathOfShownMonth();
    if (!WriteRemarksFile(path, remarks)) {
        MessageDlg(QStringLiteral("Fehler beim Erzeugen der Datei ") + path, MsgType::Warning);
        return false;
    }
    replaceRemarks(QString());
    return true;
}

void AppState::replaceRemarks(const QString &text)
{
    remarks = text;
    remarksChanged = false;
    emit remarksReplaced();
}

} // namespace kordavo
