#include "core/db/Rounding.h"

#include <gtest/gtest.h>

// Halves exact in binary (0.0625) reach the tie as they are; decimal halves (0.0025) land on it
// after the division. Compared exactly: a result is the double nearest its decimal, so it equals
// the literal.
TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    const struct
    {
        double x, expected;
    } round3Cases[] = {
        {0.0625, 0.062},   {0.1875, 0.188},   {0.3125, 0.312},    {2.0625, 2.062},
        {-0.0625, -0.062}, {-0.1875, -0.188}, {0.0005, 0.0},      {0.0015, 0.002},
        {0.0025, 0.002},   {1.23456, 1.235},  {-1.23449, -1.234}, {1234.5625, 1234.562},
    };
    for (const auto& c : round3Cases)
        EXPECT_EQ(round3(c.x), c.expected) << "round3(" << c.x << ")";

    const struct
    {
        double x, expected;
    } round2Cases[] = {
        {0.125, 0.12}, {0.375, 0.38}, {0.625, 0.62}, {-0.125, -0.12}, {0.015, 0.02}, {0.025, 0.02},
    };
    for (const auto& c : round2Cases)
        EXPECT_EQ(round2(c.x), c.expected) << "round2(" << c.x << ")";
}
