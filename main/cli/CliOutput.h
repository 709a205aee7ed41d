#pragma once
// What every command of kordavo-cli writes and how: results on stdout,
// messages on stderr, files whole or not at all.
#include "common/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdio>

class QImage;

namespace kordavo::cli {

void writeTo(std::FILE *stream, const QString &text);

// A command that was told of a failure writes nothing more: it prints what
// it was told and ends with kError.
bool reported(const Outcome &outcome);

// The table is only ever read, and no output may land on another output;
// throws UsageError.
bool samePath(const QString &a, const QString &b);
void checkOutputs(const QString &table, const QStringList &outputs);

// Empty when the picture cannot be encoded.
QByteArray pngBytes(const QImage &picture);

// Writes every file or, when one cannot be written, removes the ones this
// call has written already and fails with the message.
Outcome writeOutputs(const QList<QPair<QString, QByteArray>> &files);

} // namespace kordavo::cli
