/*
 * Turns an item code into its numeric sort key: "A105" keeps 1 and 5, giving 15; Arabic-Indic
 * digits are skipped.
 */
#include "ItemCode.h"

#include <limits>

int ItemSortKey(const QString& code)
{
    qint64 key = 0;
    for (const QChar c : code) {
        if (c < u'1' || c > u'9')
            continue;
        key = key * 10 + (c.unicode() - u'0');
        if (key > std::numeric_limits<int>::max())
            return 0;
    }
    return int(key);
}
