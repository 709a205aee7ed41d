/*
 * Checks a tool command line against a table of Command records and shows those commands as help.
 * parse takes the first argument as the command name and hands each later argument to takeOperand
 * or takeOption. It then checks that no operand is missing and lets takeChoices settle the choice
 * options. Every problem is thrown as UsageError; "--help" is thrown as HelpRequested when it
 * appears as the command name or as an option. commandHelp builds the usage line from the same
 * records, so syntax and help agree.
 */
#include "cli/CommandLine.h"

#include <algorithm>

namespace kordavo::cli {
namespace {

// "a, b oder c"
QString choiceList(const QStringList &words)
{
    // With no words the result is an empty string, and with one word it is that word alone.
    if (words.size() < 2)
        return words.join(QString());
    // {"de", "iso"}, for example, gives "de oder iso".
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" oder ") + words.last();
}

QStringList wordsOf(const Option &option)
{
    QStringList words;
    for (const Choice &choice : option.choices)
        words << choice.word;
    return words;
}

bool isOption(const QString &arg)
{
    // A lone "-" is not an option, so it is taken as an operand.
    return arg.size() > 1 && arg.startsWith(u'-');
}

const Command &findCommand(const QList<Command> &commands, const QStringList &args)
{
    if (args.isEmpty())
        throw UsageError{QStringLiteral("Kein Befehl angegeben.")};
    // Only in the command's place here; after the command, takeOption handles it.
    if (args.first() == QStringLiteral("--help"))
        throw HelpRequested{};
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command &command) { return command.name == args.first(); });
    if (found == commands.end())
        throw UsageError{QStringLiteral("Unbekannter Befehl: ") + args.first()};
    return *found;
}

// The text after an option that needs one; `needs` says what, for the message.
QString optionText(const QStringList &args, qsizetype &i, const QString &needs)
{
    // Only emptiness is checked, so the next argument is taken even when it starts with "-".
    // "--bild --x", for example, takes "--x" as the file name.
    if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
        throw UsageError{QStringLiteral("Die Option ") + args.at(i) + QStringLiteral(" braucht ") + needs + u'.'};
    // Moving i past the value keeps parse from reading the value again as an argument.
    return args.at(++i);
}

} // namespace

void CommandLine::takeOperand(const QString &arg)
{
    // The count is checked before emptiness, so one argument too many is reported as such even
    // when it is empty.
    if (operands.size() == command->operands.size())
        throw UsageError{QStringLiteral("Zu viele Angaben für \"") + command->name + QStringLiteral("\": ") + arg};
    // The number already taken is the index of the operand being filled, which names it in the
    // message.
    if (arg.isEmpty())
        throw UsageError{QStringLiteral("Leerer Dateiname für ") + command->operands.at(operands.size())};
    operands << arg;
}

void CommandLine::takeOption(const QStringList &args, qsizetype &i)
{
    const QString &arg = args.at(i);
    if (arg == QStringLiteral("--help"))
        throw HelpRequested{};
    // Repeating any option fails, whether it is a flag or takes a value.
    if (m_values.contains(arg) || m_flags.contains(arg))
        throw UsageError{QStringLiteral("Die Option ") + arg + QStringLiteral(" ist doppelt angegeben.")};
    const auto option =
        std::find_if(command->options.begin(), command->options.end(), [&](const Option &o) { return o.name == arg; });
    if (option == command->options.end())
        throw UsageError{QStringLiteral("Unbekannte Option für \"") + command->name + QStringLiteral("\": ") + arg};
    switch (option->kind) {
    case OptionKind::Flag: m_flags.insert(arg); break;
    case OptionKind::File: m_values.insert(arg, optionText(args, i, QStringLiteral("einen Dateinamen"))); break;
    case OptionKind::Text: m_values.insert(arg, optionText(args, i, option->needs)); break;
    case OptionKind::Choice: {
        const QStringList words = wordsOf(*option);
        const QString word = optionText(args, i, QStringLiteral("eine Angabe: ") + choiceList(words));
        // The word must be one of the option's own words. This is what lets takeChoices map every
        // given word.
        if (!words.contains(word))
            throw UsageError{QStringLiteral("Unbekannte Angabe für ") + arg + QStringLiteral(": ") + word
                             + QStringLiteral(" (erlaubt: ") + choiceList(words) + QStringLiteral(")")};
        m_values.insert(arg, word);
        break;
    }
    }
}

void CommandLine::takeChoices()
{
    for (const Option &option : command->options) {
        if (option.kind != OptionKind::Choice)
            continue;
        // A default is set only for an option not given, and only when it has a default word.
        if (!m_values.contains(option.name) && !option.defaultWord.isEmpty())
            m_values.insert(option.name, option.defaultWord);
        // A default word that matches none of the choices leaves no entry behind, so choice then
        // returns the caller's absent value.
        for (const Choice &choice : option.choices) {
            if (m_values.contains(option.name) && choice.word == m_values.value(option.name))
                m_choices.insert(option.name, choice.value);
        }
    }
}

CommandLine parse(const QList<Command> &commands, const QStringList &args)
{
    CommandLine line;
    line.command = &findCommand(commands, args);
    bool optionsEnded = false;
    // The loop starts at 1 because the first argument is the command name.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Only the first "--" ends the options; any later "--" is an operand.
        if (!optionsEnded && arg == QStringLiteral("--"))
            optionsEnded = true;
        else if (optionsEnded || !isOption(arg))
            line.takeOperand(arg);
        else
            line.takeOption(args, i);
    }
    const Command &command = *line.command;
    // The message names the first operand that is missing.
    if (line.operands.size() < command.operands.size())
        throw UsageError{QStringLiteral("Es fehlt ") + command.operands.at(line.operands.size())
                         + QStringLiteral(" für \"") + command.name + QStringLiteral("\".")};
    // Runs after all arguments have been read, so defaults fill only the options that were not
    // given.
    line.takeChoices();
    return line;
}

QString commandHelp(const Command &command)
{
    QString text = QStringLiteral("  kordavo-cli ") + command.name;
    for (const QString &operand : command.operands)
        text += u' ' + operand;
    for (qsizetype i = 0; i < command.options.size(); ++i) {
        const Option &option = command.options.at(i);
        QString shown = option.name;
        if (option.kind == OptionKind::Choice)
            shown += u' ' + wordsOf(option).join(u'|');
        else if (option.kind != OptionKind::Flag)
            shown += u' ' + option.placeholder;
        // The option joins the previous bracket. A file option followed by a choice option marked
        // withPrevious, for example, reads "[--patientendaten DATEI.txt --ort
        // unter-grafik|vor-tabelle|nach-tabelle]".
        if (option.withPrevious) {
            text.chop(1); // the previous option's "]"
            text += u' ' + shown + u']';
            continue;
        }
        // A new line is indented by ten spaces, which puts the option under the start of the
        // operands.
        text += (option.newLine ? QStringLiteral("\n          ") : QStringLiteral(" ")) + u'[' + shown + u']';
    }
    text += u'\n';
    // Each help line is indented by six spaces, below the usage line.
    for (const QString &line : command.help)
        text += QStringLiteral("      ") + line + u'\n';
    return text;
}

} // namespace kordavo::cli
