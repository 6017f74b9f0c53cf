#pragma once
// The blocks of a community level's page: the title block (name, author and
// code, the chips of its type, symmetry, feature and review), the table of
// its facts (difficulty, modes, people or slots, matches, win rate, dates,
// the level it was based on), and the actions that fit the player's
// relation to it, with the notes under them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::protocol {
struct LevelDetail;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct LevelPageState;

// The badge's map type of a kind: 0 "arena", 1 "desafio", 2 "br", else 255.
std::uint8_t level_map_type(const std::string& tipo);

struct LevelFact {
    std::string label, value;
    friend bool operator==(const LevelFact&, const LevelFact&) = default;
};
// An empty value adds nothing; the label's first character is upper-cased
// (by its full Unicode mapping).
void push_level_fact(std::vector<LevelFact>& list, Lang lang, CommunityText label_key, std::string value);
std::vector<LevelFact> level_facts(Lang lang, const protocol::LevelDetail& detail);
// Wins per hundred players, truncated; none without players.
std::optional<std::int64_t> win_rate(std::int32_t wins, std::int32_t players);

void spawn_flag_chip(engine::ChildSpawner& parent, std::string text, engine::render::Color color);
void build_level_title_block(engine::ChildSpawner& parent, Lang lang, const protocol::LevelDetail& detail,
                             float width);
void build_level_fact_table(engine::ChildSpawner& parent, const panels::PanelContext& context, float button_height,
                            const protocol::LevelDetail& detail, float width);

// One button of the action grid.
struct DetailButton {
    std::uint8_t icon = 0;
    std::string label;
    std::optional<EditorAction> action;  // none: drawn disabled
    engine::render::Color color;
};
std::vector<DetailButton> level_detail_buttons(Lang lang, const protocol::LevelDetail& detail,
                                               const LevelPageState& state);
// The notes under the grid, in order.
std::vector<std::string> level_detail_notes(Lang lang, const protocol::LevelDetail& detail,
                                            const LevelPageState& state);
// Three buttons a line from 250 px on, else two.
std::uint32_t detail_button_columns(float width);
void build_level_detail_actions(engine::ChildSpawner& parent, const panels::PanelContext& context,
                                float button_height, const protocol::LevelDetail& detail, float width);

}  // namespace kestrova::client::editor::hub
