#pragma once
#include "common/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace kordavo {

// One thing the window does after an operation, in order: mostly a message
// for the user in the words the user reads, with the kind of box that shows
// it; or a document to open with the desktop's opener; or the message after
// which the program ends. The operation decides; only the window shows and
// opens.
struct Notice {
    enum class Kind { Message, Open, End };

    QString text; // the message, or the path of the document to open
    MsgType type = MsgType::Warning;
    // False for a message that reports no failure (a correction that was
    // made, a hint).
    bool failure = true;
    Kind kind = Kind::Message;

    bool operator==(const Notice &) const = default;
};

// What an operation below the windows reports back instead of showing a
// message box: whether everything went right, and the messages the user
// must read, in the order they arose. The window that started the operation
// shows them (ShowOutcome); the command-line tool prints them.
//
//   Outcome SaveSomething(...)
//   {
//       Outcome outcome;
//       if (!write(...))
//           return outcome.fail(QStringLiteral("Fehler beim Erzeugen der Datei ") + path);
//       outcome.tell(QStringLiteral("..."), MsgType::Information); // goes on
//       return outcome;
//   }
//
// An operation may go on after a failure that spoils only a part of its work
// (its description says so); ok() stays false then.
class Outcome
{
public:
    Outcome() = default;

    // A failure with its message.
    static Outcome failure(const QString &text, MsgType type = MsgType::Warning)
    {
        Outcome o;
        o.fail(text, type);
        return o;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QList<Notice> &notices() const { return m_notices; }
    // The messages' texts in order (documents to open are no messages).
    QStringList texts() const;
    // True when the operation asks to end the program (end()).
    bool endsProgram() const;

    // Something went wrong; text says what.
    Outcome &fail(const QString &text, MsgType type = MsgType::Warning);
    // Something went wrong that was reported elsewhere already (or that the
    // user is never told about).
    Outcome &failQuietly();
    // A message that reports no failure.
    Outcome &tell(const QString &text, MsgType type = MsgType::Information);
    // A document to open with the desktop's opener, after the messages
    // before it.
    Outcome &open(const QString &path);
    // An information box after which the program ends; nothing after it is
    // shown or opened.
    Outcome &end(const QString &text);
    // The messages of a part of the operation, in order; a failed part makes
    // the whole fail.
    Outcome &add(const Outcome &part);

    bool operator==(const Outcome &) const = default;

private:
    bool m_ok = true;
    QList<Notice> m_notices;
};

// An Outcome that carries the operation's result when there is one.
template <typename T>
class Result : public Outcome
{
public:
    Result() = default;
    Result(T value) : m_value(std::move(value)) {}
    Result(Outcome outcome) : Outcome(std::move(outcome)) {}

    bool hasValue() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    T valueOr(T fallback) const { return m_value.value_or(std::move(fallback)); }
    void setValue(T value) { m_value = std::move(value); }

private:
    std::optional<T> m_value;
};

// Shows every message of the outcome through the Dialogs seam and opens its
// documents, in order, up to and with a message that ends the program.
// Returns outcome.ok(). Windows and the program call this; the libraries
// below them never do.
bool ShowOutcome(const Outcome &outcome);

} // namespace kordavo
