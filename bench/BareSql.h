#pragma once

#include "BenchSamples.h"

#include <functional>

class TDataMod;

// The best SQL we can write for each operation, run through the program's connection with
// statements prepared once: the reference each of the program's figures is divided by.
namespace BareSql {

using Work = std::function<void()>;

Work resolveItemCode(const TDataMod& data, const QStringList& codes);
Work resolveBarcode(const TDataMod& data, const QStringList& barcodes);
Work namePrefix(const TDataMod& data, const QStringList& prefixes);
Work saveNewInvoice(const TDataMod& data, const BenchSamples& samples, const QString& user);
Work changeFiveLines(const TDataMod& data, const QString& invoiceGuid);
Work stockOfPair(const TDataMod& data, const QList<StockKey>& pairs);
Work stockOfAll(const TDataMod& data);
Work balanceOfCustomer(const TDataMod& data, const QStringList& customers);
Work balanceOfAll(const TDataMod& data);
Work itemTreeTopLevel(const TDataMod& data);

} // namespace BareSql
