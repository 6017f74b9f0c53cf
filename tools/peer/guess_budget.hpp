#pragma once
// A budget for wrong guesses at something guessable (a room's code) or for
// requests refused again and again: a few at once, refilled at a steady
// pace; once spent, each further one holds the next answer back for a time
// that doubles, up to a longest hold. The doubling is forgiven once the
// budget has filled up again. Times are the caller's clock, in seconds; a
// program keeps one budget per link and one per address (or per account),
// and answers only when each allows it.

#include <cstdint>

namespace kestrova::peer {

struct GuessRule {
    double burst = 5.0;         // that may come at once
    double per_sec = 2.0;       // the pace the budget fills again at
    double first_hold = 1.0;    // seconds
    double longest_hold = 60.0;
};

struct GuessBudget {
    double credit = GuessRule{}.burst;  // a budget of another rule starts at its burst
    double at = 0.0;                    // when credit was last brought up to date
    double held_until = 0.0;            // nothing is answered before this
    std::uint32_t holds = 0;            // holds in a row, each twice the last
};

// Whether a guess may be answered now.
bool guess_allowed(GuessBudget& b, double now, const GuessRule& rule = {});
// A wrong guess (costing `cost` of the budget) answered now; true when it
// began a hold (the caller logs it), whose length held_until - now tells.
bool guess_failed(GuessBudget& b, double now, const GuessRule& rule = {}, double cost = 1.0);
// Whether the budget is as a new one would be, so it may be forgotten.
bool guess_forgiven(const GuessBudget& b, double now, const GuessRule& rule = {});

}  // namespace kestrova::peer
