/*
 * Decides touch mode: a forced start option or environment value wins before Qt's input devices
 * are queried.
 */
#include "shell/TouchMode.h"

#include <QInputDevice>

namespace kordavo {

bool TouchScreenPresent()
{
    const QList<const QInputDevice *> devices = QInputDevice::devices();
    for (const QInputDevice *d : devices) {
        if (d->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    }
    return false;
}

bool TouchModeForced(const QStringList &arguments)
{
    // mid(1) skips the program name at index 0; an unset variable reads as an empty string, which
    // fails startsWith.
    if (arguments.mid(1).contains(kTouchOption))
        return true;
    return qEnvironmentVariable(kTouchEnvironment).startsWith(u'1');
}

bool TouchModeOn(const QStringList &arguments)
{
    return TouchModeForced(arguments) || TouchScreenPresent();
}

} // namespace kordavo
