/*
 * Centres windows on their screen, keeps chosen windows centred through an event filter each time
 * they are shown, and raises the main window together with any open modal dialog. CentreOnScreen
 * is the one step that places a window.
 */
#include "common/ui/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace kordavo {
namespace {

class CentreWhenShown : public QObject
{
public:
    // The filter is parented to the window, so it is deleted with it; each call adds another
    // filter.
    explicit CentreWhenShown(QWidget &window) : QObject(&window), m_window(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Show) {
                CentreOnScreen(*m_window);
                m_paintPending = true;
            } else if (event->type() == QEvent::Paint && m_paintPending) {
                m_paintPending = false;
                QPointer<QWidget> window = m_window;
                // The second centring waits for the event loop, and QPointer guards against the
                // window being destroyed or hidden before the timer fires.
                QTimer::singleShot(0, this, [window] {
                    if (window && window->isVisible())
                        CentreOnScreen(*window);
                });
            }
        }
        // No event is consumed, so Show and Paint still reach the window as usual.
        return false;
    }

private:
    QWidget *m_window;
    bool m_paintPending = false;
};

} // namespace

void CentreOnScreen(QWidget &window, Qt::Orientations directions)
{
    // A window that fills the screen stays as it is: moving it would take
    // it out of that state.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect frame = window.frameGeometry();
    QPoint target = frame.topLeft();
    if (directions & Qt::Horizontal)
        target.setX(area.x() + area.width() / 2 - frame.width() / 2);
    if (directions & Qt::Vertical)
        target.setY(area.y() + area.height() / 2 - frame.height() / 2);
    if (target != frame.topLeft())
        window.move(target);
}

void KeepCentredOnScreenWhenShown(QWidget &window)
{
    new CentreWhenShown(window);
}

void BringProgramToFront(QWidget *mainWindow)
{
    // The main window comes first and the modal dialog second, so the dialog ends up raised above
    // it; a null or hidden entry is skipped.
    for (QWidget *window : {mainWindow, QApplication::activeModalWidget()}) {
        if (!window || !window->isVisible())
            continue;
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
}

} // namespace kordavo
