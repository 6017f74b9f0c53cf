/*
 * Computes what the match set-up and rules pages show, from plain arguments and without keeping
 * state between calls. The layout functions turn a view size into rectangles, and the slot
 * functions turn leftover height and player counts into tiles and squares. The picker texts start
 * from position_pick, whose empty result stands for the community entry; picture_accent accepts
 * the same kind of optional pick. The remaining functions build display strings from the rules,
 * the legend labels and the menu entries.
 */
#include "client/menu/pages/play_rules.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "client/glyph_names.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/row_text.hpp"
#include "client/menu/texts.hpp"
#include "core/game/item.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::client::play_tab {

using engine::render::srgb;
using engine::render::srgb_u8;
using menu::Tri;

// Works out the fixed heights first, then stacks the parts in one column under 400 wide, or puts
// the picker beside a right-hand column otherwise. Both branches centre the block in the free
// height and never start it above 31.
PlaySetupLayout play_setup_layout(float w, float h, bool touch, std::size_t n) {
    PlaySetupLayout l;
    l.narrow = w < 400;
    l.margin = l.narrow ? 10 : 12;
    // The margin is the total for both sides: at w = 400 the content is 388 and left is 6. Beyond
    // 572 the content stays at 560 and only the side space grows.
    l.content = std::floor(std::min(w - l.margin, 560.0f));
    l.left = std::floor((w - l.content) / 2);
    l.right = l.left + l.content;
    const float r = touch ? 22 : 15;
    const float hr = touch ? 24 : 20;
    const float hs = touch ? 28 : 26;
    const float c = touch ? 184 : 170;
    l.row_height = r;
    // Each row brings 2 units of spacing, so two rows take 34 with a mouse and 48 in touch mode.
    const float rows = (r + 2) * static_cast<float>(n);
    const float a = h - (touch ? 4 : 21) - 42;
    const float x0 = l.left, x1 = l.right;
    if (l.narrow) {
        const float p = a >= rows + hr + hs + 376 ? 200 : 177;
        // 166 is everything in the stack besides p, the rows, hr and hs: 82 down to the picker, 72
        // of extra who-plays height and three gaps of 4. Changing an offset below means changing
        // this sum, or the block is no longer centred.
        const float total = p + rows + hr + hs + 166;
        l.top = std::floor(std::max((a - total) / 2, 0.0f)) + 31;
        l.band = 56;
        l.roomy = false;
        const float t = l.top;
        l.cards = {x0, t, x1, t + 56};
        l.blurb = {x0, t + 60, x1, t + 78};
        l.picker = {x0, t + 82, x1, t + 82 + p};
        l.who_plays = {x0, l.picker.y1 + 4, x1, l.picker.y1 + 4 + rows + 72};
        l.rules = {x0, l.who_plays.y1 + 4, x1, l.who_plays.y1 + 4 + hr};
        l.start = {x0, l.rules.y1 + 4, x1, l.rules.y1 + 4 + hs};
    } else {
        // The least height for the lower part. With a mouse and two rows it is 34 + 20 + 26 + 70 =
        // 150, so the band is 56 from a = 210, 48 from 202 and 34 below that; the added 60 and 52
        // are the band plus its gap of 4.
        const float need = std::max(rows + hr + hs + 70, 147.0f);
        l.band = a >= need + 60 ? 56 : a >= need + 52 ? 48 : 34;
        l.roomy = a >= need + 52;
        // The lower part takes what the band leaves, up to a cap, and the rest goes into centring.
        // For h = 300 with a mouse and two rows, a is 237, q is 168 and top is 35.
        const float q = std::floor(std::min(a - l.band - 4, std::max(rows + hr + hs + 88, 147.0f)));
        l.top = std::floor(std::max((a - (l.band + 4 + q)) / 2, 0.0f)) + 31;
        const float lower = l.top + l.band + 4, bottom = lower + q;
        l.cards = {x0, l.top, x1, l.top + l.band};
        l.picker = {x0, lower, x1 - c - 4, bottom};
        // The right column is built from the bottom up: start, then rules, and who_plays gets
        // whatever height remains above them.
        l.start = {x1 - c, bottom - hs, x1, bottom};
        l.rules = {x1 - c, l.start.y0 - 4 - hr, x1, l.start.y0 - 4};
        l.who_plays = {x1 - c, lower, x1, l.rules.y0 - 4};
    }
    l.card_gap = l.narrow ? 3 : 4;
    // Five cards with four gaps between them. Flooring keeps the row inside the content: 560 wide
    // gives 108 per card, with 4 units left over at the right.
    l.card_width = std::floor((l.content - 4 * l.card_gap) / 5);
    return l;
}

RulesLayout rules_layout(float w, float h, bool touch) {
    RulesLayout l;
    l.width = w;
    l.height = h;
    l.touch = touch;
    l.narrow = w < 400;
    l.content = std::floor(std::min(w - (l.narrow ? 10.0f : 12.0f), 560.0f));
    const float half = std::floor((l.content - 4) * 0.5f);
    l.x0 = std::floor((w - l.content) * 0.5f);
    l.tile = touch ? 26 : 22;
    l.row_height = touch ? 26 : 25;
    l.top = 31;
    l.bottom = h - (touch ? 15 : 32);
    // A very short view puts bottom above top; swapping keeps the rectangle heights from going
    // negative. With h = 50 and a mouse, bottom is 18, so the columns run from 18 to 31.
    if (l.bottom < l.top) std::swap(l.top, l.bottom);
    l.left = {l.x0, l.top, l.x0 + half, l.bottom};
    // Measured from the right edge, so a unit lost to flooring half widens the gap instead of
    // leaving the column short of the edge.
    l.right = {l.x0 + l.content - half, l.top, l.x0 + l.content, l.bottom};
    const float grid = l.narrow ? l.content : half;
    // The maximum is taken before the cast because converting a negative float to an unsigned type
    // is undefined. A 278 wide column with 22 unit tiles gives floor(271 / 25) = 10 columns.
    l.columns = static_cast<std::size_t>(std::max(1.0f, std::floor((grid - 7) / (l.tile + 3))));
    return l;
}

float slot_space(float region_height, float rows_height) { return region_height - (rows_height + 22); }

// Below 40 the heading is dropped and the tiles gain 11 units. Space 39 gives an animated tile of
// 50 without heading, while space 40 keeps the heading and ends at 36, not animated.
SlotTiles slot_tiles(float s) {
    SlotTiles t;
    t.heading = s >= 40;
    float h = s >= 40 ? s : s + 11;
    h = std::clamp(h, 30.0f, 58.0f);
    // Heights between 36 and 44 snap down to 36, so a tile that isn't animated is at most 36 high.
    if (h >= 36 && h < 44) h = 36;
    t.height = h;
    t.animated = h >= 44;
    return t;
}

// Slots fill in order: with 2 humans and 3 bots, slots 0 and 1 are human, 2 to 4 are bots and the
// rest are open.
SlotKind slot_kind(std::size_t slot, std::uint8_t humans, std::uint8_t bots) {
    if (slot < humans) return SlotKind::Human;
    if (slot < std::size_t(humans) + bots) return SlotKind::Bot;
    return SlotKind::Open;
}

// Rounds down to a supported size: 0 and 1 give 1, 3 gives 2, and anything above 3 gives 4. The
// result is never 0, which place_squares relies on when dividing by it.
std::uint8_t shown_team_size(std::uint8_t stored) {
    if (stored == 2 || stored == 3) return 2;
    return stored > 3 ? 4 : 1;
}

std::vector<PlaceSquare> place_squares(std::uint8_t players, std::uint8_t team_size) {
    const unsigned t = shown_team_size(team_size);
    // Solo players have no team to set apart, so their squares are grouped by four.
    const unsigned group = t == 1 ? 4 : t;
    std::vector<PlaceSquare> out;
    // Starts at 1 because index 0 is the local player, who still counts towards the first team. In
    // teams of 2, square 1 has colour 0 and a gap after it, then squares 2 and 3 share colour 1.
    // Colours repeat after eight teams, and 0 or 1 players give an empty list.
    for (unsigned k = 1; k < players; ++k)
        out.push_back({static_cast<std::uint8_t>((k / t) % 8), (k + 1) % group == 0});
    return out;
}

std::string_view royale_hint(Lang lang, bool solo) {
    return solo ? Tri{"Você contra todos. As outras vagas são bots.", "You against everyone. The other slots are bots.",
                      "Tú contra todos. Las otras plazas son bots."}
                      .pick(lang)
                : Tri{"Os bots do seu time são aliados.", "The bots on your team are allies.",
                      "Los bots de tu equipo son aliados."}
                      .pick(lang);
}

// The upper bounds are inclusive: 8 players get 31, 9 get 45, and every count above 24 gets 63.
std::uint8_t mine_side(std::uint8_t players) {
    if (players <= 8) return 31;
    if (players <= 16) return 45;
    if (players <= 24) return 55;
    return 63;
}

std::optional<core::MapChoice> position_pick(const std::vector<core::MapChoice>& choices, std::size_t position) {
    // The bounds test has to come first, since the second test indexes the list. A position past
    // the end is thus treated like the community entry.
    if (position >= choices.size() || menu::is_community_item(choices[position])) return std::nullopt;
    return choices[position];
}

PickerText picker_text(Lang lang, core::Mode mode, const std::vector<core::MapChoice>& choices,
                       std::size_t position, bool touch, std::uint8_t royale_players) {
    PickerText out;
    const auto line = [&out](std::string_view text, bool accent = false) {
        out.lines.push_back({std::string(text), accent});
    };
    const std::optional<core::MapChoice> pick = position_pick(choices, position);
    if (!pick) {
        // The trailing dots are stripped because here the text serves as a title.
        std::string title(Tri{"Comunidade...", "Community...", "Comunidad..."}.pick(lang));
        while (!title.empty() && title.back() == '.') title.pop_back();
        out.title = std::move(title);
        line(touch ? Tri{"Toque para ver os mapas da comunidade deste modo",
                         "Tap to see the community maps for this mode",
                         "Toca para ver los mapas de la comunidad de este modo"}
                         .pick(lang)
                   : Tri{"Enter abre os mapas da comunidade para este modo",
                         "Enter opens the community maps for this mode",
                         "Enter abre los mapas de la comunidad para este modo"}
                         .pick(lang));
        return out;
    }
    const bool custom = std::holds_alternative<core::map_choice::Custom>(*pick);
    // In battle royale any choice that isn't Custom counts as generated, Fixed and Random
    // included. The player count matters only here: 12 players give "45x45 mine" in English.
    if (mode == core::Mode::BattleRoyale && !custom) {
        out.title = Tri{"Gerado", "Generated", "Generado"}.pick(lang);
        line(Tri{"Um mapa novo a cada partida.", "A new map every match.", "Un mapa nuevo en cada partida."}.pick(lang));
        const unsigned n = mine_side(royale_players);
        line(menu::lang_column(lang) == 1 ? fmt::format("{}x{} mine", n, n) : fmt::format("Mina de {}x{}", n, n),
             true);
        return out;
    }
    out.title = std::string(menu::arena_name(lang, *pick));
    if (mode == core::Mode::BattleRoyale) {
        line(Tri{"Mapa da comunidade; as vagas são as dele.", "Community map; the slots are the map's.",
                 "Mapa de la comunidad; las plazas son las del mapa."}
                 .pick(lang));
    } else if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&*pick)) {
        line(menu::trick_description(lang, fixed->trick));
    } else if (std::holds_alternative<core::map_choice::Random>(*pick)) {
        line(Tri{"um mapa diferente a cada partida", "a different map every match", "un mapa distinto en cada partida"}
                 .pick(lang));
    } else {
        line(Tri{"um mapa feito por um jogador", "a map made by a player", "un mapa hecho por un jugador"}.pick(lang));
    }
    return out;
}

// The current position wins over the kind of map, and the community test runs before the Custom
// one.
DotLook dot_look(const core::MapChoice& choice, bool current) {
    if (current) return DotLook::Current;
    if (menu::is_community_item(choice)) return DotLook::Community;
    return std::holds_alternative<core::map_choice::Custom>(choice) ? DotLook::PlayerMade : DotLook::BuiltIn;
}

Color picture_accent(const std::optional<core::MapChoice>& pick, core::Mode mode) {
    static constexpr std::uint8_t kTricks[9][3] = {{150, 144, 170}, {154, 143, 166}, {151, 139, 195},
                                                   {143, 148, 168}, {155, 145, 149}, {153, 145, 155},
                                                   {137, 147, 190}, {172, 126, 205}, {125, 156, 173}};
    // Indexed by map theme, not by trick: its first eight rows equal kTricks rows 1 to 8, so theme
    // 0 looks like trick 1. The two indexes can't be interchanged.
    static constexpr std::uint8_t kThemes[9][3] = {{154, 143, 166}, {151, 139, 195}, {143, 148, 168},
                                                   {155, 145, 149}, {153, 145, 155}, {137, 147, 190},
                                                   {172, 126, 205}, {125, 156, 173}, {160, 132, 190}};
    const auto bytes = [](const std::uint8_t (&c)[3]) { return srgb_u8(c[0], c[1], c[2]); };
    const Color plain = bytes(kTricks[0]);
    if (!pick) return srgb(0.5f, 0.9f, 1.0f);
    const auto* custom = std::get_if<core::map_choice::Custom>(&*pick);
    // The same numbers as the last row of mode_accent's table; keep the two in step.
    if (mode == core::Mode::BattleRoyale && !custom) return srgb(0.32f, 0.8f, 0.86f);
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&*pick)) {
        const auto t = static_cast<std::size_t>(fixed->trick);
        return t < 9 ? bytes(kTricks[t]) : plain;
    }
    if (!custom) return plain;
    const core::MapDef* map = core::find_map(custom->id);
    // A custom id that find_map doesn't resolve, or a theme outside the table, falls back to the
    // plain colour. The null test must stay ahead of the theme read.
    if (!map || map->map.theme >= 9) return plain;
    return bytes(kThemes[map->map.theme]);
}

std::string legend_item_name(Lang lang, const map_thumb::LegendLabel& label) {
    if (label.kind != map_thumb::LegendKind::Glyph) return std::string(map_thumb::legend_label_text(lang, label));
    // The glyph goes through unsigned char so that a code above 127 doesn't turn negative where
    // char is signed.
    std::string name(glyph_name(static_cast<std::uint8_t>(menu::lang_column(lang)),
                                static_cast<unsigned char>(label.glyph)));
    if (label.glyph == 'A' || label.glyph == '/') {
        const auto space = name.rfind(' ');
        // Cuts at the last space; a name of one word becomes empty.
        name = space == std::string::npos ? std::string() : name.substr(0, space);
    }
    return name;
}

// Small lambdas each append one part, and the switch picks which run and in what order. Sudden
// death and hidden score add nothing when off, so the line gets shorter instead of saying no.
std::string wins_and_return_text(Lang lang, core::Mode mode, const core::Rules& rules) {
    std::vector<std::string> parts;
    const auto wins = [&] {
        const unsigned n = rules.wins_to_match;
        const Tri one{"vitória", "win", "victoria"}, many{"vitórias", "wins", "victorias"};
        parts.push_back(fmt::format("{} {}", n, (n == 1 ? one : many).pick(lang)));
    };
    const auto time = [&] { parts.push_back(menu::round_time_text(rules.time_secs)); };
    const auto sudden = [&] {
        if (rules.sudden_death) parts.emplace_back(menu::menu_text(lang, menu::MenuText::SuddenDeath));
    };
    const auto respawn = [&] {
        // The pattern is chosen at run time, so fmt can't check it at compile time; every
        // translation must keep exactly one placeholder.
        const Tri t{"renasce em {} s", "respawn {} s", "reaparece en {} s"};
        parts.push_back(fmt::format(fmt::runtime(t.pick(lang)), unsigned{rules.respawn_secs}));
    };
    const auto hide = [&] {
        if (rules.hide_score_at_end) parts.emplace_back(menu::menu_text(lang, menu::MenuText::HideScore));
    };
    switch (mode) {
        case core::Mode::Classic:
            wins();
            time();
            sudden();
            break;
        case core::Mode::Deathmatch:
        case core::Mode::GoldRush:
            time();
            respawn();
            break;
        case core::Mode::Paint:
            time();
            respawn();
            hide();
            break;
        case core::Mode::BattleRoyale:
            // The mask keeps the offset from BotRookie within 0 to 3, so a level of 4 would wrap
            // to the first hint.
            parts.emplace_back(menu::hint_text(lang, menu::nth(menu::HintText::BotRookie, static_cast<int>(rules.bot_level) & 3)));
            break;
        default:
            time();
            sudden();
            respawn();
            break;
    }
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += " · ";
        out += p;
    }
    return out;
}

// Entries other than power-ups have no caption. Without rules the item is reported as on.
std::optional<ItemCaption> item_caption(Lang lang, const menu::MenuEntry& entry, const core::Rules* rules) {
    if (entry.kind != menu::EntryKind::PowerUp) return std::nullopt;
    const auto item = static_cast<core::Item>(entry.index);
    bool on = true;
    // Curse has its own switch in the rules and ignores items_off; the other items are on unless
    // listed there.
    if (rules) on = item == core::Item::Curse ? rules->curses : !rules->items_off.contains(item);
    ItemCaption c;
    c.on = on;
    c.head = fmt::format("{} · {}", menu::power_up_name(lang, item), menu::yes_no(lang, on));
    c.description = std::string(menu::power_up_description(lang, item));
    c.text = fmt::format("{}: {}", c.head, c.description);
    return c;
}

}  // namespace kestrova::client::play_tab
