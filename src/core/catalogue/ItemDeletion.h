#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class TDataMod;

// Items are deleted only while nothing refers to them: a document line (invoices, orders,
// transfers), a repair card or its parts, a food bill, a recipe. Deleting the lines instead would
// silently change stored invoices, balances and the cash box.
namespace ItemDeletion {

// Thrown when an item still has references; nothing has been deleted.
class ItemInUse : public std::runtime_error
{
public:
    explicit ItemInUse(const QString& itemGuid)
        : std::runtime_error("item in use"), m_itemGuid(itemGuid)
    {
    }
    QString itemGuid() const { return m_itemGuid; }

private:
    QString m_itemGuid;
};

// The Arabic message for an item that cannot be deleted.
QString inUseMessage(const QString& itemName);

// The items of `items` that something refers to.
QStringList itemsInUse(const TDataMod& data, const QStringList& items);

// Deletes the item with its stock rows, extra barcodes and similar-item rows (both sides).
// Runs inside the caller's transaction; throws ItemInUse when the item has references.
void deleteItem(const TDataMod& data, const QString& itemGuid);

} // namespace ItemDeletion
