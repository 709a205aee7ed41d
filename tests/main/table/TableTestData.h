#pragma once
#include <QStringList>

namespace kordavo::test {

// A full month of March 2024: four readings every day, a weight in the
// morning and the evening of most days, a morning time of its own each day.
QStringList fullMonthLines();

} // namespace kordavo::test
