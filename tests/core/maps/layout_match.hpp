#pragma once
// A match on a layout written as text: the layout sits in this thread's
// map-under-test slot as the match's map, and the live grid follows it
// (walls, crates on crate and target cells, carts, crystals, floor elsewhere).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/match_fixtures.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core::testing {

struct LayoutMatch {
    MapDef def;
    std::optional<MapUnderTest> slot;
    Game game;

    explicit LayoutMatch(std::initializer_list<std::string_view> rows, Mode mode = Mode::Classic) {
        std::string text;
        for (const auto row : rows) (text += row) += '\n';
        def.layout = parse_layout(text).value();
        def.id.bytes.fill(0xC3);
        slot.emplace(def);
        game = open_floor(def.layout.width, def.layout.height, 4);
        game.mode = mode;
        if (mode == Mode::BattleRoyale) game.mode_state = BrState{};
        game.map_choice = map_choice::Custom{def.id};
        for (std::int32_t r = 0; r < game.height; ++r)
            for (std::int32_t c = 0; c < game.width; ++c) {
                Tile& t = game.tiles[cell_index(game, c, r)];
                switch (layout_cell(def.layout, c, r)->kind) {
                    case CellKind::Wall: t = wall_tile(); break;
                    case CellKind::Crate:
                    case CellKind::Target: t = crate_tile(); break;
                    case CellKind::Cart: t = Tile{TileKind::Cart, 0, 0}; break;
                    case CellKind::Crystal: t = Tile{TileKind::Crystal, 0, 0}; break;
                    default: break;
                }
            }
    }
    LayoutMatch(const LayoutMatch&) = delete;
    LayoutMatch& operator=(const LayoutMatch&) = delete;
};

}  // namespace kestrova::core::testing
