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
// The cash documents, payments and sundry bills of [from, to].
Work cashBox(const TDataMod& data, const QDate& from, const QDate& to);
// The customer's documents with their statement values, payments and balance.
Work statement(const TDataMod& data, const QString& customer);
// Sales and returns values, quantities per item and the items' average costs.
Work profit(const TDataMod& data, const QDate& from, const QDate& to);

} // namespace BareSql
