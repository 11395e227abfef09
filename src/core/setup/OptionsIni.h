#pragma once

#include "HomeFolder.h"
#include "core/db/ConnectionSettings.h"

#include <QString>

// Options.ini in the home folder, section "SqlServer". No file means the embedded database.
// Keys: "Engine" ("sqlite" or "postgresql"), "Name" (server host; empty = local socket),
// "Port", "Database", "Windows" (1 = log in as the operating-system user), "LoginName".
// The server password is never written here: it goes to the client password file "pgpass"
// beside it, readable by the owner only.
// Section "Setup", key "AdminPassword": the administrator's first password (default "pelux").
namespace OptionsIni {

struct SetupChoice
{
    Dialect::Engine engine = Dialect::Engine::SQLite;
    QString serverName;
    int port = 5432;
    bool osUserAuth = true;
    QString login;
    // Empty keeps the password already stored.
    QString password;
};

ConnectionSettings readConnection(const HomeFolder& home);
SetupChoice readSetupChoice(const HomeFolder& home);
// Writes the choice; throws std::runtime_error when the files cannot be written.
void writeSetupChoice(const HomeFolder& home, const SetupChoice& choice);

QString adminPassword(const HomeFolder& home);

// Section "Setup", key "ShowModules" = 1: the repair, restaurant and manufacturing menus are shown
// for a shop that uses them (hidden in the pharmacy edition).
bool showModules(const HomeFolder& home);

// Section "Setup", key "ShowTransfers" = 1: the menu entry of transfers between stores is shown.
bool showTransfers(const HomeFolder& home);

// Section "Setup", keys "BarcodeProgram" (default "BarCode") and "HelpDocument" (default
// "Help.pdf"): the barcode designer and the help document, relative to the home folder.
QString barcodeProgram(const HomeFolder& home);
QString helpDocument(const HomeFolder& home);
QString passwordFile(const HomeFolder& home);

} // namespace OptionsIni
