#pragma once
#include "common/Settings.h"

#include <QString>
#include <QVariant>

namespace kordavo::test {

// The settings of the test's own store (the folder the TestEnv points at),
// read and written as the program does. Every Settings object works on the
// same file, so what a test writes here the code under test reads.
Settings &storedSettings();

// The read-only view the galleries are given (a missing value reads empty).
const Settings &readOnlySettings();

// Writes a value seeded by a test under its catalogue name: an int as an
// integer, anything else as text. Fails the test for a name the catalogue
// does not know.
void seedSetting(const QString &name, const QVariant &value);

} // namespace kordavo::test
