#pragma once
#include <QString>
#include <QStringList>

namespace kordavo {

// The file that marks a Kordavo program folder. The build stages it and
// every installation puts it into the program folder, owned by whoever owns
// the folder (root in an install of root's).
inline constexpr char kProgramFolderMark[] = ".kordavo-programmordner";

// What a folder argument names, or why it must not be deleted.
struct FolderCheck {
    // The folder to delete: absolute, without "." and "..", no trailing
    // '/', and no symbolic link on the way to it.
    QString target;
    // German text when the argument is refused; empty when it may go.
    QString refusal;

    bool refused() const { return !refusal.isEmpty(); }
};

// Every rule that keeps a deletion to what it was made for and to exactly
// the folder the argument names (what a password prompt showed):
// - nothing, a relative path, and "/" are refused;
// - a symbolic link anywhere on the way is refused: the folder deleted is
//   the one the argument spells, never one a link leads to;
// - the system's top-level folders, the given home folders, and every
//   folder that holds one of them are refused;
// - the folder must exist, be a folder and not a link, and hold the mark
//   kProgramFolderMark as a plain file of the folder's own owner: Abrako
//   deletes Kordavo program folders only.
// Both the asking instance and the raised one go through here.
FolderCheck CheckFolderToDelete(const QString &argument, const QStringList &homeFolders);

// The home folders that are never deleted: every one of the password
// database, $HOME, and those of the users named by pkexec and sudo. These
// only add refusals, so a changed environment cannot unlock anything.
QStringList ProtectedHomeFolders();

// True when the folder (a descriptor, opened without following links) holds
// the mark as a plain file of the folder's own owner.
bool HoldsProgramFolderMark(int folderFd);
// The refusal of a folder argument that names no marked program folder.
QString NotAProgramFolderText(const QString &argument);

// The system's German wording for an errno value, for the reports.
QString SystemErrorText(int error);

} // namespace kordavo
