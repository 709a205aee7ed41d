#include "uninstall/Abrako.h"

#include "uninstall/FolderRules.h"
#include "common/MachPause.h"
#include "uninstall/RemoveFolderTree.h"

#include <cstdio>

namespace kordavo {

QString FolderArgument(const QStringList &arguments)
{
    if (arguments.isEmpty() || IsMarkerSwitch(arguments.constFirst()))
        return {};
    return arguments.constFirst();
}

ElevateProc MakeOnElevateProc(const QStringList &arguments, std::function<void(const QString &)> report)
{
    return [arguments, report = std::move(report)](const QString &parameters) {
        if (parameters != QStringView(kInstallUpdate))
            return 0;
        // The raised instance trusts nothing it was handed: the folder goes
        // through every refusal rule again inside RemoveFolderTree.
        const FolderRemoval removal = RemoveFolderTree(FolderArgument(arguments));
        if (removal.removed)
            return 0;
        if (report)
            report(removal.reason);
        return kExitFailed;
    };
}

void ReportToStandardOutput(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool NeedsWindow(const QStringList &arguments)
{
    return arguments.isEmpty() || (!IsElevated() && HasDisplay());
}

FangAnResult FangAn(const QStringList &arguments, TMachPause &pause, const std::function<void(bool)> &setBusy)
{
    FangAnResult result;
    pause.Pause(1000);
    if (arguments.isEmpty())
        return result;
    const QString folder = FolderArgument(arguments);
    if (IsElevated()) {
        const ElevatedRun run = RunElevated({QString::fromUtf16(kInstallUpdate)}, {folder}, {});
        result.endProgram = true;
        result.exitCode = run.exitCode;
        return result;
    }
    // No password is asked for a folder that would be refused anyway.
    const FolderCheck check = CheckFolderToDelete(folder, ProtectedHomeFolders());
    if (check.refused()) {
        result.exitCode = kExitFailed;
        result.message = check.refusal;
        return result;
    }
    if (setBusy)
        setBusy(true);
    // With the user's own rights first: a folder the user may delete (an
    // installation of the user's own) needs no administrator.
    const FolderRemoval own = RemoveFolderTree(folder);
    if (!own.removed) {
        // Only what is left is asked for, from the raised instance.
        TMachPause poll;
        const ElevatedRun run =
            RunElevated({QString::fromUtf16(kInstallUpdate)}, {folder}, [&poll] { poll.Pause(kElevatedPollMs); });
        result.exitCode = run.exitCode;
        if (run.exitCode != 0)
            result.message = own.reason + QStringLiteral("\n\n") + run.message;
    }
    if (setBusy)
        setBusy(false);
    return result;
}

} // namespace kordavo
