#pragma once
#include <QImage>

namespace kordavo {

// Icons of the gallery programs, drawn by code in the program icon's
// colours (a pale yellow chart sheet with a blue and a red curve).
// Any size; the drawing is laid out on a 64 x 64 grid and scaled.

// Bildoro: a fan of month pictures.
QImage drawBildoroIcon(int size);

// Nimbora: a month picture going into a cloud.
QImage drawNimboraIcon(int size);

} // namespace kordavo
