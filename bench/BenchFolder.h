#pragma once
// The main of a benchmark program that writes files: a temporary folder
// that also holds the settings, a GUI application without a display (fonts
// and pictures need one), then the benchmarks. The files go below
// BenchFolder().
#include "common/Settings.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace kordavo::bench {

inline QString &BenchFolder()
{
    static QString folder;
    return folder;
}

inline int RunInTemporaryFolder(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    BenchFolder() = folder.path();
    // Settings written on the way stay in the temporary folder.
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    Settings::setConfigFolder(folder.path());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kordavo::bench
