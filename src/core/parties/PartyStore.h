#pragma once

#include "core/db/CardWalk.h"
#include "core/db/Numbering.h"
#include "core/db/Refusal.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class TDataMod;

// A supplier or a customer as stored in Customer00.
struct Party
{
    static constexpr double NoInsuranceNumber = -1;

    QString guid;
    PartyKind kind = PartyKind::Customer;
    int number = 0; // num and nnum hold the same value
    QString name;
    QString address;
    QString mobile;
    QString phone;
    QString email;
    QString notes;
    double openingBalance = 0;
    QString insurerGuid; // the null key when the party has no insurer
    QString insurerName;
    double insuranceNumber = NoInsuranceNumber;
    double share = 0; // the percentage of an invoice the insurer bears
};

// The party card's boxes as the user typed them; PartyStore::save() checks and converts them.
struct PartyEntry
{
    QString guid; // empty for a new party
    PartyKind kind = PartyKind::Customer;
    QString number;
    QString name;
    QString address;
    QString mobile;
    QString phone;
    QString email;
    QString notes;
    QString openingBalance;  // empty: 0
    QString insurerGuid;     // empty: none
    QString insuranceNumber; // empty: none
    QString share;           // empty: 0
};

// One candidate of a lookup box (a party or an insurer).
struct LookupRow
{
    QString name;
    QString guid;
    QString number;

    // The pick list's columns: name, key, number.
    QStringList pickCells() const { return {name, guid, number}; }
    // What a lookup box shows once one row is found: "number - name".
    QString shownAs() const { return number + QStringLiteral(" - ") + name; }
};

// A save or a link refused before anything was written.
class PartyRefused : public Refusal
{
public:
    using Refusal::Refusal;
};

namespace PartyStore {

// The pick list's rows of a lookup result.
QList<QStringList> pickRows(const QList<LookupRow>& rows);

// The card's texts for a stored party: numbers in the user's format, an insurance number of −1
// as an empty box.
PartyEntry entryOf(const Party& party, const QLocale& locale = QLocale());

int nextNumber(const TDataMod& data, PartyKind kind);

std::optional<Party> byGuid(const TDataMod& data, const QString& guid);
// The party of the kind with the number typed in `number`; nullopt when there is none or the
// text is not a whole number.
std::optional<Party> byNumber(const TDataMod& data, PartyKind kind, const QString& number);

// The party a card of the kind steps to, in the order (number, key); nullopt past either end.
// `from` holds the loaded party's number and key.
std::optional<Party> walk(const TDataMod& data, PartyKind kind, CardStep step,
                          const CardPosition& from = {});

// Parties of the kind whose name starts with `prefix` (any letter case, '%' and '_' taken
// literally), in number order, at most SearchListQueryLimit rows.
QList<LookupRow> findByName(const TDataMod& data, PartyKind kind, const QString& prefix);
// A lookup box's text: a whole number finds the party of the kind with that number, any other
// text searches the names as findByName() does.
QList<LookupRow> lookup(const TDataMod& data, PartyKind kind, const QString& text);
// The insurer box: a whole number finds the insurer with that number, any other text searches
// the insurers' names.
QList<LookupRow> findInsurers(const TDataMod& data, const QString& text);

// Checks every box, then inserts the party (a new key) or updates it, in one transaction.
// Numbers are unique within a kind only: a supplier and a customer may share one.
// Throws PartyRefused with the message for the user, nothing written; DbError when the database
// refuses. Returns the party as stored.
Party save(const TDataMod& data, const PartyEntry& entry);

// Links a supplier's account to a customer's (one more Connect_Table row, the next number).
// A pair may be linked more than once. Throws PartyRefused when either key is empty.
// Returns the link's number.
int linkAccounts(const TDataMod& data, const QString& supplierGuid, const QString& customerGuid);
// The supplier lookup of the linked-account report: as lookup(), among suppliers that have a
// link, each once.
QList<LookupRow> findLinkedSuppliers(const TDataMod& data, const QString& text);
// The customer of the supplier's first link; nullopt when the supplier has none.
std::optional<LookupRow> linkedCustomer(const TDataMod& data, const QString& supplierGuid);

} // namespace PartyStore
