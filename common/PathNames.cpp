/*
 * Builds user names that are safe to use in paths, and compares paths first by their text, then by
 * their absolute form.
 */
#include "common/PathNames.h"

#include <QDir>
#include <QFileInfo>

namespace kordavo {

QString SafeUserNameForPath(const QString &userName)
{
    if (userName == u"." || userName == u"..")
        return QString(userName.size(), u'_');
    QString s = userName;
    for (QChar &c : s) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return s;
}

bool SameFilePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Relative paths resolve against the current folder, so "a/../b.tab" and "b.tab" name the same
    // file there.
    return a == b
           || QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace kordavo
