/*
 * Draws a sum of two numbers from 11 to 19 and judges typed answers, counting wrong ones until the
 * third gives up.
 */
#include "adult_lock.h"

namespace drobinek {

namespace {

constexpr int kCount = AdultLock::kMost - AdultLock::kLeast + 1;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

AdultLock::AdultLock(const TUstawienia& settings, Random& random) : settings_(settings), random_(random) {}

bool AdultLock::Ask() {
    if (!settings_.Blokada()) return false;
    a_ = kLeast + random_(kCount);
    b_ = kLeast + random_(kCount);
    wrong_ = 0;
    return true;
}

AdultLock::Verdict AdultLock::Answer(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return Verdict::Empty;
    int value = 0;
    // More than three characters never counts as a number, which also keeps value small; any
    // non-digit makes it wrong.
    bool number = text.size() <= 3;
    for (const char c : text) {
        if (c < '0' || c > '9') number = false;
        if (number) value = value * 10 + (c - '0');
    }
    if (number && value == a_ + b_) return Verdict::Right;
    // Empty input has already returned, so it never uses up a try.
    return ++wrong_ >= kTries ? Verdict::GiveUp : Verdict::Wrong;
}

}  // namespace drobinek
