#pragma once

#include "core/db/Dialect.h"

#include <QString>

// The command line of one run of vantorixa-torture; each mode reads the fields it names.
struct RunOptions
{
    Dialect::Engine engine = Dialect::Engine::SQLite;
    QString home;  // the shop's home folder; the run's own files go to its "torture" folder
    QString admin; // the admin tool the run drives
    int kills = 0;
    int processes = 0;
    int operations = 0;
    quint32 seed = 1;

    // "sqlite" or "postgresql", as the command line names it.
    QString engineName() const
    {
        return engine == Dialect::Engine::PostgreSQL ? QStringLiteral("postgresql")
                                                     : QStringLiteral("sqlite");
    }
    QString workFolder() const { return home + QStringLiteral("/torture"); }
};
