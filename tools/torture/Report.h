#pragma once

#include <QJsonObject>

// What the driver prints: its summary as one JSON line on standard output, each fault and each
// worker's counts as one JSON line on standard error.
namespace Report {

void summary(const QJsonObject& object);
void detail(const QJsonObject& object);

} // namespace Report
