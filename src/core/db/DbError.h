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

    // Told when the server went away in the middle of the work: nothing of it was kept, and the
    // connection is opened again at the next use.
    static inline const QString ConnectionLostMessage =
        QStringLiteral("انقطع الاتصال بقاعدة البيانات على الخادم، لم يحفظ شيء من العملية. تحقق من "
                       "الخادم والشبكة ثم "
                       "أعد المحاولة");

    static inline const QString DiskFullMessage =
        QStringLiteral("القرص ممتلئ، لم يحفظ شيء من العملية. أفرغ مكاناً على القرص ثم أعد المحاولة");
    static inline const QString ReadOnlyMessage = QStringLiteral(
        "لا يمكن الكتابة في ملف قاعدة البيانات او في مجلده (للقراءة فقط)، لم يحفظ شيء من العملية");
    static inline const QString DamagedFileMessage =
        QStringLiteral("ملف قاعدة البيانات تالف او ليس قاعدة بيانات، لم يحفظ شيء من العملية");

    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    // The engine's own code: SQLite's result code, PostgreSQL's SQLSTATE; empty when unknown.
    QString engineCode() const { return m_engineCode; }

private:
    QString m_message;
    QString m_statement;
    QString m_engineCode;
};
