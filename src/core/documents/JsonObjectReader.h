#pragma once

#include "InvoiceJson.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Guid.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QSet>
#include <QString>
#include <cmath>
#include <optional>

// Reads one JSON object of a document that scripts hand over.
// Every value read names its field in an error, and fields
// nobody read are refused, so that a misspelt name never passes silently.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue& value, const QString& path) : m_path(path)
    {
        if (!value.isObject())
            fail(QStringLiteral("must be an object"));
        m_object = value.toObject();
    }

    // The top object of a JSON text.
    static ObjectReader parsed(const QByteArray& json)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError)
            throw InvoiceJsonError(QStringLiteral("not valid JSON at offset %1: %2")
                                       .arg(error.offset)
                                       .arg(error.errorString()));
        return ObjectReader(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), {});
    }

    [[noreturn]] void fail(const QString& problem, const QString& field = {}) const
    {
        const QString name = field.isEmpty()    ? m_path
                             : m_path.isEmpty() ? field
                                                : m_path + u'.' + field;
        throw InvoiceJsonError(name.isEmpty() ? QStringLiteral("the document %1").arg(problem)
                                              : QStringLiteral("\"%1\" %2").arg(name, problem));
    }

    QString fieldPath(const QString& field) const
    {
        return m_path.isEmpty() ? field : m_path + u'.' + field;
    }

    // The value of a field; undefined when absent or null.
    QJsonValue take(const QString& field)
    {
        m_read.insert(field);
        const QJsonValue value = m_object.value(field);
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    bool has(const QString& field) const
    {
        return m_object.contains(field) && !m_object.value(field).isNull();
    }

    QString text(const QString& field)
    {
        const QJsonValue value = take(field);
        if (value.isUndefined())
            return {};
        if (!value.isString())
            fail(QStringLiteral("must be a text"), field);
        return value.toString();
    }

    QString key(const QString& field)
    {
        const QString value = text(field);
        if (!value.isEmpty() && !Guid::isValid(Guid::normalize(value)))
            fail(QStringLiteral("must be a key like {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"),
                 field);
        return Guid::normalize(value);
    }

    // A key that must be there; an empty text is no key.
    QString requiredKey(const QString& field)
    {
        const QString value = has(field) ? key(field) : QString();
        if (value.isEmpty())
            fail(QStringLiteral("is required"), field);
        return value;
    }

    // A number, kept as the text the save reads; empty when absent.
    QString number(const QString& field)
    {
        const QJsonValue value = take(field);
        if (value.isUndefined())
            return {};
        if (!value.isDouble())
            fail(QStringLiteral("must be a number"), field);
        return DisplayFormat::number(value.toDouble(), QLocale::c());
    }

    std::optional<int> integer(const QString& field)
    {
        const QJsonValue value = take(field);
        if (value.isUndefined())
            return std::nullopt;
        const double number = value.toDouble();
        if (!value.isDouble() || number != std::floor(number) || std::abs(number) > 2e9)
            fail(QStringLiteral("must be a whole number"), field);
        return int(number);
    }

    bool boolean(const QString& field)
    {
        const QJsonValue value = take(field);
        if (!value.isUndefined() && !value.isBool())
            fail(QStringLiteral("must be true or false"), field);
        return value.toBool();
    }

    // An ISO date; `whenAbsent` when the field is missing.
    QDate date(const QString& field, const QDate& whenAbsent = {})
    {
        const QString value = text(field);
        if (value.isEmpty())
            return whenAbsent;
        const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            fail(QStringLiteral("must be a date YYYY-MM-DD"), field);
        return date;
    }

    // The array of a field, each element read by `readOne(value, path)`; empty when absent.
    template <typename Element, typename ReadOne>
    QList<Element> list(const QString& field, ReadOne readOne)
    {
        const QJsonValue value = take(field);
        if (!value.isUndefined() && !value.isArray())
            fail(QStringLiteral("must be an array"), field);
        QList<Element> elements;
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            elements.append(
                readOne(array.at(i), fieldPath(QStringLiteral("%1[%2]").arg(field).arg(i))));
        return elements;
    }

    void refuseUnread() const
    {
        for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
            if (!m_read.contains(it.key()))
                throw InvoiceJsonError(
                    QStringLiteral("unknown field \"%1\"").arg(fieldPath(it.key())));
        }
    }

private:
    QJsonObject m_object;
    QString m_path;
    QSet<QString> m_read;
};

// A number the program keeps as text, as JSON: a number where it reads as one, absent when empty.
inline QJsonValue jsonNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QJsonValue::Undefined;
    const std::optional<double> value = DisplayFormat::parseNumber(text);
    return value ? QJsonValue(*value) : QJsonValue(text);
}
