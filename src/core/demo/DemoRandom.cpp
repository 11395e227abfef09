/*
 * Draws every choice from the seeded std::mt19937 with integer arithmetic, so a seed yields the
 * same choices everywhere.
 */
#include "DemoRandom.h"

int DemoRandom::between(int low, int high)
{
    if (high <= low)
        return low;
    const std::uint64_t range = std::uint64_t(std::int64_t(high) - low) + 1;
    // Rejecting the top of the 32-bit range keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - (std::uint64_t(1) << 32) % range;
    std::uint64_t value = next();
    while (value >= limit)
        value = next();
    return int(std::int64_t(low) + std::int64_t(value % range));
}

bool DemoRandom::percent(int chance)
{
    return between(1, 100) <= chance;
}

int DemoRandom::popular(int count)
{
    if (count <= 1)
        return 0;
    const double x = fraction();
    // Cubing skews the draws to small indexes: half of them fall below count / 8.
    return int(x * x * x * count);
}

double DemoRandom::cents(int low, int high)
{
    return between(low, high) / 100.0;
}
