#pragma once
// Failed comparisons show texts as text, TABs as "\t".
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << QString(s).replace(u'\t', QStringLiteral("\\t")).toStdString() << '"';
}
