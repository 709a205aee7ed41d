#pragma once
#include "common/Dialogs.h"

class QWidget;

namespace kordavo {

// The real message boxes and file dialogs behind the seam.
class QtDialogs final : public Dialogs
{
public:
    MsgResult message(MsgType type, const QString &text, MsgButtons buttons) override;
    QString fileDialog(const FileDialogRequest &request) override;
    std::optional<BgrColor> chooseColor(BgrColor initial) override;
};

} // namespace kordavo
