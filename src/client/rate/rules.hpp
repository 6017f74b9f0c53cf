#pragma once
// The rating question's rules over plain data: what one action does to a
// question, the vote it sends, and when a finished match postpones the
// automatic question rather than asking it.

#include <cstdint>
#include <string_view>

#include "client/rate/rate.hpp"
#include "client/texts.hpp"
#include "core/game/mode.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::maps_cache {
struct Ask;
}

namespace kestrova::client::rate {

inline constexpr float kAutoQuietSecs = 1.0f;
inline constexpr std::uint8_t kMaxChosenTags = 3;
inline constexpr std::uint8_t kMaxStars = 5;
inline constexpr std::uint8_t kMaxDifficulty = 4;

// Whether the question takes actions now: never while a vote is in flight,
// nor during an automatic question's first second.
bool accepts_actions(const Question& question, float now);

enum class ActionEffect : std::uint8_t {
    Changed,  // the question was changed in place (maybe not at all)
    Send,     // the vote is to be sent; `sending` is set
    Dismiss,  // the question is to be closed
};
// One accepted action on the question (value limits as the rules give them).
ActionEffect apply_rate_action(Question& question, std::uint8_t action, std::uint8_t value, Lang lang);

// The vote the question sends: its stars, its difficulty unless none, and
// the chosen tags the kind offers, in table order.
protocol::LevelVote question_vote(const Question& question);

std::uint8_t chosen_tag_count(std::uint16_t tags);

// The last column of a row for a question of this kind.
std::uint64_t last_column(std::uint64_t row, std::string_view kind);

// A match ends: whether the automatic question waits for a later play.
bool postpones_question(const maps_cache::Ask& ask, core::Mode mode, std::uint32_t steps, bool won);

// A new automatic question for a cached map.
Question automatic_question(std::string code, std::string name, std::string kind, float now);

// "Escolha as estrelas para enviar." in the language.
std::string_view pick_stars_text(Lang lang);

}  // namespace kestrova::client::rate
