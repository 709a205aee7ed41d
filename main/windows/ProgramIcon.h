#pragma once
#include <QIcon>

namespace kordavo {

// The program's icon, drawn by code: a chart sheet with a red curve.
QIcon programIcon();

} // namespace kordavo
