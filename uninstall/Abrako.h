#pragma once
#include "uninstall/RunElevatedSupport.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kordavo {

class TMachPause;

// The action word that tells the raised instance to delete its folder.
inline constexpr char16_t kInstallUpdate[] = u"/install_update";
// How often the waiting first instance looks whether the raised one ended.
inline constexpr int kElevatedPollMs = 100;

// The folder handed to the program: its first argument, unless that is
// already the marker switch.
QString FolderArgument(const QStringList &arguments);

// The raised instance's work (OnElevateProc): for exactly "/install_update"
// it deletes the folder of the first argument and returns 0 when it is gone;
// otherwise it hands the German reason to report and returns 31. Any other
// parameters do nothing and return 0.
ElevateProc MakeOnElevateProc(const QStringList &arguments, std::function<void(const QString &)> report);

// Writes a report to standard output, where the waiting first instance
// reads it (or the user sees it in a terminal).
void ReportToStandardOutput(const QString &text);

// True when a window can be shown: a display, or a platform chosen for Qt.
bool HasDisplay();
// True when the program shows its window: it has no folder to delete, or it
// runs without raised rights where a window can be shown. Without a display
// the work is done all the same and the messages go to standard error.
bool NeedsWindow(const QStringList &arguments);

// What the program does once FangAn is through.
struct FangAnResult {
    bool endProgram = false; // ended with raised rights: exitCode is the program's
    int exitCode = 0;        // 0 when the folder is gone (or there was none)
    QString message;         // German text to show; empty when there is none
};

// The work at start: wait a second while events go on (the uninstaller can
// finish meanwhile), then, with a folder argument, delete it: directly with
// raised rights; otherwise with the user's own rights first, and only what
// is left through a raised second instance that is waited for while events
// go on. setBusy(true/false) brackets the work.
FangAnResult FangAn(const QStringList &arguments, TMachPause &pause, const std::function<void(bool)> &setBusy);

} // namespace kordavo
