#pragma once

#include <QString>

// Item pictures live in the home folder's picture folder, one file per item, named by the item's
// key without braces and keeping the extension of the file it was copied from.
namespace ItemPicture {

// The item's picture file; empty when it has none.
QString find(const QString& folder, const QString& itemGuid);
// Copies `source` in as the item's picture, replacing any earlier one. Returns the new file, or
// an empty text when the copy failed; the earlier picture then stays.
QString replace(const QString& folder, const QString& itemGuid, const QString& source);
// Removes the item's picture; true when none is left.
bool remove(const QString& folder, const QString& itemGuid);

} // namespace ItemPicture
