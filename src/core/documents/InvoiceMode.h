#pragma once

#include "core/db/Guid.h"

#include <QString>

// The numbers every opening stock and every transfer's mirrored document carry (Au00.ordernum
// and num).
inline constexpr int OpeningStockNumber = -1;
inline constexpr int TransferNumber = -4;

// What an invoice or order window is for. The main window hands one to the window it opens, and
// the window keeps it for its whole life: a second window or a later command never changes it.
struct InvoiceMode
{
    // 1: goods go out (sale, purchase return); 0: goods come in (purchase, sale return, opening
    // stock).
    int saleSide = 1;
    // 1 only for the opening stock.
    int openingStockMode = 0;
    // -1 no return, 0 sale return, 1 purchase return.
    int returnKind = -1;
    // True for invoices (documents count at once); false for orders, which count once executed.
    bool executed = true;

    static constexpr InvoiceMode purchase() { return {0, 0, -1, true}; }
    static constexpr InvoiceMode sale() { return {1, 0, -1, true}; }
    static constexpr InvoiceMode saleReturn() { return {0, 0, 0, true}; }
    static constexpr InvoiceMode purchaseReturn() { return {1, 0, 1, true}; }
    static constexpr InvoiceMode openingStock() { return {0, 1, -1, true}; }
    static constexpr InvoiceMode purchaseOrder() { return {0, 0, -1, false}; }
    static constexpr InvoiceMode saleOrder() { return {1, 0, -1, false}; }

    constexpr bool isPlainPurchase() const
    {
        return saleSide == 0 && openingStockMode == 0 && returnKind == -1;
    }
    constexpr bool isPlainSale() const
    {
        return saleSide == 1 && openingStockMode == 0 && returnKind == -1;
    }
    // Invoices name a supplier or a customer; returns and the opening stock a pseudo party.
    constexpr bool hasRealParty() const { return isPlainPurchase() || isPlainSale(); }
    // The pseudo party of a return or the opening stock; empty for an invoice.
    QString pseudoParty() const
    {
        if (openingStockMode == 1)
            return PseudoParty::OpeningStock;
        if (returnKind == 0)
            return PseudoParty::SaleReturn;
        if (returnKind == 1)
            return PseudoParty::PurchaseReturn;
        return {};
    }

    friend constexpr bool operator==(const InvoiceMode&, const InvoiceMode&) = default;
};
