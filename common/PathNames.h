#pragma once
#include <QString>

namespace kordavo {

// The user name as it may appear in a file or folder name: path separators
// and control characters become "_", so a path built from it always stays
// inside the folder it is meant for.
QString SafeUserNameForPath(const QString &userName);

} // namespace kordavo
