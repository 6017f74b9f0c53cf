#pragma once
// The builders of the results screen's pieces and layouts, and the option
// runner: the results' systems use them, and so does a kind of match that
// builds a screen of its own from the same pieces.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/texts.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::text {
struct TextShadow;
}
namespace kestrova::engine::ui {
struct Node;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::looks {
struct Outfits;
struct Worn;
struct Races;
}  // namespace kestrova::client::looks
namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::results {

// The overlay root over the whole view; gives the node that takes the content.
engine::Entity spawn_results_overlay(engine::Commands& commands, bool confetti);
void spawn_confetti(bool confetti, engine::ChildSpawner& parent);

// The subtitle above the headline; the headline carries `Headline`.
void add_title_block(engine::ChildSpawner& parent, std::string caption, std::string headline,
                     engine::render::Color colour);
engine::EntityCommands add_option_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                         std::size_t index, std::string label, float width, float height);
// The two option buttons under the podium or the standings, `width` wide
// together (else the layout's own width).
void add_options_row(engine::ChildSpawner& parent, const assets::GameAssets& assets, Lang lang,
                     const std::array<menu::MenuText, 2>& options, std::optional<float> width = std::nullopt);
inline constexpr float kRankPanelWidth = 196;
engine::EntityCommands add_rank_panel(engine::ChildSpawner& parent, const assets::GameAssets& assets);

// What the layouts read besides the match.
struct BuildInput {
    const session::Match* match = nullptr;
    const assets::GameAssets* assets = nullptr;
    const looks::Outfits* outfits = nullptr;  // none: nobody wears a skin
    const looks::Worn* worn = nullptr;
    const looks::Races* races = nullptr;  // none: each slot is race slot mod 4
    Lang lang = Lang::En;
    bool touch = false;
    bool landscape = true;  // the screen is at least as wide as tall
    float ui_width = 480;   // the screen's width in UI units
    bool narrow_podium = false;  // the touch layout's narrower blocks
    std::vector<std::string> emotes;  // the local player's emote choice
    // The two options, as the kind of match offers them.
    std::array<menu::MenuText, 2> options{menu::MenuText::PlayAgain, menu::MenuText::QuitToMenu};
};
void build_podium_results(engine::Commands& commands, const BuildInput& in);
void build_br_results(engine::Commands& commands, const BuildInput& in);

// Carries out option `index` of the finished match.
void post_match_action(engine::World& world, std::size_t index);
// The option buttons' answers to the pointer.
void watch_option_button(engine::EntityCommands& button, std::size_t index);

}  // namespace kestrova::client::results
