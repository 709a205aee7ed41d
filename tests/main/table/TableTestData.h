#pragma once
#include <QString>
#include <QStringList>

namespace kordavo::test {

// Reading lines as the file holds them, turned into the entry list's
// display form.
QStringList entryListOf(const QStringList &fileLines);

// A full month of March 2024: four readings every day, a weight in the
// morning and the evening of most days.
QStringList fullMonthLines();

// Runs a program and returns its standard output; empty when it failed.
QString runTool(const QString &program, const QStringList &args, int *exitCode = nullptr);

} // namespace kordavo::test
