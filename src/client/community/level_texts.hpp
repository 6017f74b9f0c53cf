#pragma once
// What the player reads when the web service refuses a level request: the
// message of each error code of the level routes, the one line shown for a
// failed request, and the editor findings made of the problems the service
// found in a map.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/api/reply.hpp"
#include "client/texts.hpp"
#include "core/maps/problems.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::community {

// The code the service sends when the map a level is based on is gone.
inline constexpr std::string_view kBaseMissingCode = "base_inexistente";

// A known code's message; any other code with its "_" as spaces.
std::string level_error_message(Lang lang, std::string_view code);
std::string level_error_text(Lang lang, const api::ApiFailure& failure);

// The finding of the first problem from `next` on that gives one, and where
// to go on; none when no problem is left that gives one.
struct NextFinding {
    core::MapProblem finding;
    std::size_t next = 0;
};
std::optional<NextFinding> problem_to_finding(Lang lang, std::span<const protocol::LevelProblem> problems,
                                              std::size_t next);

// The kept copy of a code the checker does not know. The table holds at most
// kMaxUnknownCodes distinct codes for the rest of the run; past that every new
// code reads "?", so a service sending endless new codes cannot grow it.
std::string_view unknown_problem_code(std::string_view code);

// A refused publish: the text on the form while it is open, the service's
// problems into the editor's list.
void apply_publish_error(engine::World& world, Lang lang, const api::ApiFailure& failure);
// The findings the problems give, each once, into the open document's list
// (which then opens); false when none gives a finding.
bool apply_level_problems(engine::World& world, Lang lang, std::span<const protocol::LevelProblem> problems);
inline constexpr std::size_t kMaxUnknownCodes = 256;

}  // namespace kestrova::client::community
