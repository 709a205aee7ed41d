#pragma once
#include <QString>
#include <QStringList>

namespace kordavo {

struct FolderRemoval {
    bool removed = false;
    // German text when the folder was refused or something was left behind.
    QString reason;
    // What remains, one path each, in the order it was met.
    QStringList leftBehind;
};

// Deletes the folder with everything in it, without asking. The argument
// passes CheckFolderToDelete first (with ProtectedHomeFolders()); a refusal
// deletes nothing. The folder is opened along the path that was checked,
// never through a link, and must still hold its mark then. The walk holds a descriptor of every folder it works in
// and never follows a symbolic link: a link inside the tree is removed as a
// link, and a folder swapped for a link while the walk runs is treated as
// that link. Other file systems mounted inside the tree, bind mounts too,
// are left alone and named in the reason.
FolderRemoval RemoveFolderTree(const QString &folder);

} // namespace kordavo
