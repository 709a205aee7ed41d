#pragma once
#include <QStringList>

namespace kordavo {

// The families a text is drawn in. The windows and the charts name the
// faces they were designed with; those that no machine of ours has fall
// back to a shipped face of similar width: "MS Sans Serif" and "Arial
// Unicode MS" to Liberation Sans, so every text keeps the room it was laid
// out for. Other families are left to the system's own fall-back.
QStringList FamiliesWithFallback(const QStringList &families);

} // namespace kordavo
