#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <bitset>

class TDataMod;

// A user holds 56 permission flags (users.ch1 … ch56); each enables one or more entries of the
// main window, named by their object names. Entries that need two flags at once are listed under
// both, and an entry is enabled only when every flag that lists it is held.
namespace Permissions {

constexpr int FlagCount = 56;

// The small buttons beside the party and store boxes of the invoice and order windows.
inline const QString PartyChevron = QStringLiteral("PartyChevron");
inline const QString StoreChevron = QStringLiteral("StoreChevron");

struct Flag
{
    int number;
    QString caption; // the check box of the permission window
    QStringList entries;
};

// Every flag, in number order.
const QList<Flag>& flags();
const Flag& flag(int number);

// Every entry some flag governs.
QStringList governedEntries();

} // namespace Permissions

// The flags of one user; flag n is allowed when users.ch<n> is non-zero.
class UserFlags
{
public:
    bool allows(int flag) const;
    void set(int flag, bool allowed);
    // An entry is enabled when the user holds every flag that governs it.
    bool enables(const QString& entry) const;

    friend bool operator==(const UserFlags&, const UserFlags&) = default;

private:
    std::bitset<Permissions::FlagCount + 1> m_bits;
};

// The flags of the user with this key; a missing user or a NULL column forbids.
UserFlags readUserFlags(TDataMod& data, const QString& userGuid);
