#pragma once
#include <QString>

namespace kordavo {

// Copies source over target, or leaves target as it was. The bytes go to a
// file without a name in the target's folder (a hidden temporary name where
// the file system cannot do that), every read and write is checked, and only
// a complete copy takes the target's name, so a crash, a kill or a full disk
// never leaves a truncated file under the real name (a sync client watching
// the folder may upload it at any moment).
//
// Unlike writeFileAtomic the copy is not forced to the disk: the source
// stays where it is, so a copy lost to a power failure is made again by the
// next run, and a sync per picture would make copying a gallery dozens of
// times slower than copying it by hand.
bool copyFileAtomic(const QString &source, const QString &target, QString *error = nullptr);

} // namespace kordavo
