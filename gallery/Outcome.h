#pragma once
#include "Dialogs.h"

#include <QList>
#include <QString>

namespace kordavo::gallery {

// What a window does after an operation of the gallery models, in order:
// show a message, open a document with the shell, or show the message that
// ends the program. The models decide; only the windows show and open.
struct Step {
    enum class Kind { Show, Open, End };
    Kind kind = Kind::Show;
    MsgType type = MsgType::Plain;
    QString text; // the message, or the path to open

    static Step show(MsgType type, const QString &text) { return {Kind::Show, type, text}; }
    static Step open(const QString &path) { return {Kind::Open, MsgType::Plain, path}; }
    // An information box, after which the program ends.
    static Step end(const QString &text) { return {Kind::End, MsgType::Information, text}; }

    friend bool operator==(const Step &, const Step &) = default;
};

using Outcome = QList<Step>;

inline bool endsProgram(const Outcome &outcome)
{
    for (const Step &s : outcome) {
        if (s.kind == Step::Kind::End)
            return true;
    }
    return false;
}

} // namespace kordavo::gallery
