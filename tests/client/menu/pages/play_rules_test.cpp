// The set-up page's rules: where its parts stand, the who-plays tiles and
// crowd, the map picker's words, the legend's names, the rules summary and
// the power-up caption.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/glyph_names.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "core/game/rules.hpp"

namespace {

namespace pt = kestrova::client::play_tab;
namespace core = kestrova::core;
namespace menu = kestrova::client::menu;
using kestrova::client::Lang;
using core::Mode;

// Each case sits on or near a limit of the layout: 399 against 400 wide switches between one
// column and several, and 270 against 260 high changes the band and the roomy flag.
TEST(PlaySetupLayout, WidthsMarginsAndTheCardBand) {
    struct Case {
        float w, h;
        bool touch;
        bool narrow;
        float margin, content, left, top, band;
        bool roomy;
    };
    // Content is the width less the margin, up to 560, and is centred. 399 - 10 = 389 starts at 5,
    // 400 - 12 = 388 starts at 6, and 800 stops at 560 and starts at (800 - 560) / 2 = 120.
    const Case cases[] = {
        {399, 900, false, true, 10, 389, 5, 0, 56, false},
        {400, 270, false, false, 12, 388, 6, 31, 48, true},
        {480, 270, false, false, 12, 468, 6, 31, 48, true},
        {800, 270, false, false, 12, 560, 120, 31, 48, true},
        {480, 300, false, false, 12, 468, 6, 0, 56, true},
        {480, 260, false, false, 12, 468, 6, 31, 34, false},
        {480, 120, false, false, 12, 468, 6, 31, 34, false},
    };
    for (const Case& c : cases) {
        const pt::PlaySetupLayout l = pt::play_setup_layout(c.w, c.h, c.touch, 2);
        const std::string at = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        EXPECT_EQ(l.narrow, c.narrow) << at;
        EXPECT_EQ(l.margin, c.margin) << at;
        EXPECT_EQ(l.content, c.content) << at;
        EXPECT_EQ(l.left, c.left) << at;
        EXPECT_EQ(l.right, c.left + c.content) << at;
        // A top of 0 in the table means that the exact value is not checked for that case. The
        // lower bound of 31 still holds for it.
        if (c.top > 0) {
            EXPECT_EQ(l.top, c.top) << at;
        }
        EXPECT_GE(l.top, 31) << at;
        EXPECT_EQ(l.band, c.band) << at;
        EXPECT_EQ(l.roomy, c.roomy) << at;
        EXPECT_EQ(l.cards.height(), c.band) << at;
    }
}

// The picker starts at 31 + 48 + 4 = 83, below the header, the card band and a gap, and its height
// of 155 brings it to 238. The right column shares both ends.
TEST(PlaySetupLayout, WideColumnsStackFromTheBottom) {
    const pt::PlaySetupLayout l = pt::play_setup_layout(480, 270, false, 2);
    // A = 270 - 21 - 42 = 207; Q = min(207 - 48 - 4, 168) = 155.
    EXPECT_EQ(l.picker, (pt::Rect{6, 83, 300, 238}));
    // Read upwards from 238: start takes 26, a gap 4, rules 20 and another gap 4. Who-plays gets
    // what is left, from 83 to 184, so it absorbs any change to the two buttons.
    EXPECT_EQ(l.start, (pt::Rect{304, 212, 474, 238}));
    EXPECT_EQ(l.rules, (pt::Rect{304, 188, 474, 208}));
    EXPECT_EQ(l.who_plays, (pt::Rect{304, 83, 474, 184}));
    EXPECT_EQ(l.card_width, 90);

    // At the same view size touch makes the buttons taller, 28 and 24 instead of 26 and 20, and
    // widens the right column from 170 to 184.
    const pt::PlaySetupLayout t = pt::play_setup_layout(480, 270, true, 2);
    EXPECT_EQ(t.row_height, 22);
    EXPECT_EQ(t.start.height(), 28);
    EXPECT_EQ(t.rules.height(), 24);
    EXPECT_EQ(t.start.width(), 184);
}

TEST(PlaySetupLayout, NarrowIsOneColumn) {
    // 270 x 520 touch: A = 520 - 4 - 42 = 474, rows 48; 474 < 48 + 24 + 28 + 376, so P = 177;
    // the content, 443 high, is centred in A.
    const pt::PlaySetupLayout l = pt::play_setup_layout(270, 520, true, 2);
    ASSERT_TRUE(l.narrow);
    // 474 - 443 leaves 31 px. Half of that is 15.5, floored to 15 so that the column starts on a
    // whole pixel, at 46.
    EXPECT_EQ(l.top, std::floor((474 - 443) / 2.0f) + 31);
    // At 480 high the space is 480 - 4 - 42 = 434, less than the 443 of content, so centring would
    // give a negative offset and the top stays at its minimum.
    EXPECT_EQ(pt::play_setup_layout(270, 480, true, 2).top, 31) << "too short: right under the header";
    // The parts below are checked relative to the top or to each other, so a change in the
    // centring shows up only in the check above.
    EXPECT_EQ(l.cards, (pt::Rect{5, l.top, 265, l.top + 56}));
    EXPECT_EQ(l.blurb.y0, l.top + 60);
    EXPECT_EQ(l.picker.height(), 177);
    EXPECT_EQ(l.who_plays.y0, l.picker.y1 + 4);
    EXPECT_EQ(l.who_plays.height(), 48 + 72);
    EXPECT_EQ(l.start.y0, l.rules.y1 + 4);
    // The picker grows with the height but stops at 200, however much room a tall view leaves.
    EXPECT_EQ(pt::play_setup_layout(270, 900, true, 2).picker.height(), 200);
}

TEST(RulesLayout, ColumnsTilesAndTheirSpan) {
    // 399 is the widest narrow view. Fifteen 22 px tiles with 3 px gaps take 15 * 25 - 3 = 372 of
    // the 389 px; a sixteenth would need 397.
    const pt::RulesLayout narrow = pt::rules_layout(399, 270, false);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.content, 389);
    EXPECT_EQ(narrow.columns, 15u) << "the whole content width";

    const pt::RulesLayout wide = pt::rules_layout(400, 270, false);
    EXPECT_FALSE(wide.narrow);
    // The two columns are (388 - 4) / 2 = 192 wide, one set against each edge of the content with
    // the 4 px gap between them.
    EXPECT_EQ(wide.left, (pt::Rect{6, 31, 6 + 192, 238}));
    EXPECT_EQ(wide.right, (pt::Rect{6 + 388 - 192, 31, 6 + 388, 238}));
    EXPECT_EQ(wide.tile, 22);
    EXPECT_EQ(wide.row_height, 25);

    // The content stops at 560, and the rest is split evenly: (1000 - 560) / 2 = 220.
    const pt::RulesLayout capped = pt::rules_layout(1000, 270, false);
    EXPECT_EQ(capped.content, 560);
    EXPECT_EQ(capped.x0, 220);

    const pt::RulesLayout touch = pt::rules_layout(480, 270, true);
    EXPECT_EQ(touch.bottom, 255);
    EXPECT_EQ(touch.tile, 26);
    EXPECT_EQ(touch.row_height, 26);
    // The bottom edge is 32 px above the view's end, so a height of 40 puts it at 8, above the
    // usual top of 31. Swapping them keeps the rectangles from having a negative height.
    EXPECT_EQ(pt::rules_layout(480, 40, false).top, 8) << "a tiny view swaps the two ends";

    // A 200 px column of 22 px tiles: 7 columns, 172 px of grid.
    const pt::RulesLayout l = pt::rules_layout(416, 270, false);
    ASSERT_EQ(l.right.width(), 200);
    EXPECT_EQ(l.columns, 7u);
    EXPECT_EQ((3 + l.tile) * 7 - 3, 172);
    // The drawn grid and the key navigation work out the column count separately. If they
    // differed, moving up or down would land on a tile that is not in line with the selected one.
    EXPECT_EQ(l.columns, menu::power_up_columns(416, 270, false)) << "as the grid's keys move";
}

TEST(WhoPlays, TileHeightsBySpace) {
    struct Case {
        float space;
        bool heading;
        float height;
        bool animated;
    };
    // The heading goes below 40 px, which gives its 11 px back to the tiles: 39 yields 50 and 33
    // yields 44. Heights run from 30 to 58; from 44 up the tile is animated, and from 36 to just
    // under 44 it is held at 36 and still.
    const Case cases[] = {
        {80, true, 58, true},  {58, true, 58, true},  {44, true, 44, true},   {43, true, 36, false},
        {40, true, 36, false}, {39, false, 50, true}, {33, false, 44, true},  {32, false, 36, false},
        {25, false, 36, false}, {24, false, 35, false}, {18, false, 30, false}, {-5, false, 30, false},
    };
    for (const Case& c : cases) {
        const pt::SlotTiles t = pt::slot_tiles(c.space);
        EXPECT_EQ(t, (pt::SlotTiles{c.heading, c.height, c.animated})) << c.space;
    }
    // 101 is the height of the who-plays area in the 480 by 270 layout tested above.
    EXPECT_EQ(pt::slot_space(101, 34), 45);
}

TEST(WhoPlays, SlotsAndTheRoyaleCrowd) {
    using K = pt::SlotKind;
    // One human and one bot fill places 0 and 1 in that order, and the remaining places stay open.
    const std::vector<K> one_and_one{pt::slot_kind(0, 1, 1), pt::slot_kind(1, 1, 1), pt::slot_kind(2, 1, 1),
                                     pt::slot_kind(3, 1, 1)};
    EXPECT_EQ(one_and_one, (std::vector<K>{K::Human, K::Bot, K::Open, K::Open}));

    // A stored team size is brought to 1, 2 or 4 before it is shown: 0 becomes 1, 3 falls to 2 and
    // 9 falls to 4.
    for (const auto& [stored, shown] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}})
        EXPECT_EQ(pt::shown_team_size(std::uint8_t(stored)), shown) << stored;

    // The local player has no square here, so 32 players give 31 squares and the first colour has
    // 3 where the others have 4.
    const auto squads = pt::place_squares(32, 4);
    ASSERT_EQ(squads.size(), 31u);
    std::vector<int> per_colour(8);
    int gaps = 0;
    for (const auto& s : squads) {
        // The tally has eight slots, one for each team of four in 32 players, so a colour must
        // stay below 8.
        ++per_colour[s.colour];
        gaps += s.gap_after;
    }
    EXPECT_EQ(per_colour, (std::vector<int>{3, 4, 4, 4, 4, 4, 4, 4}));
    // Every team ends with a gap, the last one included, so eight teams give 8 and not 7.
    EXPECT_EQ(gaps, 8);
    EXPECT_TRUE(squads[2].gap_after) << "the local player completes the first team";

    // In solo play each square has its own colour, starting at 1 since 0 belongs to the local
    // player. The gaps still fall after every four players counting that one, hence after indexes
    // 2 and 6.
    const auto solo = pt::place_squares(8, 1);
    ASSERT_EQ(solo.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(solo[k].colour, k + 1);
    EXPECT_TRUE(solo[2].gap_after);
    EXPECT_TRUE(solo[6].gap_after);
    EXPECT_FALSE(solo[3].gap_after);
    EXPECT_EQ(pt::royale_hint(Lang::Pt, true), "Você contra todos. As outras vagas são bots.");
    EXPECT_EQ(pt::royale_hint(Lang::En, true), "You against everyone. The other slots are bots.");
    EXPECT_EQ(pt::royale_hint(Lang::Es, true), "Tú contra todos. Las otras plazas son bots.");
}

TEST(MapPicker, TitlesAndLines) {
    const auto classic = menu::map_choices_for_mode(Mode::Classic, {});
    const auto royale = menu::map_choices_for_mode(Mode::BattleRoyale, {});
    ASSERT_EQ(royale.size(), 2u);
    struct Case {
        Lang lang;
        Mode mode;
        const std::vector<core::MapChoice>* list;
        std::size_t position;
        bool touch;
        std::uint8_t players;
        pt::PickerText want;
    };
    // The last position is the community item and the one before it is the random choice. A
    // position past the end, size() + 3, reads as the last item. The player count matters for the
    // generated mine, so the classic cases pass 0.
    const Case cases[] = {
        {Lang::Pt, Mode::Classic, &classic, classic.size() - 1, false, 0,
         {"Comunidade", {{"Enter abre os mapas da comunidade para este modo"}}}},
        {Lang::En, Mode::Classic, &classic, classic.size() + 3, false, 0,
         {"Community", {{"Enter opens the community maps for this mode"}}}},
        {Lang::Es, Mode::Classic, &classic, classic.size() - 1, true, 0,
         {"Comunidad", {{"Toca para ver los mapas de la comunidad de este modo"}}}},
        {Lang::En, Mode::Classic, &classic, classic.size() - 1, true, 0,
         {"Community", {{"Tap to see the community maps for this mode"}}}},
        {Lang::Pt, Mode::BattleRoyale, &royale, 0, false, 8,
         {"Gerado", {{"Um mapa novo a cada partida."}, {"Mina de 31x31", true}}}},
        {Lang::En, Mode::BattleRoyale, &royale, 0, false, 32,
         {"Generated", {{"A new map every match."}, {"63x63 mine", true}}}},
        {Lang::Es, Mode::BattleRoyale, &royale, 0, false, 16,
         {"Generado", {{"Un mapa nuevo en cada partida."}, {"Mina de 45x45", true}}}},
        {Lang::En, Mode::Classic, &classic, 0, false, 0, {"Gallery", {{"the usual arena, no surprises"}}}},
        {Lang::Pt, Mode::Classic, &classic, classic.size() - 2, false, 0,
         {"Sortear", {{"um mapa diferente a cada partida"}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pt::picker_text(c.lang, c.mode, *c.list, c.position, c.touch, c.players), c.want)
            << int(c.lang) << " " << c.position;
    // A player count between two steps takes the larger mine: 9 players get the side used for 16.
    for (const auto& [players, side] : {std::pair{8, 31}, {16, 45}, {24, 55}, {32, 63}, {9, 45}})
        EXPECT_EQ(pt::mine_side(std::uint8_t(players)), side);

    // An id that is not registered has no name to look up, so the picker must fall back to a
    // general title and line.
    core::MapId unknown;
    unknown.bytes[0] = 0x5a;
    const std::vector<core::MapChoice> with_custom{core::map_choice::Custom{unknown}, menu::community_item()};
    const pt::PickerText custom = pt::picker_text(Lang::En, Mode::Classic, with_custom, 0, false, 0);
    EXPECT_EQ(custom.title, "Community map");
    EXPECT_EQ(custom.lines, (std::vector<pt::PickerLine>{{"a map made by a player"}}));
    EXPECT_EQ(pt::dot_look(with_custom[0], false), pt::DotLook::PlayerMade);
    EXPECT_EQ(pt::dot_look(with_custom[1], false), pt::DotLook::Community);
    // Being the current item wins over what the item is: the same community entry changes its look
    // only because the flag is set.
    EXPECT_EQ(pt::dot_look(with_custom[1], true), pt::DotLook::Current);
    EXPECT_EQ(pt::dot_look(classic[0], false), pt::DotLook::BuiltIn);
}

TEST(MapPicture, FrameColours) {
    using core::map_choice::Fixed;
    const auto bytes = [](int r, int g, int b) { return kestrova::engine::render::srgb_u8(r, g, b); };
    EXPECT_EQ(pt::picture_accent(std::nullopt, Mode::Classic), kestrova::engine::render::srgb(0.5f, 0.9f, 1.0f));
    EXPECT_EQ(pt::picture_accent(Fixed{core::Trick(7)}, Mode::Classic), bytes(172, 126, 205));
    // The same arena gives its own colour in Classic but the mode's colour in battle royale, so
    // the mode is looked at before the arena.
    EXPECT_EQ(pt::picture_accent(Fixed{core::Trick(7)}, Mode::BattleRoyale),
              kestrova::engine::render::srgb(0.32f, 0.8f, 0.86f));
    EXPECT_EQ(pt::picture_accent(core::map_choice::Random{}, Mode::Paint), bytes(150, 144, 170));
    // An unregistered map shares the neutral colour of the random choice, and keeps it in battle
    // royale, where a fixed arena would take the mode's colour.
    EXPECT_EQ(pt::picture_accent(core::map_choice::Custom{}, Mode::BattleRoyale), bytes(150, 144, 170))
        << "an unregistered map";
}

TEST(MapLegend, NamesOfGlyphsCartAndCrates) {
    using kestrova::client::map_thumb::LegendKind;
    using kestrova::client::map_thumb::LegendLabel;
    // A glyph label is named by its character in each language. The cart and the crates are named
    // by their kind, so the 0 they carry has no part in the text.
    EXPECT_EQ(pt::legend_item_name(Lang::Pt, {LegendKind::Glyph, 'A'}), "Gaiola");
    EXPECT_EQ(pt::legend_item_name(Lang::En, {LegendKind::Glyph, 'A'}), "Cage");
    EXPECT_EQ(pt::legend_item_name(Lang::Es, {LegendKind::Glyph, 'A'}), "Jaula");
    EXPECT_EQ(pt::legend_item_name(Lang::En, {LegendKind::Glyph, '/'}), "Crystal");
    EXPECT_EQ(pt::legend_item_name(Lang::En, {LegendKind::Glyph, 'B'}), "Cage B");
    EXPECT_EQ(pt::legend_item_name(Lang::Pt, {LegendKind::Glyph, '~'}), "Água rasa");
    EXPECT_EQ(pt::legend_item_name(Lang::En, {LegendKind::StationCart, 0}), "Cart");
    EXPECT_EQ(pt::legend_item_name(Lang::Es, {LegendKind::RandomCrates, 0}), "Cajones: cambian en cada partida");
}

TEST(GlyphName, TableAndOutsideIt) {
    using kestrova::client::glyph_name;
    EXPECT_EQ(glyph_name(0, U'#'), "Parede");
    // Mirrors that lean different ways share the word, so the glyph itself is appended to tell
    // this one apart.
    EXPECT_EQ(glyph_name(1, U'\\'), "Crystal \\");
    EXPECT_EQ(glyph_name(2, U'~'), "Agua poco profunda");
    EXPECT_EQ(glyph_name(7, U'T'), "Objetivo de demolición") << "any other language is Spanish";
    for (const char32_t g : {U'v', U'^', U'<', U'>'}) EXPECT_EQ(glyph_name(1, g), "Belt");
    for (const char32_t g : {U'e', U'n', U's', U'w'}) EXPECT_EQ(glyph_name(0, g), "Gêiser");
    // These cover both ways to miss: characters outside 35 to 126, such as the space and é, and
    // ones inside that range without an entry, such as $, F and z. Both give a question mark.
    for (const char32_t g : {U' ', U'"', U'\0', U'\x7f', U'é', U'$', U'F', U'z'}) EXPECT_EQ(glyph_name(1, g), "?");
    int named = 0;
    // Counts the named glyphs over the whole range, so adding or removing a name has to be matched
    // by the total below.
    for (char32_t g = 35; g <= 126; ++g) named += glyph_name(0, g) != "?";
    EXPECT_EQ(named, 36);
}

TEST(RulesSummary, TheModesOwnRows) {
    core::Rules classic = core::default_rules(Mode::Classic);
    EXPECT_EQ(pt::wins_and_return_text(Lang::En, Mode::Classic, classic), "3 wins · 1:30 · Sudden death");
    // One win checks the singular word, and turning sudden death off must remove its separator
    // along with the text.
    classic.wins_to_match = 1;
    classic.sudden_death = false;
    EXPECT_EQ(pt::wins_and_return_text(Lang::Pt, Mode::Classic, classic), "1 vitória · 1:30");
    EXPECT_EQ(pt::wins_and_return_text(Lang::Es, Mode::Deathmatch, core::default_rules(Mode::Deathmatch)),
              "3:00 · reaparece en 3 s");
    EXPECT_EQ(pt::wins_and_return_text(Lang::Pt, Mode::Paint, core::default_rules(Mode::Paint)),
              "2:00 · renasce em 3 s · Esconder placar no fim");
    // Battle royale shows neither wins nor a time, so the whole summary is this one word.
    EXPECT_EQ(pt::wins_and_return_text(Lang::En, Mode::BattleRoyale, core::default_rules(Mode::BattleRoyale)),
              "Easy");
}

TEST(ItemCaption, OnOffAndCurses) {
    // A power-up row carries its item as a plain index, so the caption is found from that number
    // and the row's kind.
    const auto item = [](core::Item i) { return menu::indexed(menu::EntryKind::PowerUp, std::uint8_t(i)); };
    // A row of another kind has no caption at all, which is different from a caption that says the
    // item is off.
    EXPECT_FALSE(pt::item_caption(Lang::Pt, menu::entry(menu::EntryKind::Arsenal), nullptr));
    // Without rules to consult the item counts as on.
    EXPECT_EQ(pt::item_caption(Lang::Pt, item(core::Item::BombUp), nullptr)->text,
              "Dinamite +1 · Sim: uma dinamite a mais ao mesmo tempo");
    core::Rules rules;
    // Curses are turned off by their own switch and the kick through the set of disabled items, so
    // the two checks below go through different paths.
    rules.curses = false;
    rules.items_off.insert(core::Item::Kick);
    EXPECT_FALSE(pt::item_caption(Lang::En, item(core::Item::Curse), &rules)->on);
    // Only the start of the text is compared, since rfind from position 0 can match nowhere else.
    // The description after it may change freely.
    EXPECT_EQ(pt::item_caption(Lang::En, item(core::Item::Curse), &rules)->text.rfind("Curses · No: ", 0), 0u);
    EXPECT_FALSE(pt::item_caption(Lang::En, item(core::Item::Kick), &rules)->on);
    rules.curses = true;
    rules.items_off.insert(core::Item::Curse);
    EXPECT_TRUE(pt::item_caption(Lang::Es, item(core::Item::Curse), &rules)->on) << "the switch, not bit 8";
}

TEST(ModeTable, NamesAccentsAndIcons) {
    EXPECT_EQ(pt::mode_blurb(Lang::En, Mode::BattleRoyale), "up to 32: last standing wins");
    // The campaign borrows the accent of Classic but has an icon of its own, so the two lookups
    // cannot share one mapping.
    EXPECT_EQ(pt::mode_accent(Mode::Campaign), pt::mode_accent(Mode::Classic));
    EXPECT_EQ(pt::mode_icon(Mode::Paint), 2486u);
    EXPECT_EQ(pt::mode_icon(Mode::Campaign), 2731u);
    EXPECT_EQ(menu::mode_name(Lang::Pt, 3), menu::mode_name(Lang::Es, 3));
}

}  // namespace
