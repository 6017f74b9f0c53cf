#pragma once
// Where the match stands. The outer match step moves it through the phases;
// the per-step update runs in Playing, Overtime and RoundEnding.

#include <cstdint>
#include <optional>

namespace kestrova::core {

enum class PhaseKind : std::uint8_t { Countdown, Playing, Overtime, TimeUp, RoundEnding, RoundOver, MatchOver };

// A tagged record rather than a variant: every payload is a step counter and
// an optional winner, and the phase is read on every step.
struct Phase {
    PhaseKind kind = PhaseKind::Countdown;
    std::uint16_t timer = 0;              // steps left (Countdown, TimeUp, RoundEnding, RoundOver)
    std::optional<std::uint8_t> winner;   // TimeUp, RoundOver, MatchOver

    static constexpr Phase countdown(std::uint16_t steps) { return {PhaseKind::Countdown, steps, std::nullopt}; }
    static constexpr Phase playing() { return {PhaseKind::Playing, 0, std::nullopt}; }
    static constexpr Phase overtime() { return {PhaseKind::Overtime, 0, std::nullopt}; }
    static constexpr Phase time_up(std::uint16_t steps, std::optional<std::uint8_t> w) { return {PhaseKind::TimeUp, steps, w}; }
    static constexpr Phase round_ending(std::uint16_t steps) { return {PhaseKind::RoundEnding, steps, std::nullopt}; }
    static constexpr Phase round_over(std::uint16_t steps, std::optional<std::uint8_t> w) { return {PhaseKind::RoundOver, steps, w}; }
    static constexpr Phase match_over(std::optional<std::uint8_t> w) { return {PhaseKind::MatchOver, 0, w}; }

    // The per-step update runs in these phases.
    constexpr bool simulating() const {
        return kind == PhaseKind::Playing || kind == PhaseKind::Overtime || kind == PhaseKind::RoundEnding;
    }
    friend bool operator==(const Phase&, const Phase&) = default;
};

}  // namespace kestrova::core
