#pragma once
#include <QString>

namespace kordavo {

// The user name as it may appear in a file or folder name: path separators
// and control characters become "_", and the names "." and ".." (which
// would name the folder itself or the one above as a whole) become "_" and
// "__", so a path built from it always stays inside the folder it is meant
// for. Every other name comes back unchanged: files saved under it keep
// their names.
QString SafeUserNameForPath(const QString &userName);

// True when both paths name one file: the same text, or the same absolute
// path once "." and ".." are resolved (links are not followed). An empty
// path names no file.
bool SameFilePath(const QString &a, const QString &b);

} // namespace kordavo
