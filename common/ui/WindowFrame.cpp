#include "common/ui/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace kordavo {
namespace {

// The X11 window types of Qt's xcb platform (its "_q_xcb_wm_window_type"
// property): _NET_WM_WINDOW_TYPE_TOOLBAR and _NET_WM_WINDOW_TYPE_MENU.
constexpr int kXcbToolbar = 0x000008;
constexpr int kXcbMenu = 0x000010;
const char *const kXcbWindowType = "_q_xcb_wm_window_type";

// Qt's xcb platform reads the window type when the flags of a window are
// set; a widget's native window is made when it is first shown, and made
// again when it is rebuilt. So the type is given to the window each time it
// is shown, before the window manager sees it mapped.
class DeclareWindowType : public QObject
{
public:
    DeclareWindowType(QWidget &window, int type) : QObject(&window), m_window(window), m_type(type)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            declare();
        return false;
    }

private:
    void declare()
    {
        QWindow *native = m_window.windowHandle();
        if (!native || native->property(kXcbWindowType).toInt() == m_type)
            return;
        native->setProperty(kXcbWindowType, m_type);
        // The flags changed there and back: the platform writes the window's
        // properties again, the type with them.
        const Qt::WindowFlags flags = native->flags();
        native->setFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
        native->setFlags(flags);
    }

    QWidget &m_window;
    int m_type;
};

} // namespace

void SetFixedFrame(QWidget &window, FixedFrame frame)
{
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (frame.buttons == TitleButtons::CloseBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.staysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    window.setWindowFlags(flags);
    window.setFixedSize(window.size());
    if (frame.kind != WindowKind::Dialog && QGuiApplication::platformName() == QLatin1String("xcb"))
        new DeclareWindowType(window, frame.kind == WindowKind::MenuPanel ? kXcbMenu : kXcbToolbar);
}

} // namespace kordavo
