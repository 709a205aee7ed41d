#pragma once
#include <QString>
#include <exception>

namespace kordavo {

// A text that should be a number but is not. Thrown where a value is read
// from text; the command that read it ends, and its boundary shows message().
class ConversionError : public std::exception
{
public:
    enum class Kind { Integer, Float, Date };
    ConversionError(QString text, Kind kind);
    const QString &text() const { return m_text; }
    Kind kind() const { return m_kind; }
    // "'abc' ist kein gültiger Ganzzahlwert.", "'32.01.2017' ist kein gültiges
    // Datum." and the like.
    QString message() const;
    const char *what() const noexcept override;

private:
    QString m_text;
    Kind m_kind;
    QByteArray m_what;
};

// Whole number; leading blanks are skipped, anything else is an error.
int StrToInt(const QString &text);
bool TryStrToInt(const QString &text, int &out);
// Decimal number with a decimal comma, blanks around it allowed.
long double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, long double &out);

} // namespace kordavo
