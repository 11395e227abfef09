#pragma once

#include "core/parties/PartyStore.h"

#include <QList>

class QWidget;

// What a lookup box does with the rows its text found: nothing found empties the box, one row is
// taken, several open the pick list, where the user may choose one or leave.
struct LookupChoice
{
    enum class Outcome
    {
        NothingFound,
        Found,     // the only row
        Picked,    // chosen in the pick list
        Cancelled, // the pick list was left without a choice: the box stays as it is
    };

    Outcome outcome = Outcome::NothingFound;
    LookupRow row;

    bool chosen() const { return outcome == Outcome::Found || outcome == Outcome::Picked; }
};

LookupChoice chooseLookupRow(QWidget* parent, const QList<LookupRow>& rows, int pickMode);
