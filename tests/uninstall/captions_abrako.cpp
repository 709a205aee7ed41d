// Abrako's window for the caption test, as it shows while it waits.
#include "support/CaptionFit.h"
#include "support/ScriptedDialogs.h"
#include "uninstall/TAbrakoForm.h"

#include <memory>

namespace {

const kordavo::test::RegisterWindow abrakoWindow{QStringLiteral("Abrako"),
                                                 [] { return std::make_unique<kordavo::TAbrakoForm>(QStringList{}); }};

} // namespace
