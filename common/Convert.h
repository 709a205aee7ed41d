#pragma once
#include "common/Outcome.h"

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>

namespace kordavo {

// A text that should be a number but is not. Thrown where a value is read
// from text; it never leaves the model that reads: the model's edge
// (Converted) ends the command there and reports message() as its failure.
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

// The edge of a model: runs one of its commands and returns what it reports.
// A text that is no number ends the command; the message of its
// ConversionError becomes the command's failure (an error box), and ended
// runs first (a model shows its state again). A command returns nothing,
// an Outcome or a Result; the edge returns an Outcome or that Result.
template <typename Command>
auto Converted(Command &&command, const std::function<void()> &ended = {})
{
    using Returned = std::invoke_result_t<Command &>;
    using Reported = std::conditional_t<std::is_void_v<Returned>, Outcome, Returned>;
    try {
        if constexpr (std::is_void_v<Returned>) {
            command();
            return Reported();
        } else {
            return Reported(command());
        }
    } catch (const ConversionError &e) {
        if (ended)
            ended();
        return Reported(Outcome::failure(e.message(), MsgType::Error));
    }
}

} // namespace kordavo
