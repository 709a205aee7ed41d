#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/Numbers.h"

namespace kordavo {

// Every message box and file dialog of the programs goes through this seam.
// The windows install the real boxes; tests install a script that records
// each request and answers it; the command-line tool prints to stderr.

enum class MsgType { Information, Warning, Confirmation, Error, Plain };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString caption;
    QString directory; // start folder
    QString fileName;  // proposed name (may hold a pattern such as "*.tab")
    QString filter;    // Qt form: "Kordavotabellen (*.tab);;Alle Dateien (*.*)"
    QString defaultSuffix;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(MsgType type, const QString &text, MsgButtons buttons) = 0;
    // The chosen path, empty when the user cancelled.
    virtual QString fileDialog(const FileDialogRequest &request) = 0;
    // The chosen colour, nullopt when the user cancelled.
    virtual std::optional<BgrColor> chooseColor(BgrColor initial) = 0;
};

// The installed seam. Until one is installed, messages go to stderr and
// every question is answered with its first button.
Dialogs &dialogs();
// Installs d (not owned); nullptr restores the stderr default.
void setDialogs(Dialogs *d);

// Shorthands used throughout the programs.
void ShowMessage(const QString &text);
MsgResult MessageDlg(const QString &text, MsgType type, MsgButtons buttons = MsgButtons::Ok);

// A text quoted in a message: beyond 60 characters it is cut there and
// ends in "…", so a hand-edited file can never fill a message box.
QString QuotedForMessage(const QString &text);

// Turns the filter of the original form "Text|*.ext|Text|*.*" into Qt's form.
QString qtFileFilter(const QString &pipeFilter);

} // namespace kordavo
