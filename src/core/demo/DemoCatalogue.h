#pragma once

#include "DemoData.h"

#include <QList>
#include <QString>
#include <array>

class DemoRandom;
class TDataMod;

// An amount in hundredths as a card or a document's field takes it.
QString moneyText(qint64 hundredths);

// An item as the documents use it; every price in hundredths.
struct DemoItem
{
    QString guid;
    int units = 1;
    std::array<QString, 3> unitGuids;
    std::array<int, 3> factors{1, 1, 1};
    std::array<qint64, 3> purchase{};
    std::array<qint64, 3> retail{};
};

struct DemoParty
{
    QString guid;
    QString insurer; // empty: not insured
    int insuranceNumber = -1;
    int share = 0;
};

// The shop's reference data and catalogue, saved through the cards' own stores.
struct DemoCatalogue
{
    QList<QString> stores; // the main store first, then the pharmacy and the branch
    QString foreignCurrency;
    double foreignRate = 1;
    QList<QString> insurers;
    QList<DemoItem> items;      // the best sellers first
    QList<DemoParty> suppliers; // likewise
    QList<DemoParty> customers; // the cash customer first
    int barcodes = 0;
    int similarItems = 0;

    static DemoCatalogue build(const TDataMod& data, DemoRandom& random,
                               const DemoData::Request& request,
                               const DemoData::Progress& progress);
};
