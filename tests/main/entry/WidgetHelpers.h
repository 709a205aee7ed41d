#pragma once
#include <QApplication>
#include <QDialog>
#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kordavo::test {

// Runs action once dlg is shown (modally) and its paint work has run; the
// dialog is closed afterwards if the action left it open, so a failing
// check never leaves a test waiting.
inline void whenShown(QDialog *dlg, std::function<void()> action)
{
    auto *timer = new QTimer(dlg);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, dlg, [dlg, timer, action] {
        if (!dlg->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QTimer::singleShot(40, dlg, [dlg, action] {
            action();
            if (dlg->isVisible())
                dlg->reject();
        });
    });
    timer->start();
}

inline void waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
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
