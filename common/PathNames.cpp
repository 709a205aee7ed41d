#include "PathNames.h"

namespace kordavo {

QString SafeUserNameForPath(const QString &userName)
{
    QString s = userName;
    for (QChar &c : s) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return s;
}

} // namespace kordavo
