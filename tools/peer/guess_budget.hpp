#pragma once
// A budget for wrong guesses at something guessable (a room's code): a few at
// once, refilled a couple a second; once spent, each further wrong guess
// holds the next answer back for a time that doubles, up to a minute. The
// doubling is forgiven once the budget has filled up again. Times are the
// caller's clock, in seconds; a program keeps one budget per link and one per
// address, and answers a guess only when both allow it.

#include <cstdint>

namespace kestrova::peer {

struct GuessBudget {
    double credit = 5.0;      // wrong guesses that may come at once
    double at = 0.0;          // when credit was last brought up to date
    double held_until = 0.0;  // no guess is answered before this
    std::uint32_t holds = 0;  // holds in a row, each twice the last
};

inline constexpr double kGuessBurst = 5.0;
inline constexpr double kGuessesPerSec = 2.0;
inline constexpr double kFirstHoldSecs = 1.0;
inline constexpr double kLongestHoldSecs = 60.0;

// Whether a guess may be answered now.
bool guess_allowed(GuessBudget& b, double now);
// A wrong guess answered now; true when it began a hold (the caller logs
// it), whose length held_until - now tells.
bool guess_failed(GuessBudget& b, double now);
// Whether the budget is as a new one would be, so it may be forgotten.
bool guess_forgiven(const GuessBudget& b, double now);

}  // namespace kestrova::peer
