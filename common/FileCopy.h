#pragma once
#include <QString>

namespace kordavo {

// Copies source over target, or leaves target as it was. The bytes go to a
// temporary file in the target's folder, every read and write is checked,
// the copy is synced, and only a complete copy takes the target's name, so
// a crash, a kill or a full disk never leaves a truncated file under the
// real name (a sync client watching the folder may upload it at any moment).
bool copyFileAtomic(const QString &source, const QString &target, QString *error = nullptr);

} // namespace kordavo
