/*
 * Checks ItemSortKey. It keeps the digits 1 to 9 of a code in order and drops zeros and other
 * characters, so "A-1020" gives 12. A code with no such digit, or a result beyond a 32-bit int,
 * gives 0.
 */
#include "core/catalogue/ItemCode.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ItemSortKey, KeepsDigitsOneToNineAndFitsA32BitInteger)
{
    const struct
    {
        QString code;
        int expected;
    } cases[] = {
        {u"A-1020"_s, 12},
        {u"0500"_s, 5},
        {u"10203"_s, 123},
        {u""_s, 0},
        {u"000"_s, 0},
        {u"بانادول"_s, 0},
        {u"2147483647"_s, 2147483647},
        {u"2147483648"_s, 0},
        {u"1234567891234"_s, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemSortKey(c.code), c.expected) << c.code.toStdString();
}
