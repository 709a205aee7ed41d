#pragma once
#include <QString>
#include <QStringList>

namespace kordavo {

// What a folder argument names, or why it must not be deleted.
struct FolderCheck {
    // The folder to delete: absolute, its parent resolved, no trailing '/'.
    QString target;
    // German text when the argument is refused; empty when it may go.
    QString refusal;

    bool refused() const { return !refusal.isEmpty(); }
};

// Every rule that keeps a deletion away from folders that must never go:
// nothing, a relative path, "/", the top-level system folders, the given
// home folders, a symbolic link, and anything that is not an existing
// folder. Both the asking instance and the raised one go through here.
FolderCheck CheckFolderToDelete(const QString &argument, const QStringList &homeFolders);

// The home folders of the user on whose behalf the program runs: $HOME, the
// real user's, and the one who asked for raised rights (pkexec or sudo).
// These only add refusals, so a changed environment cannot unlock anything.
QStringList ProtectedHomeFolders();

// The system's German wording for an errno value, for the reports.
QString SystemErrorText(int error);

} // namespace kordavo
