#pragma once

#include <QList>
#include <QString>
#include <array>

class DemoRandom;

// Plausible Arabic names for the sample shop, composed from small word lists.
namespace DemoNames {

// How a kind of goods is packed: up to three units, each holding a whole number of the first.
struct Packing
{
    std::array<QString, 3> units; // an empty name: the form has no such unit
    QList<int> secondFactors;     // first units in a second unit
    QList<int> thirdTimes;        // second units in a third unit
};

struct ItemDescription
{
    QString name;
    QString foreignName;
    QString composition;
    QString substance;
    QString concentration;
    QString shape;
    QString pharmaceuticalForm;
    int family = 0; // items of one family are substitutes for each other
    Packing packing;
};

ItemDescription item(DemoRandom& random);

// How many company names there are; company(i) differs for every i below it.
int companyCount();
QString company(int index);

QString person(DemoRandom& random);
QString supplier(DemoRandom& random);
QString address(DemoRandom& random);
QString mobile(DemoRandom& random);

inline const QString CashCustomer = QStringLiteral("زبون نقدي");

// A 13-digit article number with its check digit: the country prefix, then `serial` spread over
// nine digits. Different serials below a billion give different numbers.
QString articleNumber(int prefix, int serial);

} // namespace DemoNames
