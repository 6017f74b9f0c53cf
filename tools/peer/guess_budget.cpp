#include "peer/guess_budget.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::peer {
namespace {

// Credit comes back only once a hold is over.
void refill(GuessBudget& b, double now) {
    const double from = std::max(b.at, b.held_until);
    if (now > from) b.credit = std::min(kGuessBurst, b.credit + (now - from) * kGuessesPerSec);
    b.at = std::max(b.at, now);
    if (b.credit >= kGuessBurst) b.holds = 0;
}

}  // namespace

bool guess_allowed(GuessBudget& b, double now) {
    refill(b, now);
    return now >= b.held_until && b.credit >= 1.0;
}

bool guess_failed(GuessBudget& b, double now) {
    refill(b, now);
    b.credit -= 1.0;
    if (b.credit >= 1.0) return false;
    ++b.holds;
    const double hold = std::min(kLongestHoldSecs, kFirstHoldSecs * std::pow(2.0, double(std::min(b.holds, 16u) - 1)));
    b.held_until = now + hold;
    // One more guess when the hold is over; another wrong one doubles it.
    b.credit = 1.0;
    b.at = now;
    return true;
}

bool guess_forgiven(const GuessBudget& b, double now) {
    GuessBudget then = b;
    refill(then, now);
    return then.holds == 0 && now >= then.held_until && then.credit >= kGuessBurst;
}

}  // namespace kestrova::peer
