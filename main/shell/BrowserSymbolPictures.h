#pragma once
#include "browser/BrowserChoice.h"

#include <QImage>

namespace kordavo {

// The pictures of the settings dialog's browser symbols, drawn here: a globe
// for the system's default browser and a coloured tile with a two-letter
// short name for each named browser. They stand for a choice; they copy no
// maker's logo.
inline constexpr int kBrowserSymbolSize = 40;
QImage BrowserSymbolPicture(BrowserSymbol symbol);
// The invisible placeholder of a browser that was not found.
QImage EmptySymbolPicture();

} // namespace kordavo
