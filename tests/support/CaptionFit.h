#pragma once
// Whether every caption of a window fits its control in the fonts we ship,
// and a registry of all windows of the programs, so one test holds every
// window to it.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace kordavo::test {

// One line per label, button, check box, radio button and group box of the
// window (and of every window below it) whose caption does not fit inside
// the control: "<window> / <control>: \"<text>\" needs W x H, has W x H".
// Hidden controls count too: they are shown at some point.
QStringList CaptionsThatDoNotFit(const QWidget *window);

// One line per visible control of the window (and of every window below it)
// that reaches out of the control or window it stands in, and per two
// visible controls standing side by side in one parent that overlap:
//   "<window> / <control>: lies outside <parent> (x,y w x h in w x h)"
//   "<window> / <control> overlaps <control> (x,y w x h)".
// Visible means not hidden in its window (the windows themselves need not
// show). Qt's own inner parts ("qt_..." names) are not controls. Two
// narrow rules tell a decoration from an overlap:
// - a plain frame (a Bevel, a QFrame itself) or a group box that holds no
//   visible control of its own decorates a control it encloses entirely;
//   any partial overlap counts;
// - a scroll area with a content widget is the background of what lies on
//   it: a control lying on the scroll area counts as overlapping only what
//   the scroll area shows there (the controls of its content, by the same
//   rules), and the content may be larger than the area (it scrolls).
QStringList ControlsThatOverlapOrLieOutside(const QWidget *window);

// One line per read-only text box of the window (and of every window below
// it) that cannot show each of its lines whole: a line wider than the box
// would need a horizontal scroll bar or be cut off, and lines below the
// box would need scrolling unless the box carries a vertical scroll bar of
// its own. "<window> / <control>: \"<line>\" needs W x H, has W x H".
QStringList TextBoxLinesThatDoNotFit(const QWidget *window);

// One line per window and control of the window (and of every window
// below it) that assistive technology cannot tell apart:
//   "<window> / <window>: role <role>, not a window"  (a top-level window)
//   "<window> / <control>: no accessible name"  (a control without caption)
//   "<window> / <control>: accessible name is its object name"
// Controls are what a user acts on or reads a value from: buttons, check
// and radio boxes, edit and spin fields, lists, tables, trees and combo
// boxes; Qt's own inner parts ("qt_..." names) are left to Qt.
QStringList ControlsWithoutAccessibleName(const QWidget *window);

// A window of one of the programs, made as the program makes it. What the
// factory returns owns every window it made (the main window owns its
// dialogs; a factory of a program that makes several top-level windows
// gives them a common parent).
struct WindowFactory {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
    // The form the windows are made in, when a program has more than one
    // ("touch 1280x800"); empty for the normal form.
    QString form;
};
std::vector<WindowFactory> &RegisteredWindows();

// What a factory returns when the program makes several top-level windows:
// it owns them without being a window itself, so no check counts it.
class WindowHolder : public QWidget
{
};

// A window folder registers its windows with a static object in a source
// file that it adds to the caption test:
//
//   static const kordavo::test::RegisterWindow abrako{
//       "Abrako", [] { return std::make_unique<TAbrakoForm>(); }};
struct RegisterWindow {
    RegisterWindow(const QString &name, std::function<std::unique_ptr<QWidget>()> make, const QString &form = {});
};

} // namespace kordavo::test
