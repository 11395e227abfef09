#pragma once

#include "InvoiceLinesModel.h"
#include "core/documents/InvoiceMode.h"
#include "core/money/InvoiceValue.h"

// The most lines an order holds.
inline constexpr int MaxOrderLines = 999;

// The pick lists of an order window are numbered 20 after those of the invoice window.
constexpr int windowPickMode(const InvoiceMode& mode, int invoicePickMode)
{
    return mode.executed ? invoicePickMode : invoicePickMode + 20;
}

// What sets the line entry of one window apart from another's: the invoice window and the order
// window type their lines with the same steps and differ only in these.
struct GoodsLineSettings
{
    // What a code or name that finds no item does.
    enum class UnknownItem
    {
        CreateItem, // the row is emptied and the item card opens for a new item
        EmptyRow,   // the row is emptied
    };
    // Which stock and price warnings run while lines are entered. Both warn about the posted stock
    // of the line's store when its store is entered on the sale side.
    enum class Warnings
    {
        // In a plain sale while the main window's stock alerts are shown: the item's stock from
        // the documents when it is entered, and whether the store holds the quantity; on the sale
        // side a price below the purchase price.
        Invoice,
        // The posted stock when an item is entered: on the sale side none or below the minimum,
        // on the purchase side above the maximum.
        Order,
    };

    InvoiceMode mode;
    InvoiceLinesShape shape;
    UnknownItem unknownItem = UnknownItem::CreateItem;
    Warnings warnings = Warnings::Invoice;
    NetValueKind totalKind = NetValueKind::WindowTotal;

    static GoodsLineSettings invoice(const InvoiceMode& mode)
    {
        return {mode, {}, UnknownItem::CreateItem, Warnings::Invoice, NetValueKind::WindowTotal};
    }
    // An order's total is not rounded; its total column follows quantity × price.
    static GoodsLineSettings order(const InvoiceMode& mode)
    {
        return {mode,
                {MaxOrderLines, false, false},
                UnknownItem::EmptyRow,
                Warnings::Order,
                NetValueKind::Balance};
    }
};
