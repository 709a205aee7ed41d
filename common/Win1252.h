#pragma once
#include <QByteArray>
#include <QString>

namespace kordavo {

// Every text file of the program is stored in Windows code page 1252.
// Characters the code page cannot hold are written as '?'.
QByteArray toWin1252(const QString &text);
QString fromWin1252(const QByteArray &bytes);
bool isWin1252Representable(QChar c);

} // namespace kordavo
