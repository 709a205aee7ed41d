#include "cli/CliCommands.h"

#include "cli/CliOutput.h"
#include "cli/CommandTable.h"
#include "common/Convert.h"
#include "common/Dialogs.h"

namespace kordavo::cli {
namespace {

// Messages go to stderr, one a line: what a command reports (ShowOutcome).
// Nothing is confirmed on the user's behalf.
class StderrMessages final : public Dialogs
{
public:
    StderrMessages() { setDialogs(this); }
    ~StderrMessages() override { setDialogs(nullptr); }
    StderrMessages(const StderrMessages &) = delete;
    StderrMessages &operator=(const StderrMessages &) = delete;

    MsgResult message(MsgType, const QString &text, MsgButtons buttons) override
    {
        writeTo(stderr, text + u'\n');
        switch (buttons) {
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::OkCancel: return MsgResult::Cancel;
        case MsgButtons::Ok: break;
        }
        return MsgResult::Ok;
    }
    QString fileDialog(const FileDialogRequest &) override { return {}; }
    std::optional<BgrColor> chooseColor(BgrColor) override { return std::nullopt; }
};

} // namespace

int run(const QStringList &args, const Settings &settings)
{
    StderrMessages messages;
    try {
        const CommandLine line = parse(commandTable(), args);
        // A value that is no number, met where a command reads one itself,
        // ends it with its message, as at a model's edge.
        int code = kError;
        reported(Converted([&] { code = line.command->run(line, settings); }));
        return code;
    } catch (const HelpRequested &) {
        writeTo(stdout, helpText());
        return kOk;
    } catch (const UsageError &e) {
        writeTo(stderr, e.text + QStringLiteral("\nDie Befehle zeigt: kordavo-cli --help\n"));
        return kUsage;
    }
}

} // namespace kordavo::cli
