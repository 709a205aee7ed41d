#pragma once
// Helpers for window tests (link Qt6::Widgets and Qt6::Test).
#include <QAbstractSpinBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kordavo::test {

namespace detail {
// Runs an action once, after the dialog's Show and after the work its
// showing queued (a window's paint work runs right after it comes up).
class AfterShow : public QObject
{
public:
    AfterShow(QDialog *dlg, std::function<void()> action) : QObject(dlg), m_dlg(dlg), m_action(std::move(action))
    {
        dlg->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dlg && event->type() == QEvent::Show) {
            m_dlg->removeEventFilter(this);
            // Posted before the dialog's own show handling queues its work;
            // posting once more puts the action behind that work.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QMetaObject::invokeMethod(
                        this, [this] { run(); }, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run()
    {
        QPointer<QDialog> dlg = m_dlg;
        if (dlg->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
            m_action();
        }
        // A failing check never leaves the test waiting on a modal dialog.
        if (dlg && dlg->isVisible())
            dlg->reject();
        deleteLater();
    }

    QDialog *m_dlg;
    std::function<void()> m_action;
};
} // namespace detail

// Runs action once dlg is shown (modally) and the work of its showing has
// run; the dialog is closed afterwards if the action left it open. Gives
// the watch, which is gone once the action ran; deleting it earlier cancels
// the action (do so when the action refers to what ends before the dialog).
inline QPointer<QObject> whenShown(QDialog *dlg, std::function<void()> action)
{
    return new detail::AfterShow(dlg, std::move(action));
}

// Selects a field's text and types text over it, as a user does.
inline void retype(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace kordavo::test
