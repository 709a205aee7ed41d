#pragma once
#include <QString>
#include <QStringList>

namespace kordavo {
class Settings;
}

namespace kordavo::cli {

// Exit codes of kordavo-cli.
enum ExitCode : int {
    kOk = 0,
    kError = 1, // a message was shown: the file could not be read, a value is no number, ...
    kUsage = 2, // the command line is wrong
};

// The command list that "--help" prints.
QString helpText();

// Runs one command line (without the program name) in the current
// directory as the program folder. Writes results to stdout, messages to
// stderr, and returns the exit code. Needs a QGuiApplication. The tool
// changes no setting: it is given the read-only view.
int run(const QStringList &args, const Settings &settings);

} // namespace kordavo::cli
