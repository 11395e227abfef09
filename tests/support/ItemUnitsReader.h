#pragma once

#include "core/stock/ItemUnits.h"

#include <optional>

class TDataMod;

// The units of one stored item as the schema keeps them; nothing when the item does not exist.
// An empty factor reads as 1.
std::optional<ItemUnits> readItemUnits(const TDataMod& data, const QString& itemGuid);
