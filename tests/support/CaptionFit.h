#pragma once
// Whether every caption of a window fits its control in the fonts we ship,
// and a registry of all windows of the programs, so one test holds every
// window to it.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kordavo::test {

// One line per label, button, check box, radio button and group box of the
// window (and of every window below it) whose caption does not fit inside
// the control: "<window> / <control>: \"<text>\" needs W x H, has W x H".
// Hidden controls count too: they are shown at some point.
QStringList CaptionsThatDoNotFit(const QWidget *window);

// One line per read-only text box of the window (and of every window below
// it) that cannot show each of its lines whole: a line wider than the box
// would need a horizontal scroll bar or be cut off, and lines below the
// box would need scrolling unless the box carries a vertical scroll bar of
// its own. "<window> / <control>: \"<line>\" needs W x H, has W x H".
QStringList TextBoxLinesThatDoNotFit(const QWidget *window);

// A window of one of the programs, made as the program makes it. What the
// factory returns owns every window it made (the main window owns its
// dialogs; a factory of a program that makes several top-level windows
// gives them a common parent).
struct WindowFactory {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};
std::vector<WindowFactory> &RegisteredWindows();

// A window folder registers its windows with a static object in a source
// file that it adds to the caption test:
//
//   static const kordavo::test::RegisterWindow abrako{
//       "Abrako", [] { return std::make_unique<TAbrakoForm>(); }};
struct RegisterWindow {
    RegisterWindow(const QString &name, std::function<std::unique_ptr<QWidget>()> make);
};

} // namespace kordavo::test
