/*
 * An event filter that the dialog owns takes every Escape key press sent to the dialog itself, so
 * the dialog's own Escape handling never runs.
 */
#include "common/ui/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>

namespace kordavo {
namespace {

class EscapeSwallower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            // Returning true ends the event here, so QDialog's keyPressEvent, which rejects the
            // dialog on Escape, never sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepOpenOnEscape(QDialog &dialog)
{
    dialog.installEventFilter(new EscapeSwallower(&dialog));
}

} // namespace kordavo
