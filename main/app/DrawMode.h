#pragma once

namespace kordavo {

// How a month is drawn. "Mittelwerte" draws the month twice over one
// template: the readings, then the monthly mean lines over them.
struct DrawMode {
    // Draw each day's mean and the month's mean lines instead of the
    // readings.
    bool means = false;
    // The chart template is already on the canvas and stays: this drawing
    // goes over the one before.
    bool templateLoaded = false;
};

} // namespace kordavo
