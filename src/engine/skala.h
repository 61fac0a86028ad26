// Screen scale factors and the one rule every scaled length goes through.
#pragma once

namespace drobinek {

// Both factors are worked out in the x87 extended format (long double), left to
// right, and stored as the nearest double:
//   X = width / 1366 * 1.5,  Y = height / 768 * 1.15
struct Skala {
    double X = 1.5;
    double Y = 1.15;
};

Skala ObliczSkale(int screenWidth, int screenHeight);

// Trunc(L * F + add), the product formed in extended precision from the stored
// double factor, so that a product a hair below an integer stays below it
// (20 * Y at 768 pixels high is 22, not 23).
int Scaled(int length, double factor, int add = 0);

}  // namespace drobinek
