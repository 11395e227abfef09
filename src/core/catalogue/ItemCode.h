#pragma once

#include <QString>

// The numeric sort key of an item code (Mat00.mn): the digits 1 to 9 of the code in order, the
// digit 0 dropped, read as a 32-bit integer; 0 when nothing is kept or the number does not fit.
int ItemSortKey(const QString& code);
