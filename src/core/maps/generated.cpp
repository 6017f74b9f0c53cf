/*
 * Builds ready-made CustomMap values by filling a row-major glyph grid and then setting the fields
 * around it. The blank grid is the base for two others: the classic arena adds pillars and spawns
 * to it, and the battle-royale map repaints it from a generated world. The built-in copy goes
 * through layout_rows and fill_layout instead. Glyphs are laid down in layers, so the last one put
 * on a position is the one that stays, and the order of the calls matters.
 */
#include "core/maps/generated.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/maps/br_world.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

namespace {

// A position outside the grid is ignored, which lets classic_layout use its corner offsets on tiny
// or empty maps without indexing past glyphs.
void put(CustomMap& map, std::int32_t column, std::int32_t row, char32_t glyph) {
    if (column < 0 || row < 0 || column >= map.width || row >= map.height) return;
    map.glyphs[static_cast<std::size_t>(row) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(column)] =
        glyph;
}

}  // namespace

CustomMap blank_layout(MapKind kind, std::int32_t width, std::int32_t height) {
    CustomMap map;
    map.width = width;
    map.height = height;
    if (width >= 1 && height >= 1) {  // a non-positive size gives no grid, whatever the product
        map.glyphs.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), U'.');
        for (std::int32_t r = 0; r < height; ++r)
            for (std::int32_t c = 0; c < width; ++c)
                if (r == 0 || r == height - 1 || c == 0 || c == width - 1) put(map, c, r, U'#');
    }
    map.versao = 1;
    map.kind = kind;
    map.theme = kNoTheme;
    map.caixotes = 75;
    if (kind == MapKind::Desafio) {
        CustomLevel level;
        level.semente = 1;
        level.tempo = 120;
        level.alvo = 90;
        level.objetivo = objective::Cacada{};
        map.level = std::move(level);
    }
    return map;
}

CustomMap classic_layout(MapKind kind, std::int32_t width, std::int32_t height) {
    CustomMap map = blank_layout(kind, width, height);
    // Under 4 cells in a direction, no even position lies inside the border. At 15 x 13 the
    // pillars stand on even columns 2 to 12 and even rows 2 to 10.
    if (width >= 4 && height >= 4)
        for (std::int32_t r = 2; r <= height - 2; r += 2)
            for (std::int32_t c = 2; c <= width - 2; c += 2) put(map, c, r, U'#');
    if (kind == MapKind::Br) return map;
    // At 15 x 13 this gives a = 2, b = 2, c = 12 and d = 10, the cells next to the spawns at (1,
    // 1), (13, 1), (1, 11) and (13, 11). They are written after the pillars because even sizes can
    // make them meet: at 6 x 6, spawn 2 replaces the pillar at (4, 4).
    const std::int32_t a = width < 4 ? 0 : 2;
    const std::int32_t b = height < 4 ? 0 : 2;
    const std::int32_t c = width <= 2 ? width - 1 : width - 3;
    const std::int32_t d = height <= 2 ? height - 1 : height - 3;
    put(map, 1, 1, U'1');
    put(map, a, 1, U'_');
    put(map, 1, b, U'_');
    put(map, width - 2, 1, U'3');
    put(map, c, 1, U'_');
    put(map, width - 2, b, U'_');
    put(map, 1, height - 2, U'4');
    put(map, a, height - 2, U'_');
    put(map, 1, d, U'_');
    put(map, width - 2, height - 2, U'2');
    put(map, c, height - 2, U'_');
    put(map, width - 2, d, U'_');
    return map;
}

CustomMap sample_custom_map(Trick trick) {
    const auto rows = layout_rows(builtin_layout_text(trick));
    KESTROVA_CHECK(!rows.empty(), "a built-in layout text without rows");
    CustomMap map;
    // Row lengths are not compared here, so the width taken from the first row fits the glyph list
    // only when the built-in rows are equally long.
    map.glyphs = fill_layout(rows);
    map.width = static_cast<std::int32_t>(rows.front().size());
    map.height = static_cast<std::int32_t>(rows.size());
    map.versao = 1;
    map.kind = MapKind::Arena;
    map.theme = builtin_theme(trick);
    map.caixotes = builtin_caixotes(trick);
    return map;
}

std::uint8_t br_players_for_side(std::int32_t side) {
    constexpr std::int32_t kSides[] = {31, 45, 55, 63};
    constexpr std::uint8_t kPlayers[] = {8, 16, 24, 32};
    std::size_t best = 0;
    // The strict comparison keeps the earlier, smaller side on a tie: 50 is 5 away from both 45
    // and 55 and gives 16 players.
    for (std::size_t i = 1; i < std::size(kSides); ++i)
        if (std::abs(std::int64_t{side} - kSides[i]) < std::abs(std::int64_t{side} - kSides[best])) best = i;
    return kPlayers[best];
}

CustomMap br_world_layout(std::int32_t side, std::uint64_t seed) {
    // The rules of a plain battle royale: every item kind in normal amounts.
    Rules rules;
    rules.time_secs = 90;
    rules.wins_to_match = 3;
    rules.respawn_secs = 3;
    rules.slots = 32;
    rules.team_size = 1;
    rules.items = ItemAmount::Normal;
    rules.bot_level = BotLevel::Easy;
    rules.sudden_death = true;
    rules.curses = true;
    rules.arsenal = false;
    rules.hide_score_at_end = false;
    std::uint64_t rng = seed;
    const BrWorld world = generate_br_world(rng, br_players_for_side(side), rules);

    CustomMap map = blank_layout(MapKind::Br, world.width, world.height);
    map.caixotes = 65;
    for (std::int32_t r = 0; r < world.height; ++r)
        for (std::int32_t c = 0; c < world.width; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(world.width) + static_cast<std::size_t>(c);
            const bool room = std::any_of(world.rooms.begin(), world.rooms.end(), [&](const CellRect& q) {
                return q.x <= c && c <= q.x + q.w - 1 && q.y <= r && r <= q.y + q.h - 1;
            });
            put(map, c, r, world.tiles[i].kind == TileKind::Wall ? U'#' : room ? U'_' : U'.');
        }
    // Starts go on last, since the loop above has rewritten the whole grid and would erase them.
    for (const GridCell p : world.starts) put(map, p.col, p.row, U'P');
    return map;
}

}  // namespace kestrova::core
