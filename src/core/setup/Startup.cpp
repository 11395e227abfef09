/*
 * Runs the two start-up stages in order. connect prepares the folder, reads Options.ini and opens
 * the connection. provision then reads Boot.sys, brings the open database up to date and completes
 * the global values, so it needs the connection that connect opened.
 */
#include "Startup.h"

#include "OptionsIni.h"
#include "Provisioning.h"
#include "core/db/TDataMod.h"
#include "core/schema/BootScript.h"

#include <stdexcept>

namespace Startup {

void connect(TDataMod& data, const HomeFolder& home)
{
    if (!home.ensureExists())
        throw std::runtime_error("cannot create the folder " + home.path().toStdString());
    const ConnectionSettings settings = OptionsIni::readConnection(home);
    // A missing server database is created before opening, since the connection needs it.
    TDataMod::ensureServerDatabase(settings);
    data.open(settings);
}

ProgramGlobals provision(TDataMod& data, const HomeFolder& home)
{
    const QString script = BootScript::readMasked(BootScript::defaultPath());
    ProgramGlobals globals = Provisioning::provision(data, script, OptionsIni::adminPassword(home));
    // These two values come from the connection and the home folder, which Provisioning never
    // sees.
    globals.serverName = data.location();
    globals.pictureFolder = home.pictureFolder();
    return globals;
}

} // namespace Startup
