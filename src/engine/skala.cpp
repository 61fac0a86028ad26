/*
 * Computes the scale factors and scaled lengths in long double, so truncation follows the header's
 * extended-format rule.
 */
#include "skala.h"

namespace drobinek {

// Refuses to compile where long double is no wider than double, since products near an integer
// would then round differently.
static_assert(sizeof(long double) > sizeof(double), "screen scaling needs the x87 extended format");

Skala ObliczSkale(int screenWidth, int screenHeight) {
    const long double x = static_cast<long double>(screenWidth) / 1366.0L * 1.5L;
    const long double y = static_cast<long double>(screenHeight) / 768.0L * 1.15L;
    return {static_cast<double>(x), static_cast<double>(y)};
}

int Scaled(int length, double factor, int add) {
    const long double v = static_cast<long double>(length) * static_cast<long double>(factor) + add;
    return static_cast<int>(v);  // the conversion truncates toward zero
}

}  // namespace drobinek
