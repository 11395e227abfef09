#pragma once

#include <QString>

class TDataMod;

// The start-up of the admin command, which provisions as the program does.
namespace AdminStartup {

// Runs "vantorixa-admin --home HOME init" to its end; throws when it fails.
void init(const QString& adminProgram, const QString& home);

// Makes `folder` the home of an empty database of the same engine as `data`: its own file, or
// for a server another database beside the measured one.
void prepareEmptyHome(const TDataMod& data, const QString& fullHome, const QString& folder);

} // namespace AdminStartup
