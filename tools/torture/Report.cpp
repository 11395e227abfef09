/*
 * Writes each JSON object as one compact line on standard output or standard error, flushing the
 * stream after every line so each is out at once.
 */
#include "Report.h"

#include <QJsonDocument>
#include <cstdio>

namespace Report {

namespace {

void printLine(const QJsonObject& object, FILE* stream)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fflush(stream);
}

} // namespace

void summary(const QJsonObject& object)
{
    printLine(object, stdout);
}

void detail(const QJsonObject& object)
{
    printLine(object, stderr);
}

} // namespace Report
