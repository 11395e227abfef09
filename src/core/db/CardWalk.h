#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

class TDataMod;

// The four moves of a card's navigation buttons.
enum class CardStep
{
    First,
    Previous,
    Next,
    Last
};

// A value a walk binds: a whole number or a text.
using CardValue = std::variant<int, QString>;

// Where a card stands when it steps to a neighbour.
struct CardPosition
{
    // None: a new card, from which next is the first card and previous the last.
    std::optional<CardValue> number = std::nullopt;
    // Empty: the card stands on its number alone, and the cards sharing it are stepped over.
    QString guid = {};

    // A card showing the stored row `guid` numbered `number`; a new card when `guid` is empty.
    static CardPosition shown(const CardValue& number, const QString& guid)
    {
        return guid.isEmpty() ? CardPosition{} : CardPosition{number, guid};
    }
};

// The cards of one table in the order (number column, guid), one indexed read a step. Rows
// without a number are never reached. The table, the column and the condition are the program's
// own texts, never the user's.
struct CardWalk
{
    QString table;
    QString numberColumn;
    QString condition = {}; // empty, or a condition with "?" markers, e.g. "Customer= ?"
    QList<CardValue> conditionValues = {}; // the condition's values in marker order

    // The key of the card `which` leads to from `from`; nothing past either end.
    std::optional<QString> step(const TDataMod& data, CardStep which,
                                const CardPosition& from = {}) const;
};

// The same moves over a list held in memory: the row `which` leads to from `row` (-1 when none is
// shown yet) in a list of `count` rows, held within the list so that past either end the end row
// is shown again; -1 for an empty list.
qsizetype stepInList(CardStep which, qsizetype row, qsizetype count);
