#include "peer/guess_budget.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::peer {
namespace {

// Credit comes back only once a hold is over.
void refill(GuessBudget& b, double now, const GuessRule& rule) {
    const double from = std::max(b.at, b.held_until);
    if (now > from) b.credit = std::min(rule.burst, b.credit + (now - from) * rule.per_sec);
    b.at = std::max(b.at, now);
    if (b.credit >= rule.burst) b.holds = 0;
}

}  // namespace

bool guess_allowed(GuessBudget& b, double now, const GuessRule& rule) {
    refill(b, now, rule);
    return now >= b.held_until && b.credit >= 1.0;
}

bool guess_failed(GuessBudget& b, double now, const GuessRule& rule, double cost) {
    refill(b, now, rule);
    b.credit -= cost;
    if (b.credit >= 1.0) return false;
    ++b.holds;
    const double doubled = rule.first_hold * std::pow(2.0, double(std::min(b.holds, 30u) - 1));
    b.held_until = now + std::min(rule.longest_hold, doubled);
    // One more when the hold is over; another wrong one doubles it.
    b.credit = 1.0;
    b.at = now;
    return true;
}

bool guess_forgiven(const GuessBudget& b, double now, const GuessRule& rule) {
    GuessBudget then = b;
    refill(then, now, rule);
    return then.holds == 0 && now >= then.held_until && then.credit >= rule.burst;
}

}  // namespace kestrova::peer
