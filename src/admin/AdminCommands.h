#pragma once

#include <QStringList>

namespace AdminCommands {

// Runs one command line ("[--home DIR] init", "[--home DIR] check") and returns the exit code.
// Data goes to standard output as JSON, one object per line; errors as one line on standard error.
int run(QStringList arguments);

} // namespace AdminCommands
