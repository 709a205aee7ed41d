#pragma once
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <gtest/gtest.h>

namespace kordavo::test {

// A window's control (or menu entry) by its object name, as the window's
// form names it. A missing control fails the test.
template <typename T>
T *control(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

// The picture a picture control shows now, as the user sees it.
inline QImage shownPicture(const QObject *window, const char *name)
{
    const QLabel *picture = control<QLabel>(window, name);
    return picture ? picture->pixmap().toImage() : QImage();
}

} // namespace kordavo::test
