#pragma once

#include <QString>
#include <stdexcept>

// A failed database step. `what()` carries the engine's text; windows show their own Arabic
// message.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, const QString& statement = {},
                     const QString& engineCode = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement),
          m_engineCode(engineCode)
    {
    }

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    // The engine's own code: SQLite's result code, PostgreSQL's SQLSTATE; empty when unknown.
    QString engineCode() const { return m_engineCode; }

private:
    QString m_message;
    QString m_statement;
    QString m_engineCode;
};
