#pragma once
// The commands of kordavo-cli, as the command table runs them: each gets a
// command line that fits its syntax and returns the exit code.
#include "cli/CommandLine.h"

namespace kordavo::cli {

// The month of one table (CliMonthCommands.cpp).
int drawChart(const CommandLine &line, const Settings &settings);
int tableText(const CommandLine &line, const Settings &settings);
int browserPage(const CommandLine &line, const Settings &settings);
int means(const CommandLine &line, const Settings &settings);
int chartJpeg(const CommandLine &line, const Settings &settings);
int document(const CommandLine &line, const Settings &settings);

// Readings in and out as CSV (CliCsvCommands.cpp).
int exportCsv(const CommandLine &line, const Settings &settings);
int importCsv(const CommandLine &line, const Settings &settings);

} // namespace kordavo::cli
