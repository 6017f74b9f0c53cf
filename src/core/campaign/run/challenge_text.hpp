#pragma once
// The challenge text: a recorded run of a level ("Desafio") as small
// line-based text, which players keep and exchange. The writer and the
// reader sit side by side so that whatever one writes the other reads back.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/campaign/run/tape.hpp"

namespace kestrova::core {

// Texts come from other players. The longest run a challenge may prove,
// with a new input every step, is written in about half of this.
inline constexpr std::size_t kMaxChallengeText = std::size_t{1} << 20;

std::string write_challenge(const Tape& tape);

// The tape, or the first problem met as a Portuguese text.
Result<Tape, std::string> parse_challenge(std::string_view text);

}  // namespace kestrova::core
