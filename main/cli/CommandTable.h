#pragma once
#include "cli/CommandLine.h"

#include <QList>

namespace kordavo::cli {

// Every command of kordavo-cli, in the order the help lists them. The only
// place that names them: the help, the argument checks and the dispatch
// are made from it.
const QList<Command> &commandTable();

} // namespace kordavo::cli
