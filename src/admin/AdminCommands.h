#pragma once

#include <QStringList>

namespace AdminCommands {

// Runs one command line and returns the exit code:
//   [--home DIR] init
//   [--home DIR] check
//   [--home DIR] report --list
//   [--home DIR] report NAME [--OPTION VALUE …] --out FILE.pdf
// Data goes to standard output as JSON, one object per line; errors as one line on standard error.
// The exit codes are those of AdminOutput::Exit.
int run(QStringList arguments);

} // namespace AdminCommands
