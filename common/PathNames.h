#pragma once
#include <QString>

namespace kordavo {

// The user name as it may appear in a file or folder name: path separators
// and control characters become "_", so a path built from it always stays
// inside the folder it is meant for.
QString SafeUserNameForPath(const QString &userName);

// True when both paths name one file: the same text, or the same absolute
// path once "." and ".." are resolved (links are not followed). An empty
// path names no file.
bool SameFilePath(const QString &a, const QString &b);

} // namespace kordavo
