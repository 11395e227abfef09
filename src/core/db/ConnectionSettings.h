#pragma once

#include "Dialect.h"

#include <QString>

// Where the database is and how to log in to it. The embedded engine needs only its file;
// the server takes a host (empty: the local socket), a port and either the operating-system
// user or a login whose password is kept in a client password file, never in Options.ini.
struct ConnectionSettings
{
    Dialect::Engine engine = Dialect::Engine::SQLite;
    QString sqliteFile;
    QString host;
    int port = 5432;
    QString database = QStringLiteral("VantoParmaM1");
    bool osUserAuth = true;
    QString login;
    QString passwordFile;
};
