#include "Rounding.h"

#include <cmath>

namespace {

double roundToDecimals(double x, int decimals)
{
    const double step = std::pow(10.0, -decimals);
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, which is round-half-to-even by default.
    return std::nearbyint(x / step) / scale;
}

} // namespace

double round3(double x)
{
    return roundToDecimals(x, 3);
}

double round2(double x)
{
    return roundToDecimals(x, 2);
}
