#pragma once

#include "HomeFolder.h"
#include "ProgramGlobals.h"

class TDataMod;

// The start-up steps the program and the admin command share. Each throws on failure
// (DbError from the engine, std::runtime_error otherwise) and leaves nothing half-written.
namespace Startup {

// Creates the home folder, creates the server database when missing, and opens the connection
// described by Options.ini.
void connect(TDataMod& data, const HomeFolder& home);

// Schema from Boot.sys beside the executable, first-run rows and global values, in one transaction.
ProgramGlobals provision(TDataMod& data, const HomeFolder& home);

} // namespace Startup
