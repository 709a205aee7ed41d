#pragma once
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kordavo {
class Settings;
}

namespace kordavo::cli {

// What an option is followed by on the command line.
enum class OptionKind {
    Flag,   // nothing
    File,   // a file name
    Choice, // one of a few words
    Text,   // a text the command checks itself
};

// A word of a choice option and what it stands for (an enumerator of the
// command's model, as a number).
struct Choice {
    QString word;
    int value;
};

struct Option {
    QString name;
    OptionKind kind;
    // What follows it in the usage line (file and text options).
    QString placeholder = {};
    // Text options: what the text must be, for the message when it is missing.
    QString needs = {};
    QList<Choice> choices = {};
    // Choice options: the word taken when the option is not given (none
    // when empty).
    QString defaultWord = {};
    // The usage line shows it in one pair of brackets with the option
    // before, as the two belong together.
    bool withPrevious = false;
    // The usage line goes on in a new line before it.
    bool newLine = false;
};

class CommandLine;
using CommandFunction = int (*)(const CommandLine &, const Settings &);

// One command of the tool: its syntax, its help and what runs it. The help,
// the argument checks and the dispatch are all made from these.
struct Command {
    QString name;
    QStringList operands; // their names, for the usage line and the messages
    QList<Option> options;
    QStringList help; // the lines under the usage line
    CommandFunction run;
};

// A command line that fits its command's syntax.
class CommandLine
{
public:
    const Command *command = nullptr;
    QStringList operands;

    bool flag(const QString &option) const { return m_flags.contains(option); }
    bool has(const QString &option) const { return m_values.contains(option); }
    // The file name, text or word given (or the choice's default word).
    QString value(const QString &option) const { return m_values.value(option); }
    // What the word of a choice option stands for; `absent` when neither
    // the option nor a default word is there.
    int choice(const QString &option, int absent) const { return m_choices.value(option, absent); }

private:
    friend CommandLine parse(const QList<Command> &commands, const QStringList &args);
    void takeOperand(const QString &arg);
    // The option at args[i] and, when it is followed by one, its value;
    // moves i past what it took.
    void takeOption(const QStringList &args, qsizetype &i);
    // The default words of the choice options not given, and what every
    // word given stands for.
    void takeChoices();

    QMap<QString, QString> m_values;
    QMap<QString, int> m_choices;
    QSet<QString> m_flags;
};

// A command line that is wrong, with what is wrong; ends the tool with kUsage.
struct UsageError {
    QString text;
};
// "--help" was given.
struct HelpRequested {
};

// Finds the command and checks the arguments against its syntax; throws
// UsageError or HelpRequested.
CommandLine parse(const QList<Command> &commands, const QStringList &args);

// "  kordavo-cli NAME OPERANDS [OPTIONS]" and the help lines, as the help
// shows the command.
QString commandHelp(const Command &command);

} // namespace kordavo::cli
