#pragma once
#include <QString>
#include <QStringList>

namespace kordavo {

// Whether Kordavo works in touch mode: the entry dialog fills the screen and
// its fields open the touch keypad. On when Qt reports a touch screen, or
// when it is forced by the start option "--touch" or the environment
// setting KORDAVO_TOUCH=1 (for tests, and for touch screens that Qt does not
// report).
inline const QString kTouchOption = QStringLiteral("--touch");
inline const char *const kTouchEnvironment = "KORDAVO_TOUCH";

// A touch screen among Qt's input devices (needs a QGuiApplication).
bool TouchScreenPresent();
// The start option among the arguments, or the environment setting
// beginning with "1".
bool TouchModeForced(const QStringList &arguments);
bool TouchModeOn(const QStringList &arguments);

} // namespace kordavo
