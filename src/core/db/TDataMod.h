#pragma once

#include "ConnectionSettings.h"
#include "DbQuery.h"
#include "Dialect.h"

#include <QSqlDatabase>
#include <QString>

// Owns the program's one database connection. Every operation runs its own local DbQuery on it,
// so no caller can overwrite another's result.
class TDataMod
{
public:
    static constexpr const char* DefaultConnectionName = "ADOConnection1";

    explicit TDataMod(const QString& connectionName = QLatin1String(DefaultConnectionName));
    ~TDataMod();
    TDataMod(const TDataMod&) = delete;
    TDataMod& operator=(const TDataMod&) = delete;

    // Opens the connection; throws DbError with the engine's text when it cannot.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;

    // The connection; one a statement found broken (the server went away) is opened again first,
    // outside a transaction, and a failure to do so throws DbError::ConnectionLostMessage.
    QSqlDatabase db() const;
    const Dialect& dialect() const { return m_dialect; }
    const ConnectionSettings& settings() const { return m_settings; }
    // A short description of where the data lives, for messages and the admin command.
    QString location() const;

    DbQuery query(const QString& statement) const { return DbQuery(db(), statement); }

    // Creates the server database when it is missing (the embedded file is created on open).
    static void ensureServerDatabase(const ConnectionSettings& settings);

private:
    QSqlDatabase connection() const;
    void reopenBroken() const;

    QString m_connectionName;
    Dialect m_dialect;
    ConnectionSettings m_settings;
};
