#include "PathNames.h"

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

} // namespace kordavo
