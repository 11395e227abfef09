#include "PartyLookupBox.h"

#include "ui/kit/USearchG.h"

LookupChoice chooseLookupRow(QWidget* parent, const QList<LookupRow>& rows, int pickMode)
{
    if (rows.isEmpty())
        return {};
    if (rows.size() == 1)
        return {LookupChoice::Outcome::Found, rows.first()};
    const std::optional<PickRow> picked =
        TSearchForm::chooseRow(parent, PartyStore::pickRows(rows), pickMode);
    // A confirmed empty row carries no key: the same as leaving the list.
    if (!picked || picked->guid().isEmpty())
        return {LookupChoice::Outcome::Cancelled, {}};
    return {LookupChoice::Outcome::Picked, {picked->name(), picked->guid(), picked->number()}};
}
