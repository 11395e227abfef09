#pragma once

#include <QString>
#include <stdexcept>

// An operation refused before anything was written. `message` is the Arabic text for the user;
// `detail` carries the engine's text when the database failed. Each area refuses with its own
// type derived from this one, so that a caller may catch one area's refusals or all of them.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString& message, const QString& detail = {})
        : std::runtime_error(
              (detail.isEmpty() ? message : message + QStringLiteral(": ") + detail).toStdString()),
          m_message(message), m_detail(detail)
    {
    }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};
