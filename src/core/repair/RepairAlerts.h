#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDataMod;

// The repair cards still at the counter (not yet delivered), for the main window's repair panel.
namespace RepairAlerts {

// Work states of a card, as stored in Conserving00.WorkStat.
enum WorkState
{
    Finished = 0,
    UnderRepair = 1,
    Waiting = 2,
    Delivered = 3
};

// The panel shows at most this many cards.
constexpr int MaxCards = 999;

struct OpenCard
{
    int number = 0;
    QString customerName;
    QDate received;
    int state = Waiting;
    QString guid;
};

// The caption of a work state; empty for any other value.
QString stateCaption(int state);

// Open cards in receipt order, optionally of one state and received on one day.
QList<OpenCard> openCards(const TDataMod& data, std::optional<int> state = std::nullopt,
                          std::optional<QDate> received = std::nullopt);

} // namespace RepairAlerts
