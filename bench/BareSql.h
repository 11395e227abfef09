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
// A new 50-line order saved, then read back, marked executed and posted.
Work saveAndExecuteOrder(const TDataMod& data, const BenchSamples& samples, const QString& user);
// Five transfer lines, their ten mirrored lines and ten stock moves.
Work changeFiveTransferLines(const TDataMod& data, const QString& transferGuid);
// The open sale orders with their parties and line values.
Work openOrders(const TDataMod& data);
// Every item's three retail prices raised by 1 %, rounded to three decimals, in one statement.
Work raiseRetailPrices(const TDataMod& data);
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
// Every item's stock in every store, with the items and stores to print.
Work quantities(const TDataMod& data);
// One item's lines of [from, to] with their headers and units.
Work itemMovement(const TDataMod& data, const QString& item, const QDate& from, const QDate& to);
// Every item and store's stock, with the names of the traded items and stores.
Work negativeQuantities(const TDataMod& data);
// The first units sold per item and month of a year in one store, with every item.
Work yearlySales(const TDataMod& data, const QString& store, int year);
// The first units sold per item in [from, to], with the items' names.
Work mostSold(const TDataMod& data, const QDate& from, const QDate& to);

} // namespace BareSql
