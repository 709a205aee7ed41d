#pragma once

#include <QRect>
#include <QSize>

namespace kordavo {

// Which of the main window's height rules applies: the window's height
// follows its visible parts, but the start-up, a resize and a switch of the
// settings dialog's display boxes each size the window without weight chart
// or remarks their own way.
enum class MainWindowHeight {
    AtStartup,   // neither part: the chart and the legend strip only
    AfterResize, // neither part: 549; the weight chart alone: 795 - 96
    AfterSwitch, // neither part: 549
};

// What the main window's layout depends on.
struct MainWindowParts {
    bool weightShown = false;
    bool remarksShown = false;
    bool maximised = false;
    // The scroll box's visible area.
    QSize box;
    // The weight chart picture's height.
    int weightPictureHeight = 0;
    // The remarks field as it stands: its left and its size are form data.
    QRect remarksField;
    // The captions' sizes in the fonts they have in this state.
    QSize weightLabel;
    QSize remarksLabel;
    // How far the remarks caption stands above the remarks field: the
    // start-up places it 17 pixels above, a switch of the display boxes 15.
    int remarksLabelGap = 17;
    MainWindowHeight heightRule = MainWindowHeight::AfterResize;
};

// Where each part of the main window goes, and the window's height.
struct MainWindowGeometry {
    QRect chart;         // Image
    QRect weightChart;   // GewichtImage
    QRect weightLabel;   // GewichtLabel
    QRect remarks;       // RichEdit1
    QRect remarksLabel;  // BemerkungLabel
    int legendWidth = 0; // Image2, the legend strip's picture
    QSize content;       // what the scroll box scrolls over
    // The window's outer height (frame and title bar included); 0 while
    // maximised, when the window keeps the screen's height.
    int outerHeight = 0;
};

// The one place the main window's parts are placed and its height is
// decided: below the chart (570 x 464, or the scroll box less 4 by 24 when
// maximised) the weight chart 20 pixels down with its caption centred above
// it, then the remarks field 20 pixels down with its caption, each only
// when shown. Maximised, the weight chart is 58 pixels higher than its
// picture and the remarks are not part of the layout.
MainWindowGeometry LayOutMainWindow(const MainWindowParts &parts);

} // namespace kordavo
