#ifdef KORDAVO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>

#include "common/Settings.h"
#include "support/TestSettings.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // CTest starts every test in its build folder.
    if (qEnvironmentVariableIsEmpty("KORDAVO_TEST_BIN"))
        qputenv("KORDAVO_TEST_BIN", QDir::currentPath().toLocal8Bit());
    // Never touch the real settings of whoever runs the tests.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    kordavo::Settings::setConfigFolder(config.path());
    return RUN_ALL_TESTS();
}
