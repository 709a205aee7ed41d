#pragma once
#include <QObject>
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

} // namespace kordavo::test
