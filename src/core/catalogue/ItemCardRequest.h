#pragma once

#include <QString>

// Why the item card is opened, and what it hands back to its opener when it closes.
struct ItemCardRequest
{
    enum class Purpose
    {
        Browse,           // from the main menu: walk, create, change and delete items
        OpenCode,         // from the tree or the search window: show the item with `code`
        NewInCategory,    // from the tree: a new item in `categoryGuid`
        CreateForInvoice, // from the invoice window: a new item for a code nobody knew
        CreateForRepair,  // from the repair card: a new model under the brand `categoryGuid`
    };

    Purpose purpose = Purpose::Browse;
    QString code;
    QString categoryGuid;
    QString categoryName;

    // Every purpose but Browse closes the card after one save.
    bool closesAfterSave() const { return purpose != Purpose::Browse; }
};

// The item saved by the card; empty when the card closed without saving.
struct ItemCardResult
{
    QString guid;
    QString name;
    QString code;

    bool saved() const { return !guid.isEmpty(); }
};
