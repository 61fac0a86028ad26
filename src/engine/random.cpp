/*
 * Seeds the 64-bit Mersenne Twister from the clock's tick count and maps each draw uniformly onto
 * 0 .. n - 1.
 */
#include "random.h"

#include <cassert>
#include <chrono>

namespace drobinek {

void ClockRandom::Randomize() {
    Seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int ClockRandom::operator()(int n) {
    assert(n >= 1);
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

}  // namespace drobinek
