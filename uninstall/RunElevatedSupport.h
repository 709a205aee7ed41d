#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace kordavo {

// Exit codes of the raised second instance and of RunElevated.
inline constexpr int kExitAccessDenied = 5;    // marker given, but no raised rights
inline constexpr int kExitNoElevateProc = 127; // raised, but nothing registered to run
inline constexpr int kExitCancelled = 1223;    // the consent prompt was dismissed, or an abort
inline constexpr int kExitFailed = 31;         // any other failure
inline constexpr int kExitNotFound = 2;        // pkexec is not installed
inline constexpr int kStillActive = 259;       // never a final code

// The fixed identifier of the marker switch that tells the raised instance
// apart; both instances are the same program, so they agree on it.
QString ElevationMarkerId();
// "/" or "-" followed by the identifier, in any case.
bool IsMarkerSwitch(const QString &argument);
// The arguments for the operation, each put in double quotes when it holds
// a blank, joined by single blanks.
QString JoinParameters(const QStringList &arguments);

// True when the process runs with the rights of root.
bool IsElevated();

// The operation the raised instance performs. It gets the arguments that
// follow the marker switch (JoinParameters) and returns the exit code. It
// may throw ElevationAborted (code 1223); anything else thrown gives 31.
using ElevateProc = std::function<int(const QString &parameters)>;
void SetOnElevateProc(ElevateProc proc);

struct ElevationAborted : std::runtime_error {
    ElevationAborted() : std::runtime_error("aborted") {}
};

// Run at start, before any window. Returns the code the process ends with
// at once when the arguments hold the marker switch; nothing otherwise.
std::optional<int> HandleElevatedStart(const QStringList &arguments);

struct ElevatedRun {
    int exitCode = 0;
    // German text for a non-zero code, ready to be shown.
    QString message;
};

// With raised rights: runs the registered operation on parameters. Without:
// starts this program again through pkexec as
//   <own absolute path> passOn... <marker> parameters...
// (an argument list, never a shell line), so the raised instance sees the
// same first argument, and waits for it. The program file runs where it is,
// and only when nobody but root can change it (ReasonNotToRunAsRoot);
// otherwise nothing is started and the message says why and how to go on.
// A given wait procedure runs while it waits (the window keeps working);
// without one the call blocks. What the raised instance writes to its
// standard output is its German report and becomes part of the message.
ElevatedRun RunElevated(const QStringList &parameters, const QStringList &passOn,
                        const std::function<void()> &waitProc);

// Why a program file must not be run with root's rights, in German; empty
// when it may: the file and every folder above it belong to root, and no
// one else can write to them (a folder such as /tmp, which others may write
// to but whose entries only their owners can replace, counts as safe).
QString ReasonNotToRunAsRoot(const QString &program);

// Test seams. pkexec is taken from these folders first and only then
// looked for along PATH; tests empty the list to put their stand-in first.
// The raised-rights answer can be forced. Neither is reachable from outside
// the program.
void SetPreferredPkexecFolders(const QStringList &folders);
QStringList DefaultPkexecFolders();
void SetElevatedForTests(std::optional<bool> elevated);
// Takes the test program's own file for one that only root can change.
void SetOwnProgramTrustedForTests(bool trusted);

} // namespace kordavo
