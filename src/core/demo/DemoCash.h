#pragma once

#include "DemoDocuments.h"

// The money that moves outside the goods documents: installments against the deferred invoices,
// the shop's sundry expenses and manual cash-box adjustments, written in one transaction.
struct DemoCash
{
    int payments = 0;
    int expenses = 0;
    int adjustments = 0;

    static DemoCash save(const TDataMod& data, DemoRandom& random,
                         const QList<DeferredInvoice>& deferred, const QDate& firstDay,
                         const QDate& until, const QString& userGuid);
};
