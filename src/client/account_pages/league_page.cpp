// The ranked league page.
#include "client/account_pages/league_page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/league.hpp"
#include "client/account_pages/league_widgets.hpp"
#include "client/account_pages/palette.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/comp/ranked.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using T = menu::AccountRowTag;

namespace {

constexpr sprites::SpriteId kCard = 2468, kCardFocused = 2469, kPlaceIcon = 2474, kSwitchOff = 2471,
                            kSwitchOn = 2472;
constexpr std::uint8_t kPassIcon = 38;
constexpr std::uint8_t kSquadSize = 4;
// The season the pass box is drawn for: pass_summary_box shows the loading text for a view of any
// other season.
constexpr std::int32_t kPassSeason = 2;

Color gold() { return srgb(1.0f, 0.831f, 0.298f); }
Color white() { return ui::colors::kWhite; }
Color grey() { return srgb(0.659f, 0.714f, 0.824f); }
Color green(float a = 1) { return srgb(0.45f, 0.9f, 0.5f, a); }
Color panel() { return srgb(0.086f, 0.118f, 0.188f); }
Color colour_of(Srgb c, float alpha = 1) { return srgb(c.r, c.g, c.b, alpha); }

float sz(float normal, float large) { return league_text(normal, large); }

void text(ChildSpawner& p, std::string s, float size, Color colour) { ui::spawn_text(p, std::move(s), {size, colour}); }

// Null while there is no online state or account, and when the account holds no rating under the
// mode's key. The pointer leads into the account's own list, so use it within the build and don't
// keep it. The mode indexes the table unchecked and must be 0 to 4.
const protocol::ModeRating* rating_of(const RankedPageContext& c, std::uint8_t mode) {
    if (!c.online || !c.online->account) return nullptr;
    const auto key = league_modes()[mode].key;
    for (const protocol::ModeRating& r : c.online->account->modes)
        if (r.mode == key) return &r;
    return nullptr;
}

// "Any mode" makes every mode count as ticked, whatever its own tick says.
bool ticked(const RankedPageContext& c, std::uint8_t mode) {
    return c.online && (c.online->ranked.any || c.online->ranked.modes[mode]);
}
// Tells a tick that comes from "Any mode" from the mode's own, so that the cards can draw it
// fainter.
bool by_any(const RankedPageContext& c) { return c.online && c.online->ranked.any; }

// A row's top node takes the menu's row marking: hover selects, press runs.
void mark(engine::EntityCommands& node, const RankedPageContext& c, std::size_t i) {
    // The index must be the row's place in c.entries, which is read here without a check;
    // build_league_panel has already returned if the entries are missing.
    node.insert(ui::Selectable{i});
    menu::watch_row(node, (*c.entries)[i], i);
}

// A negative dy raises the node; the scale applies to both axes. Focused cards use the first,
// focused controls the second.
eui::UiTransform lifted(float dy, float scale = 1) {
    eui::UiTransform t;
    t.translation[1] = dy;
    t.scale[0] = t.scale[1] = scale;
    return t;
}

// The 1 px outline 2 px inside a ticked card.
void tick_outline(ChildSpawner& card, const RankedPageContext& c, std::uint8_t mode) {
    // The outline is fainter (0.4 against 0.85) when the tick comes from "Any mode".
    if (!ticked(c, mode)) return;
    eui::Node ring = ui::fill();
    ring.left = ring.top = ring.right = ring.bottom = eui::px(2);
    ring.border = {eui::px(1), eui::px(1), eui::px(1), eui::px(1)};
    card.spawn(ring, eui::BorderColor{green(by_any(c) ? 0.4f : 0.85f)}, eui::Pickable::ignore());
}

// No rating reads as 0 points and so gives the lowest place. Callers that want no label for an
// unrated mode test the pointer first.
std::string tier_of(Lang lang, const protocol::ModeRating* r) {
    return league_tier_label(lang, league_of_points(r ? r->points : 0));
}

// One card of the wide layout, placed by its mode number: with cards 80 wide and a gap of 4, mode
// 2 starts 168 px right of the page's left edge. The index is the card's row in the entries and
// serves both focus and the row marking.
void mode_card(ChildSpawner& root, const RankedPageContext& c, std::uint8_t mode, std::size_t index) {
    const bool focused = ranked_focused(c, index);
    const protocol::ModeRating* r = rating_of(c, mode);
    const Color league = colour_of(league_colour(r));
    eui::Node card = ui::placed(c.left + mode * (c.card_width + c.gap), c.top, c.card_width, c.card_height);
    card.padding = {eui::px(4), eui::px(4), eui::px(4), eui::px(4)};
    card.flex_direction = eui::FlexDirection::Column;
    card.align_items = eui::AlignItems::Center;
    card.row_gap = eui::px(2);
    auto node = root.spawn(card, lifted(focused ? -2.0f : 0.0f));
    mark(node, c, index);
    node.with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, *c.assets, focused ? kCardFocused : kCard, 8);
        tick_outline(k, c, mode);
        mode_cell(k, *c.assets, c.lang, mode, focused, 14);
        // The width left between the card's 4 px paddings; the badge, bars and text limits below
        // are all measured from it.
        const float inner = c.card_width - 8;
        // Cards under 176 px high get a badge 6 px lower, leaving that height to the lines under
        // it.
        const float badge_h = c.card_height < 176 ? 66 : 72;
        league_badge_tile(k, *c.assets, r, ui::fixed_node(inner, badge_h), 2);
        text(k, r ? tier_of(c.lang, r) : std::string(), sz(8.0f, 9.5f), league);
        eui::Node bars = ui::row(2);
        bars.height = eui::px(12);
        bars.flex_shrink = 0;
        k.spawn(bars, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
            const std::int32_t points = r ? r->points : 0;
            // From 300 * 6 = 1800 points on the place is Black Diamond, which has neither
            // divisions nor a next league: one full bar replaces the division bars and the emblem.
            if (std::max(points, 0) >= kLeaguePoints * kTopLeague) {
                spawn_progress_bar(b, inner, 4, 1, league);
                return;
            }
            // The bars give up 14 px: 12 for the next league's emblem and 2 for the row's gap.
            division_bars(b, inner - 14, points, league);
            // The top league has returned above, so this is at most 6. With 650 points it is 3,
            // and a faded Silver emblem ends the bar.
            const auto next = league_of_points(points).league + 1;
            ui::spawn_picture(b, *c.assets, league_info(static_cast<std::uint8_t>(next)).emblem, 12, 12,
                              srgb(1, 1, 1, 0.45f));
        });
        const ModePoints pts = mode_points_text(c.lang, r);
        // Six-digit points and places, or wins in the thousands, are wider
        // than a card: the place goes under the points, the wins line wraps.
        eui::Node figures = ui::row(3);
        figures.max_width = eui::px(inner);
        figures.flex_wrap = eui::FlexWrap::Wrap;
        figures.justify_content = eui::JustifyContent::Center;
        k.spawn(figures, eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
            text(row, pts.points, sz(6.5f, 8.0f), white());
            if (pts.place) text(row, *pts.place, sz(6.5f, 8.0f), gold());
        });
        eui::Node wins;
        wins.max_width = eui::px(inner);
        ui::spawn_text(k, wins_line(c.lang, r),
                       {sz(5.5f, 7.0f), grey(), ui::Shadow::Standard, true, engine::text::Justify::Center}, wins);
        // An empty node that grows takes the height left over, which holds the tick box at the
        // card's foot however many lines the figures and wins wrap to.
        eui::Node gap;
        gap.flex_grow = 1;
        k.spawn(gap, eui::Pickable::ignore());
        mode_checkbox(k, *c.assets, c.lang, ticked(c, mode), by_any(c), eui::percent(100), c.touch ? 18 : 14);
    });
}

// The narrow layout's version of a mode card, a row in the scrolling column: badge, words and tick
// box from left to right. It isn't raised on focus, and it leaves out the wins line and the next
// league's emblem.
void mode_row(ChildSpawner& col, const RankedPageContext& c, std::uint8_t mode, std::size_t index) {
    const bool focused = ranked_focused(c, index);
    const protocol::ModeRating* r = rating_of(c, mode);
    const Color league = colour_of(league_colour(r));
    eui::Node row = ui::fixed_node(c.card_width, c.card_height);
    row.padding = {eui::px(4), eui::px(4), eui::px(4), eui::px(4)};
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(6);
    auto node = col.spawn(row);
    mark(node, c, index);
    node.with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, *c.assets, focused ? kCardFocused : kCard, 8);
        tick_outline(k, c, mode);
        // The badge is a square as high as the row inside its 4 px paddings.
        const float side = c.card_height - 8;
        league_badge_tile(k, *c.assets, r, ui::fixed_node(side, side), 1);
        eui::Node middle = ui::column(2);
        middle.flex_grow = 1;
        middle.flex_shrink = 1;
        // Without a zero minimum a flex item doesn't shrink below its content, and a long line
        // would push the tick box out instead of wrapping.
        middle.min_width = eui::px(0);
        k.spawn(middle, eui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
            mode_cell(m, *c.assets, c.lang, mode, focused, 10);
            const ModePoints pts = mode_points_text(c.lang, r);
            // Tier, points and place share one line here; an unrated mode shows just the points
            // text, since tier_of would name the lowest league for it.
            std::string line = r ? tier_of(c.lang, r) + " · " + pts.points : pts.points;
            if (pts.place) line += " · " + *pts.place;
            // Black Diamond's six-digit points and place would push the tick
            // box off the row: the line wraps inside the middle instead.
            eui::Node words;
            words.max_width = eui::percent(100);
            ui::spawn_text(m, line, {sz(6.5f, 8.0f), league, ui::Shadow::Standard, true}, words);
            // The bars' width leaves out the badge (height - 8), the paddings (8), the two gaps
            // (12) and the tick box (62), with 2 px to spare: 76 beyond the height. A row 260 by
            // 40 would leave 144, so the cap of 120 applies. In Black Diamond no bars are drawn.
            const std::int32_t points = r ? r->points : 0;
            if (std::max(points, 0) < kLeaguePoints * kTopLeague)
                division_bars(m, std::min(c.card_width - c.card_height - 76, 120.0f), points, league);
        });
        mode_checkbox(k, *c.assets, c.lang, ticked(c, mode), by_any(c), eui::px(62), c.touch ? 22 : 16);
    });
}

// The two controls side by side, each spawned if its entry is in the list. The toggle has a fixed
// width and "Find match" takes the rest: a band of 340 with a toggle of 100 and a gap of 4 leaves
// it 236.
void action_row(ChildSpawner& root, const RankedPageContext& c, float x, float y) {
    eui::Node band = ui::placed(x, y, c.band_width, c.action_height);
    band.column_gap = eui::px(c.gap);
    root.spawn(band, eui::Pickable::ignore()).with_children([&](ChildSpawner& a) {
        if (const auto any = ranked_entry(c, T::AnyMode)) {
            const bool focused = ranked_focused(c, any);
            eui::Node toggle = ui::fixed_node(c.any_width, c.action_height);
            toggle.align_items = eui::AlignItems::Center;
            toggle.justify_content = eui::JustifyContent::Center;
            toggle.column_gap = eui::px(5);
            auto node = a.spawn(toggle, lifted(0, focused ? 1.03f : 1.0f));
            mark(node, c, *any);
            node.with_children([&](ChildSpawner& t) {
                ui::spawn_frame(t, *c.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
                ui::spawn_picture(t, *c.assets, by_any(c) ? kSwitchOn : kSwitchOff, 18, 10);
                text(t, std::string(pick(Names{"Qualquer modo", "Any mode", "Cualquier modo"}, c.lang)),
                     sz(7.5f, 9.0f), focused ? white() : light());
            });
        }
        if (const auto find = ranked_entry(c, T::FindMatch)) {
            const bool focused = ranked_focused(c, find);
            // The modes a search would cover; the list is also empty without online state. It
            // decides the button's face and supplies the icons, so its ids must be valid indices
            // of league_modes().
            const std::vector<std::uint8_t> ids =
                c.online ? comp::checked_mode_ids(c.online->ranked) : std::vector<std::uint8_t>{};
            eui::Node button = ui::fixed_node(c.band_width - c.any_width - c.gap, c.action_height);
            button.align_items = eui::AlignItems::Center;
            button.justify_content = eui::JustifyContent::Center;
            button.column_gap = eui::px(3);
            auto node = a.spawn(button, lifted(0, focused ? 1.03f : 1.0f));
            // The row marking is set even when no mode is checked: the button then looks disabled
            // but can still be selected and pressed.
            mark(node, c, *find);
            node.with_children([&](ChildSpawner& b) {
                // No checked mode comes before focus, so a focused button without modes keeps the
                // disabled face.
                const sprites::SpriteId face = ids.empty()            ? ui::pictures::kPrimaryDisabled
                                               : focused              ? ui::pictures::kPrimaryFocused
                                                                      : ui::pictures::kPrimary;
                ui::spawn_frame(b, *c.assets, face, 4, srgb(1, 1, 1, ids.empty() ? 0.55f : 1.0f));
                text(b, std::string(pick(Names{"Procurar partida", "Find match", "Buscar partida"}, c.lang)),
                     sz(9.0f, 10.5f), white());
                for (const std::uint8_t m : ids) ui::spawn_picture(b, *c.assets, league_modes()[m].icon, 10, 10);
            });
        }
    });
}

}  // namespace

// Gathers what the page's parts need from the menu's build. The layout's field names are general
// ones (quarter_width, wide_width), and this is where they become the card and the toggle. The
// pointers are borrowed from the build, so the context must not outlive it.
RankedPageContext ranked_page_context(const menu::PageBuild& b) {
    const menu::RankedPageLayout& l = b.ranked;
    RankedPageContext c;
    c.entries = b.entries;
    c.selected = b.selected;
    // Touch screens show no focus: ranked_focused is then false for every row, though the
    // selection itself stays set.
    c.focus = !b.context.touch;
    c.assets = b.assets;
    c.online = b.online;
    c.net = b.net;
    // Signed in means that an account token is stored; it says nothing about the connection or
    // whether the account has loaded.
    c.signed_in = b.settings && b.settings->account_token.has_value();
    c.card_width = l.quarter_width;
    c.card_height = l.box_height;
    c.left = l.left;
    c.top = l.top;
    c.bottom = l.bottom;
    c.window_height = b.height;
    c.content_width = l.content;
    c.side_width = l.side_width;
    c.band_width = l.main_width;
    c.gap = l.gap;
    c.action_height = l.bar_height;
    c.any_width = l.wide_width;
    c.touch = l.touch;
    c.narrow = l.narrow;
    // Under 200 px of height the pass box and the squads card drop their extra lines.
    c.short_page = l.bottom - l.top < 200;
    c.scroll = b.scroll_offset;
    c.lang = b.lang;
    return c;
}

// Finds a row's index by tag; the value counts for mode rows alone, since the other tags stand for
// a single row. The first match wins, and none means that the row isn't offered, in which case the
// callers leave its control out.
std::optional<std::size_t> ranked_entry(const RankedPageContext& c, T tag, std::uint64_t value) {
    if (!c.entries) return std::nullopt;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const menu::MenuEntry& e = (*c.entries)[i];
        if (e.kind != menu::EntryKind::AccountRow || e.row.tag != static_cast<std::uint64_t>(tag)) continue;
        if (tag == T::RankedMode && e.row.value != value) continue;
        return i;
    }
    return std::nullopt;
}

// An absent index is accepted and isn't focused, so the result of ranked_entry can be passed
// straight in.
bool ranked_focused(const RankedPageContext& c, std::optional<std::size_t> index) {
    return c.focus && index && c.entries && *index < c.entries->size() && *index == c.selected;
}

// Empty without a rating. The test for no games comes first, so that such a rating reads "no games
// yet" and not "0 wins in 0". One win has its own wording for the singular: 1 win of 5 games reads
// "1 win in 5".
std::string wins_line(Lang lang, const protocol::ModeRating* r) {
    if (!r) return {};
    if (r->games == 0) return std::string(pick(Names{"sem partidas", "no games yet", "sin partidas"}, lang));
    if (r->wins == 1)
        return fmt::format(fmt::runtime(pick(Names{"1 vitória em {}", "1 win in {}", "1 victoria en {}"}, lang)), r->games);
    // The pattern is picked by language at run time, so fmt can't check it when compiling: each
    // translation must keep its placeholders in the order of the arguments, here wins and then
    // games.
    return fmt::format(fmt::runtime(pick(Names{"{} vitórias em {}", "{} wins in {}", "{} victorias en {}"}, lang)),
                       r->wins, r->games);
}

// One line about the league, by urgency: the shield, then the gate, then the points to the next
// league. With 650 points, no shield and a floor of 300 it names the Copper gate; with a floor of
// 0 it reads "250 points to Silver".
std::optional<std::string> league_line(Lang lang, const protocol::ModeRating& r) {
    // One remaining game has its own wording in each language, as the plural pattern wouldn't fit
    // it.
    if (r.shield > 0) {
        if (r.shield == 1)
            return std::string(pick(Names{"Escudo: mais 1 partida sem cair de liga",
                                          "Shield: 1 more game without dropping a league",
                                          "Escudo: 1 partida más sin bajar de liga"},
                                    lang));
        return fmt::format(fmt::runtime(pick(Names{"Escudo: mais {} partidas sem cair de liga",
                                                   "Shield: {} more games without dropping a league",
                                                   "Escudo: {} partidas más sin bajar de liga"},
                                             lang)),
                           r.shield);
    }
    // A floor below Copper or above Silver has no gate, and the line falls through to the missing
    // points.
    if (const auto gate = gate_league(r.floor))
        return fmt::format(fmt::runtime(pick(Names{"Portão do {}: você não cai abaixo dele nesta temporada",
                                                   "{} gate: you won't drop below it this season",
                                                   "Portón de {}: no bajas de él en esta temporada"},
                                             lang)),
                           pick(league_info(*gate).name, lang));
    // Black Diamond has no missing points, so the league + 1 below stays inside the table.
    if (const auto missing = points_to_next_league(r.points)) {
        const auto next = pick(league_info(league_of_points(r.points).league + 1).name, lang);
        if (*missing == 1)
            return fmt::format(fmt::runtime(pick(Names{"Falta 1 ponto para {}", "1 point to {}", "Falta 1 punto para {}"},
                                                 lang)),
                               next);
        return fmt::format(fmt::runtime(pick(Names{"Faltam {} pontos para {}", "{} points to {}",
                                                   "Faltan {} puntos para {}"},
                                             lang)),
                           *missing, next);
    }
    // Reached in Black Diamond when neither a shield nor a gate applies.
    return std::nullopt;
}

// The text for the selected row, whether or not focus is drawn, so touch screens get it too. A
// mode gets its general hint with the league line after it, if there is one; "Find match" has no
// text and leaves the band empty.
std::optional<std::string> ranked_band_text(const RankedPageContext& c) {
    if (!c.entries || c.selected >= c.entries->size()) return std::nullopt;
    const menu::MenuEntry& e = (*c.entries)[c.selected];
    if (e.kind != menu::EntryKind::AccountRow) return std::nullopt;
    const menu::Lang lang = c.lang;
    switch (static_cast<T>(e.row.tag)) {
        case T::RankedMode: {
            // A mode without a rating keeps the band empty: no league to
            // speak of, and the hint alone would read as if one were coming.
            const auto* r = rating_of(c, static_cast<std::uint8_t>(std::min<std::uint64_t>(e.row.value, 3)));
            if (!r) return std::nullopt;
            std::string out(menu::hint_text(lang, menu::HintText::AboutModes));
            if (const auto line = league_line(lang, *r)) out += " · " + *line;
            return out;
        }
        case T::AnyMode: return std::string(menu::hint_text(lang, menu::HintText::AboutAnyMode));
        case T::SquadSearch: return std::string(menu::hint_text(lang, menu::HintText::AboutSquads));
        default: return std::nullopt;
    }
}

// Returns the new panel so that the caller can fill it. It ignores the pointer and takes no row
// marking, being no entry of the menu.
engine::EntityCommands spawn_info_panel(ChildSpawner& parent, float width) {
    eui::Node n = ui::column(1);
    n.width = eui::px(width);
    n.flex_shrink = 0;
    n.padding = {eui::px(5), eui::px(5), eui::px(4), eui::px(4)};
    return parent.spawn(n, eui::BackgroundColor{panel()}, eui::Pickable::ignore());
}

// Season name, total points and overall place. Without online state or an account it keeps its
// panel and shows the loading text, so the space isn't left blank in the meantime.
void league_header(ChildSpawner& parent, const RankedPageContext& c, float width) {
    spawn_info_panel(parent, width).with_children([&](ChildSpawner& p) {
        const protocol::Account* a = c.online && c.online->account ? &*c.online->account : nullptr;
        if (!a) {
            text(p, std::string(pick(Names{"Carregando…", "Loading…", "Cargando…"}, c.lang)), sz(6.5f, 8.0f), grey());
            return;
        }
        text(p, a->season.name, sz(8.0f, 9.5f), gold());
        eui::Node total = ui::row(3);
        total.align_items = eui::AlignItems::End;
        p.spawn(total, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            text(r, std::to_string(a->total), sz(11.0f, 12.0f), white());
            text(r, std::string(pick(Names{"pontos", "points", "puntos"}, c.lang)), sz(6.0f, 7.5f), grey());
        });
        // An account without an overall place gets no line at all, not a zero.
        if (a->total_position)
            p.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                ui::spawn_picture(r, *c.assets, kPlaceIcon, 12, 12, gold());
                text(r,
                     fmt::format(fmt::runtime(pick(Names{"#{} no ranking total", "#{} overall", "#{} en el ranking total"},
                                                   c.lang)),
                                 *a->total_position),
                     sz(6.5f, 8.0f), light());
            });
    });
}

// The pass at a glance, or nothing at all: the box is left out when signed out, when the pass is
// unavailable, and when there is neither a view nor a request under way.
void pass_summary_box(ChildSpawner& parent, const RankedPageContext& c, float width) {
    if (!c.signed_in || !c.online) return;
    const shop::PassUi& pass = c.online->shop_ui.pass;
    if (pass.unavailable || (!pass.view && !pass.loading)) return;
    spawn_info_panel(parent, width).with_children([&](ChildSpawner& p) {
        // A view of another season is treated like one still loading: its level and XP stay
        // hidden.
        const bool shown = pass.view && pass.view->season == kPassSeason;
        p.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            eui::ImageNode icon = assets::default_picture(*c.assets);
            // Until the pass icon is known the default picture stands in at the same size, so the
            // row doesn't shift.
            if (const auto known = assets::ui_image(*c.assets, kPassIcon)) icon.image = *known;
            r.spawn(ui::fixed_node(10, 10), icon, eui::Pickable::ignore());
            text(r, std::string(pick(Names{"Passe", "Pass", "Pase"}, c.lang)), sz(7.0f, 8.5f), white());
            if (shown)
                text(r, fmt::format("{} {}", c.lang == Lang::En ? "Lv" : "Nv", pass.view->level), sz(7.0f, 8.5f), gold());
        });
        if (!shown) {
            text(p, std::string(pick(Names{"Carregando…", "Loading…", "Cargando…"}, c.lang)), sz(6.0f, 7.5f), grey());
            return;
        }
        const protocol::PassView& v = *pass.view;
        const bool max = v.level >= 50;
        // Each level spans 1000 XP, so the bar shows the remainder: 3250 XP fills it to 250 / 1000
        // = 0.25. From level 50 on it is full whatever the XP.
        spawn_progress_bar(p, width - 10, 3, max ? 1.0f : static_cast<float>(v.xp % 1000) / 1000.0f, gold());
        // A short page stops after the bar, which saves the height of the two lines below.
        if (c.short_page) return;
        text(p,
             max ? std::string(pick(Names{"Nível máximo", "Max level", "Nivel máximo"}, c.lang))
                 : fmt::format("{}/{} XP", v.xp % 1000, 1000),
             sz(6.0f, 7.5f), white());
        // The figure stops at the day's 1000 while the colour goes by the real value: 1300 XP
        // reads 1000/1000 in gold.
        const std::uint32_t day = std::min<std::uint32_t>(v.day_xp, 1000);
        eui::Node line;
        line.width = eui::px(width - 8);
        ui::spawn_text(p,
                       fmt::format(fmt::runtime(pick(Names{"Hoje: {}/{} XP de partidas", "Today: {}/{} match XP",
                                                           "Hoy: {}/{} XP de partidas"},
                                                     c.lang)),
                                   day, 1000),
                       {sz(5.5f, 7.0f), v.day_xp >= 1000 ? gold() : grey()}, line);
    });
}

// The squads' own card, used by both layouts: in the side column when wide, as the last row of the
// scrolling column when narrow. Nothing is drawn if the list has no squads row. The mode's rating
// gives the colour and figures just as on the other cards.
void squads_card(ChildSpawner& parent, const RankedPageContext& c, float width) {
    const auto index = ranked_entry(c, T::SquadSearch);
    if (!index) return;
    const bool focused = ranked_focused(c, index);
    const protocol::ModeRating* r = rating_of(c, comp::kSquadsMode);
    const Color league = colour_of(league_colour(r));
    eui::Node card = ui::column(6);
    card.width = eui::px(width);
    card.flex_shrink = 0;
    card.padding = {eui::px(5), eui::px(5), eui::px(5), eui::px(5)};
    // The card rises on focus in the wide layout alone; in the narrow column it stays in place
    // like the mode rows.
    auto node = parent.spawn(card, lifted(focused && !c.narrow ? -2.0f : 0.0f));
    mark(node, c, *index);
    node.with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, *c.assets, focused ? kCardFocused : kCard, 8);
        k.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            ui::spawn_picture(t, *c.assets, league_modes()[comp::kSquadsMode].icon, 20, 20);
            t.spawn(ui::column(1), eui::Pickable::ignore()).with_children([&](ChildSpawner& words) {
                text(words,
                     std::string(pick(Names{"Battle Royale em esquadrão", "Battle Royale squads",
                                            "Battle Royale en escuadrón"},
                                      c.lang)),
                     sz(7.0f, 8.5f), focused ? white() : light());
                text(words,
                     fmt::format(fmt::runtime(pick(Names{"Times de {}", "Teams of {}", "Equipos de {}"}, c.lang)),
                                 kSquadSize),
                     sz(5.5f, 7.0f), grey());
            });
        });
        k.spawn(ui::row(3), eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            // An unrated player gets the place of 0 points, which gives the emblem something to
            // show; it is dimmed until a game has been played.
            const LeaguePlace place = league_of_points(r ? r->points : 0);
            const bool played = r && r->games > 0;
            // Where height is scarce a 12 px emblem replaces the half-scale badge.
            if (c.narrow || c.short_page)
                ui::spawn_picture(s, *c.assets, league_info(place.league).emblem, 12, 12,
                                  srgb(1, 1, 1, played ? 1.0f : 0.45f));
            else
                ui::spawn_league_badge(s, *c.assets, place.league, place.division, !played, 0.5f);
            // The tier's name needs a rating, unlike the emblem, so an unrated mode shows no
            // league in words.
            if (r) text(s, tier_of(c.lang, r), sz(6.5f, 8.0f), league);
            const ModePoints pts = mode_points_text(c.lang, r);
            text(s, pts.place ? fmt::format("{} · {}", pts.points, *pts.place) : pts.points, sz(6.5f, 8.0f), white());
        });
        eui::Node button;
        button.width = eui::percent(100);
        button.height = eui::px(c.touch ? 22 : 16);
        button.flex_shrink = 0;
        button.align_items = eui::AlignItems::Center;
        button.justify_content = eui::JustifyContent::Center;
        // This only looks like a button: it ignores the pointer, and the row marking on the whole
        // card does the work.
        k.spawn(button, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
            ui::spawn_frame(b, *c.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
            text(b, std::string(pick(Names{"Procurar esquadrão", "Find a squad", "Buscar escuadrón"}, c.lang)),
                 sz(6.5f, 8.0f), focused ? white() : light());
        });
        if (!c.narrow && !c.short_page) {
            eui::Node help;
            help.width = eui::px(width - 10);
            ui::spawn_text(k, std::string(menu::hint_text(c.lang, menu::HintText::AboutSquads)),
                           {sz(5.5f, 7.0f), grey(), ui::Shadow::Standard, true}, help);
        }
    });
}

namespace {

// What the footer's band says on `page`: the connection's status, else (page
// 6) the selected row's hint and league line.
std::optional<std::string> footer_text(const RankedPageContext& c, menu::MenuPage page,
                                       std::optional<online_menu::StatusLabel>& label) {
    // The status needs both the connection and the online state; without either the label stays
    // empty and the page's own text is used.
    if (c.net && c.online)
        label = online_menu::connection_status_label(*c.net, *c.online,
                                                     static_cast<std::uint8_t>(menu::lang_column(c.lang)), page, false);
    // A status goes before the row's hint. The caller gets its text as the result and its style
    // through the label, which is how ranked_footer tells the two apart.
    if (label) return label->text;
    if (page == menu::MenuPage::Ranked) return ranked_band_text(c);
    return std::nullopt;
}

}  // namespace

// How far the narrow page's controls move up to make room for the footer's extra lines; the first
// line is already accounted for, so one line or no text gives 0. The status text is measured as
// well as the hint.
float footer_lift(const RankedPageContext& c, menu::MenuPage page) {
    if (!c.narrow) return 0;
    std::optional<online_menu::StatusLabel> label;
    const auto text = footer_text(c, page, label);
    if (!text) return 0;
    // The band wraps upwards from the foot of the screen: on a narrow page
    // a long hint takes two or three lines, which the controls above it
    // make room for instead of lying under them. Glyphs are counted a
    // little wider than the caption's own fitting rule, so a line more is
    // kept rather than one too few.
    const float size = ui::caption_size();
    // At least 1 px, so the division below can't be by zero or a negative width.
    const float room = std::max(c.content_width - 8, 1.0f);
    const float width = static_cast<float>(menu::char_count(*text)) * size * 0.62f;
    // With a caption size of 8, 90 characters count as 90 * 8 * 0.62 = 446 px; in a room of 300
    // that is 2 lines, and the controls rise by one line of 8 + 3 = 11 px.
    const float lines = std::ceil(width / room);
    return std::max(lines - 1, 0.0f) * (size + 3);
}

// Draws the connection's status or, failing that, the selected row's text, in the strip between
// the page's bottom and the window's foot. With neither, nothing is spawned.
void ranked_footer(ChildSpawner& parent, const RankedPageContext& c, menu::MenuPage page) {
    if (!c.assets) return;
    std::optional<online_menu::StatusLabel> label;
    std::optional<std::string> band = footer_text(c, page, label);
    // With a status, footer_text has returned the label's own text; dropping it here sends the
    // drawing to the switch on the label's style instead of the plain band.
    if (label) band.reset();
    if (!label && !band) return;
    // Under the keyboard's hints bar the band stands a little higher, or the
    // bar covers its foot; touch screens have no bar.
    const float lift = c.touch ? 0.0f : 5.0f;
    // At least 12 px, which also keeps the inset below, min(3, height - 12), from going negative.
    // A window of 360 with the bottom at 344 and a lift of 5 gives 21 px and an inset of 3.
    const float height = std::max(c.window_height - c.bottom + lift, 12.0f);
    // Wide, the text spans the cards and the side column, with the same 6 px between them as in
    // build_league_panel.
    const float width = c.narrow ? c.content_width : c.band_width + 6 + c.side_width;
    eui::Node holder = ui::placed(0, c.bottom - lift, 0, height);
    holder.width = eui::percent(100);
    parent.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        const ui::CaptionPlace place{c.left, width, std::min(3.0f, height - 12), height};
        if (band) {
            ui::spawn_fitted_title(h, place, *band, grey());
            return;
        }
        // Hints are written straight on the page; errors and plain statuses get a framed panel and
        // differ in colour.
        switch (label->style) {
            case online_menu::StatusStyle::Hint: ui::spawn_fitted_title(h, place, label->text, grey()); break;
            case online_menu::StatusStyle::Error:
                ui::spawn_framed_panel(h, *c.assets, place, label->text, srgb(1.0f, 0.55f, 0.5f));
                break;
            case online_menu::StatusStyle::Plain:
                ui::spawn_framed_panel(h, *c.assets, place, label->text, srgb(0.7f, 0.85f, 1.0f));
                break;
        }
    });
}

// Lays out the page in one of two ways, then adds the footer. The check at the top covers the
// parts below, which use the assets and entries without testing them again. A mode whose row isn't
// in the entries is skipped, and wide its place stays empty, since cards are placed by mode
// number.
void build_league_panel(ChildSpawner& root, const RankedPageContext& c) {
    if (!c.assets || !c.entries) return;
    if (!c.narrow) {
        for (std::uint8_t m = 0; m < 4; ++m)
            if (const auto i = ranked_entry(c, T::RankedMode, m)) mode_card(root, c, m, *i);
        // The side column starts 6 px right of the cards' band and is as high as the cards, the
        // gap and the controls together, so both end on the same line.
        eui::Node side = ui::placed(c.left + c.band_width + 6, c.top, c.side_width, c.card_height + c.gap + c.action_height);
        side.flex_direction = eui::FlexDirection::Column;
        side.row_gap = eui::px(c.gap);
        root.spawn(side, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            league_header(s, c, c.side_width);
            pass_summary_box(s, c, c.side_width);
            squads_card(s, c, c.side_width);
        });
        action_row(root, c, c.left, c.top + c.card_height + c.gap);
    } else {
        // The footer's extra lines come off the bottom first; the column's height and the
        // controls' place both follow from this value, so they can't overlap.
        const float bottom = c.bottom - footer_lift(c, menu::MenuPage::Ranked);
        // The column gets what is left above the controls: with bottom 600, controls 30, gap 4 and
        // top 40, that is 526 px.
        eui::Node column = ui::placed(c.left, c.top, c.content_width, bottom - c.action_height - c.gap - c.top);
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(c.gap);
        // On a short screen the column scrolls, the selected row kept in
        // view (ranked_rows_scroll), the controls staying under it.
        column.overflow = eui::Overflow::scroll_y();
        root.spawn(column, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{})
            .with_children([&](ChildSpawner& col) {
            eui::Node strip = ui::row(c.gap);
            // ranked_rows_scroll uses these same heights to work out where each row starts. Change
            // them in both places, or the selected row is scrolled to the wrong spot.
            strip.height = eui::px(c.touch ? 64 : 54);
            strip.align_items = eui::AlignItems::Stretch;
            // Rows in the scrolling column must not shrink, or they would be squeezed into the
            // view instead of running past it.
            strip.flex_shrink = 0;
            // Rounded down to whole pixels: a width of 301 with a gap of 4 gives two halves of
            // 148.
            const float half = std::floor((c.content_width - c.gap) / 2);
            col.spawn(strip, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                league_header(s, c, half);
                pass_summary_box(s, c, half);
            });
            // The order matters: ranked_rows_scroll counts the modes as slots 0 to 3 and the
            // squads card as slot 4.
            for (std::uint8_t m = 0; m < 4; ++m)
                if (const auto i = ranked_entry(c, T::RankedMode, m)) mode_row(col, c, m, *i);
            squads_card(col, c, c.content_width);
        });
        // The controls are spawned on the root, outside the scrolling column, so they stay put
        // while the rows move.
        action_row(root, c, c.left, bottom - c.action_height);
    }
    ranked_footer(root, c, menu::MenuPage::Ranked);
}

void build_ranked_page(ChildSpawner& root, const menu::PageBuild& build) {
    build_league_panel(root, ranked_page_context(build));
}

// Appends the state the page draws from to a text key, so that a change in any of these values
// gives a different key. A value newly drawn on the page belongs here too, or the key stays the
// same when it changes. Without online state nothing is appended.
void ranked_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    const auto put = [&](auto v) {
        out += fmt::format("{}", v);
        // Each value ends in a separator, so neighbours can't run together: 12 then 3 stays
        // distinct from 1 then 23.
        out += '\x1f';
    };
    if (const auto& a = online->account) {
        put(a->season.name);
        put(a->total);
        // An absent place is written as 0, so having none and being at 0 give the same key.
        put(a->total_position.value_or(0));
        for (const auto& m : a->modes) {
            put(m.mode);
            put(m.points);
            put(m.position.value_or(0));
            put(m.floor);
            put(m.shield);
            put(m.games);
            put(m.wins);
        }
    } else {
        // Marks the missing account, for which the header shows the loading text.
        out += "-\x1f";
    }
    append_text(out, online->ranked);
    if (online->status) {
        put(online->status->text);
        put(online->status->error);
    }
    const shop::PassUi& pass = online->shop_ui.pass;
    put(pass.loading);
    put(pass.unavailable);
    // The view's fields join the key once there is a view; the two flags above cover the states
    // before that.
    if (pass.view) {
        put(pass.view->season);
        put(pass.view->level);
        put(pass.view->xp);
        put(pass.view->day_xp);
    }
    // The same test as signed_in in the page's context, which decides whether the pass box may
    // appear.
    if (const auto* s = in.world->get_resource<settings::Settings>()) put(s->account_token.has_value());
    if (const auto* net = in.world->get_resource<net::Net>()) {
        put(static_cast<int>(net->state));
        // Whether there is an error goes in, not which one: one error replacing another doesn't
        // change this part of the key.
        put(net->last_error.has_value());
        put(net->ping.value_or(0));
    }
}

}  // namespace kestrova::client::account_pages
