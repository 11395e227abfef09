#pragma once

#include <QList>
#include <cstdint>
#include <random>

// Choices that come out the same for a seed on every platform and library version: the sequence
// of std::mt19937 is fixed by the standard, the standard distributions over it are not, so the few
// this generator needs are written here with integer arithmetic.
class DemoRandom
{
public:
    explicit DemoRandom(std::uint32_t seed) : m_engine(seed) {}

    // A whole number from `low` to `high`, both included.
    int between(int low, int high);
    // True `chance` times in a hundred.
    bool percent(int chance);
    // An index below `count`; small indexes are drawn far more often, as a few items and
    // customers make most of a shop's trade.
    int popular(int count);
    // An amount with two decimals from `low` to `high` hundredths, both included.
    double cents(int low, int high);

    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(between(0, int(list.size()) - 1));
    }

private:
    std::uint32_t next() { return std::uint32_t(m_engine()); }
    // In [0, 1), exactly representable.
    double fraction() { return next() / 4294967296.0; }

    std::mt19937 m_engine;
};
