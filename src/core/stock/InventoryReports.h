#pragma once

#include "SalesReports.h"
#include "core/db/Period.h"
#include "core/reports/ReportDefinition.h"
#include "core/reports/ReportGrid.h"
#include "core/reports/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <variant>

class TDataMod;

// What is on hand against the item limits, and how the stock of an item went: the reorder list,
// the inventory by supplier, the stock card of one item and the movement of every item. On-hand
// figures are InvoiceStockQuantity over every store: gifts counted, units matched by key.
namespace InventoryReports {

QString toOrderTitle(); // "Reinventory to reorder"
QString toOrderFile();  // "MD_Toorder.xlsx"
// Items (of the classification, by sort key) whose stock is at most their maximum: fields item
// (hidden), code "IF-Num", name "Description", min "Reorder Qty", max "Reorder", stock
// "Current Stock".
ReportGrid toOrder(const TDataMod& data, SalesReports::Classification classification);
// "Inventory To Order" in row 2, column 3; the headings in row 4 and each item from row 5, code
// in column 2.
Workbook toOrderWorkbook(const ReportGrid& grid);

struct SupplierItem
{
    QString supplier;
    QString supplierName;
    QString item;
    QString code;
    QString name;
    double min = 0;
    double reorder = 0; // max − stock
    double max = 0;
    double stock = 0;
    std::optional<double> period; // round3(stock / consump); none when consump is not above 0
};

QString supplierInventoryTitle(); // "Inventory Stock Levels By Supplier"
// Per supplier (the one given, or every supplier by number), every item of any of its documents.
QList<SupplierItem> supplierInventory(const TDataMod& data, const QString& supplier);
ReportDefinition supplierInventoryReport(const QList<SupplierItem>& items,
                                         const QDateTime& printedAt);

struct CardLine
{
    QString item;
    QString code;
    QString name;
    QDate date;
    int number = 0;    // Au00.num
    bool sold = false; // "Sold" for a sale-side document, else "Buying"
    double stock = 0;  // the item's stock over every store at the end of that date
};

QString stockCardTitle();     // "Stock card"
QString itemsMovementTitle(); // "Items Movement Between"
// The executed lines of [from, to] other than the opening stock, by date (of one item, or of
// every item when `item` is empty), each with the item's stock at the end of its date.
QList<CardLine> stockCard(const TDataMod& data, const QString& item, const Period& period);
// "Enter Item Name" without an item. An empty `itemName` prints the name the lines carry.
std::variant<ReportDefinition, QString> stockCardReport(const TDataMod& data, const QString& item,
                                                        const QString& itemName,
                                                        const Period& period);
ReportDefinition itemsMovementReport(const TDataMod& data, const Period& period);

} // namespace InventoryReports
