// The uniform integer source every draw of a question goes through.
#pragma once

#include <cstdint>
#include <random>

namespace drobinek {

class Random {
public:
    virtual ~Random() = default;
    // n >= 1; returns a value in 0 .. n - 1.
    virtual int operator()(int n) = 0;
    // Seeds from the clock; a scripted source ignores it.
    virtual void Randomize() {}
};

// The program's generator: fixed until Randomize() takes the clock, which the main
// window does once, when it is first shown.
class ClockRandom final : public Random {
public:
    void Randomize() override;
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    int operator()(int n) override;

private:
    std::mt19937_64 gen_;
};

}  // namespace drobinek
