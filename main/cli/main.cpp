#include "cli/CliCommands.h"
#include "common/Settings.h"
#include "app/Startup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <memory>

namespace {

// stderr carries the program's own German messages, which scripts read;
// Qt's notes about the environment (a missing runtime folder and the like)
// stay out of it. Critical and fatal messages still get through.
QtMessageHandler g_standardMessages = nullptr;

void qtMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (g_standardMessages)
        g_standardMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    g_standardMessages = qInstallMessageHandler(qtMessages);
    // Fonts and painting need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The arguments are ours alone: Qt sees only the program name, so a
    // file named like one of Qt's own options is not taken away.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Numbers are read and written with our own German rules; the C library
    // must not apply the desktop's locale to them.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setOrganizationName(QStringLiteral("Marvolt"));
    QGuiApplication::setApplicationName(QStringLiteral("Kordavo"));
    // A store that was never set up reads as the first run would leave it
    // for this folder; nothing is written either way.
    const std::unique_ptr<kordavo::Settings> settings(
        kordavo::Settings::readOnlyViewWithFirstRun(kordavo::CurrentProgramFolder()));
    return kordavo::cli::run(args, *settings);
}
