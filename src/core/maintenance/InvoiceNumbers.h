#pragma once

#include "core/db/Refusal.h"

#include <QList>

class TDataMod;

// Gives every document the number it was first saved under (Au00.ordernum := num), for a
// database whose numbers were changed by hand. Transfers and opening stocks keep their fixed
// numbers.
namespace InvoiceNumbers {

class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

// Two or more documents of one side that would share a number.
struct Clash
{
    int saleSide = 0;
    int number = 0;
    int documents = 0;
};

QList<Clash> clashes(const TDataMod& data);

// Renumbers in one transaction; returns how many documents changed their number. Refused, with
// the clashes listed and nothing changed, when two documents of one side would share a number.
int match(const TDataMod& data);

} // namespace InvoiceNumbers
