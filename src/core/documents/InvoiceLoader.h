#pragma once

#include "InvoiceDocument.h"

#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// The names a window shows beside a loaded line's keys.
struct LoadedLineNames
{
    QString item;
    QString itemCode;
    QString unit;
    QString store;
    QString currency;
};

// A stored document, ready for the invoice window or a script: its document as the save takes
// it back, and the names to show.
struct LoadedInvoice
{
    InvoiceDocument document;
    QList<LoadedLineNames> lineNames; // one per line of `document`, in the same order
    QString partyName;
    QString storeName;
    QString insurerName;
    int num = 0; // the internal number given at the first save
};

// The window a stored document belongs to, from its side, its party and whether it is executed
// (Au00.ch); an open order comes back as an order mode.
InvoiceMode StoredInvoiceMode(int typef, const QString& party, bool executed = true);

// The document with its lines (ordered by their line number) and every name, in one statement;
// nothing when there is no such document. Numbers become texts in the user's locale.
std::optional<LoadedInvoice> LoadInvoice(const TDataMod& data, const QString& invoiceGuid);
