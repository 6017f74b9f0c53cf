#pragma once
// The community levels' answers, made from the store: a level's card and
// its detail as the caller sees it, and the problems a refused publication,
// update, play or vote names, sent as the refusal's body.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/grid.hpp"
#include "protocol/web_levels.hpp"
#include "webservice/level_store.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

// The body only where the answer carries it (a level's detail); a list's
// cards go without.
protocol::LevelCard level_card(const LevelRow& row, const LevelCounts& counts, bool with_body);
// The caller's own vote, whether they played it and whether it is theirs.
protocol::LevelDetail level_detail(Call& c, const LevelRow& row);

protocol::LevelProblem level_problem(std::string_view code, const std::optional<core::GridCell>& cell = std::nullopt,
                                     bool warning = false);

// The refusal {"error": code, "problemas": [...]}: the game shows the
// problems, and reads the code like any other refusal's.
[[noreturn]] void refuse_with_problems(std::uint16_t status, std::string code,
                                       std::vector<protocol::LevelProblem> problems);
// The one problem of that code, at no cell.
[[noreturn]] void refuse_with_problem(std::uint16_t status, std::string code);

}  // namespace kestrova::webservice
