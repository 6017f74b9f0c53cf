/*
 * Lays out the room's match card: heading, mode, map preview and the rows of settings below it.
 * For each setting the page's list decides the form: a listed entry becomes a row that can be
 * operated, any other a plain line of label and value. The preview takes the height that the rows
 * leave, so card_preview_height and build_match_card must agree on how many rows a mode or a
 * challenge shows. Without a room the card shows default settings and no preview.
 */
#include "client/online/lobby/card.hpp"

#include <algorithm>
#include <cmath>

#include "client/menu/draw.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/truncate.hpp"
#include "client/online/lobby/action_row.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/online/lobby/preview.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "core/maps/registry.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

constexpr sprites::SpriteId kArrow = 147;
constexpr sprites::SpriteId kMarker = 138;
constexpr sprites::SpriteId kMarkerOn = 139;
constexpr sprites::SpriteId kInfoMarker = 2470;

// A map chosen by other means than an id, or an id the registry does not know, is no challenge.
bool room_on_challenge(const protocol::RoomSettings& s) {
    const auto* custom = std::get_if<core::map_choice::Custom>(&s.map);
    if (!custom) return false;
    const core::MapDef* map = core::find_map(custom->id);
    return map && map->map.kind == core::MapKind::Desafio;
}

// Gives the preview what is left of the card. Taken off are the paddings (8), the borders (2), the
// rules button with its gap, `n` rows with a gap of 3 each, and fixed allowances. For a height of
// 200 and rows of 16 without touch or a special mode: 200 - 8 - 2 - (23 + 38 + 14) - 3 = 112. With
// no height given the answer is 100.
float card_preview_height(std::optional<float> h, bool touch, bool challenge, bool battle_royale, float row_height) {
    if (!h) return 100;
    // Rows besides the rules: mode, slots and teams in battle royale; the mode alone on a
    // challenge; otherwise mode and bots.
    const float n = battle_royale ? 3 : challenge ? 1 : 2;
    // A challenge has no rules row. The 24 and 20 are the heights that rules_button uses and must
    // change with them.
    const float q = challenge ? 0 : 3 + (touch ? 24 : 20);
    // The clamp wins over the fit: a card of 100 with ordinary rows of 16 would leave 12 and still
    // gets 40, while a very tall card stops at 126.
    return std::floor(std::clamp(*h - 8 - 2 - (q + (row_height + 3) * n + 11 + 3) - 3, 40.0f, 126.0f));
}

// Estimates how many characters fit, from an assumed width for each and 60 kept for the rest of
// the row. A width of 180 gives 39, or 31 with touch.
std::size_t rules_summary_limit(float w, bool touch_input) {
    const float c = touch_input ? 3.85f : 3.025f;
    // The minimum of 6 is applied before the cast, since a row narrower than 60 makes the quotient
    // negative and size_t cannot hold that.
    return static_cast<std::size_t>(std::max(std::floor((w - 60) / c), 6.0f));
}

namespace {

float row_size(const menu::PageBuild& b) {
    const float s = b.touch ? 7.5f : 7;
    // The touch layout adds 1.5 to the size: 7 becomes 8.5 and 7.5 becomes 9.
    return ui::touch_layout() ? std::max(s + 1.5f, 7.0f) : s;
}

void rules_button(ChildSpawner& card, const menu::PageBuild& b, std::size_t index, const std::string& summary,
                  float w) {
    const bool sel = selected(b, index);
    eui::Node n;
    n.width = eui::px(w);
    n.height = eui::px(b.touch ? 24 : 20);
    n.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(2)};
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    linked_button(card, b, index, n).with_children([&](ChildSpawner& r) {
        marker(r, b, sel ? kMarkerOn : kMarker);
        const float label = b.touch ? 8 : 7.5f;
        words(r, say(b.lang, "Regras", "Rules", "Reglas"), ui::touch_layout() ? std::max(label + 1.5f, 7.0f) : label,
              sel ? tone::white() : tone::label());
        // An empty node that grows pushes the summary and the arrow to the right edge.
        eui::Node grow;
        grow.flex_grow = 1;
        r.spawn(grow, eui::Pickable::ignore());
        words(r, menu::truncate_chars(summary, rules_summary_limit(w, ui::touch_layout()), false), by_input(7, 5.5f),
              sel ? srgb(0.98f, 0.90f, 0.82f) : tone::muted());
        eui::UiTransform turn;
        turn.rotation = 90.0f * 3.14159265f / 180.0f;
        r.spawn(ui::fixed_node(6, 6), turn, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            sprite(h, b, kArrow, 6, 6, sel ? tone::white() : tone::gold());
        });
    });
}

}  // namespace

// The read-only counterpart of an action row: it is tied to no entry, shows no selection and lets
// the pointer through.
void spawn_info_row(ChildSpawner& parent, const menu::PageBuild& b, std::string label, std::string value, float width,
                    float height, std::optional<sprites::SpriteId> icon) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    n.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(1)};
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    const float size = row_size(b);
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        marker(r, b, kInfoMarker, 3);
        words(r, std::move(label), size, tone::muted());
        eui::Node grow;
        grow.flex_grow = 1;
        r.spawn(grow, eui::Pickable::ignore());
        if (icon) sprite(r, b, *icon, 10, 10, tone::white());
        words(r, std::move(value), size, tone::label());
    });
}

// `index` must be a valid place in the page's list, as it is used unchecked; build_match_card
// takes it from entry_index. The sign of `direction` also decides which way the arrow is turned.
void spawn_lobby_arrow(ChildSpawner& parent, const menu::PageBuild& b, std::size_t index, int direction, float width,
                       float height, bool sel) {
    eui::Node n = ui::fixed_node(width, height);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    auto button = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    // Copied, because the handler runs after this build is over and must not reach back into `b`.
    const menu::MenuEntry entry = (*b.entries)[index];
    button.observe<eui::Activate>([entry, index, direction](engine::Trigger<eui::Activate>& t, engine::World& world) {
        t.stop_propagation();
        // The step waits in the command queue, so the page is not changed in the middle of
        // handling the press.
        world.commands().queue([entry, index, direction](engine::World& w) {
            menu::row_arrow(w, entry, index, direction);
        });
    });
    button.with_children([&](ChildSpawner& a) {
        marker(a, b, sel ? kMarkerOn : kMarker);
        const float side = b.touch ? 10 : 7;
        eui::Node holder = ui::fixed_node(side, side);
        holder.position_type = eui::PositionType::Absolute;
        eui::UiTransform turn;
        turn.rotation = (direction > 0 ? 90.0f : 270.0f) * 3.14159265f / 180.0f;
        a.spawn(holder, turn, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            sprite(h, b, kArrow, side, side, sel ? tone::white() : tone::gold());
        });
    });
}

// `rect` places the card and fixes its height; without it the card fills its parent's width and
// the preview falls back to its standard height. `room` may be null.
void build_match_card(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView* room,
                      float content_width, float row_height, std::optional<ui::BoxRect> rect) {
    static constexpr std::array<K, 6> kCardRows{K::RoomMode, K::RoomMap, K::RoomSlots,
                                                K::RoomTeams, K::RoomBots, K::Rules};
    bool highlight = false;
    // Any selected row of the card lights the border of the whole card.
    for (const K kind : kCardRows)
        if (const auto i = entry_index(b, kind); i && selected(b, *i)) highlight = true;
    // The inner width, after 4 of padding and 1 of border on each side: a rectangle 200 wide
    // leaves 190. It must follow changes to the padding and border set below.
    const float w = (rect ? rect->max_x - rect->min_x : content_width) - 8 - 2;
    const protocol::RoomSettings settings = room ? room->settings : protocol::RoomSettings{};
    const bool br = settings.mode == core::Mode::BattleRoyale;
    const bool challenge = room_on_challenge(settings);
    const float p = card_preview_height(rect ? std::optional<float>(rect->max_y - rect->min_y) : std::nullopt, b.touch,
                                        challenge, br, row_height);

    eui::Node n = rect ? at(*rect) : eui::Node{};
    if (!rect) {
        n.width = eui::percent(100);
        n.flex_shrink = 0;
    }
    n.flex_direction = eui::FlexDirection::Column;
    n.align_items = eui::AlignItems::Center;
    n.padding = eui::UiRect::all(eui::px(4));
    n.border = eui::UiRect::all(eui::px(1));
    n.row_gap = eui::px(3);
    parent
        .spawn(n, eui::BackgroundColor{ui::panel_background()}, eui::BorderColor{ui::panel_border(highlight)},
               eui::Pickable::ignore())
        .with_children([&](ChildSpawner& card) {
            // The note shows to a guest of an unranked room and when there is no room; a ranked
            // room does not show it.
            const bool hosts_only = !room || (!room->ranked && room->host != room->you);
            section_head(card, w, say(b.lang, "A partida", "The match", "La partida"),
                         hosts_only ? say(b.lang, "só o anfitrião muda", "only the host changes it",
                                          "solo el anfitrión lo cambia")
                                    : std::string());
            const sprites::SpriteId mode_icon = play_tab::mode_icon(settings.mode);
            if (has_entry(b, K::RoomMode))
                draw_lobby_action_row(card, b, menu::entry(K::RoomMode), w, row_height, mode_icon);
            else
                spawn_info_row(card, b, say(b.lang, "Modo", "Mode", "Modo"),
                               challenge ? say(b.lang, "Desafio da comunidade", "Community Challenge",
                                               "Desafío de la comunidad")
                                         : std::string(menu::mode_name(b.lang, std::uint8_t(settings.mode))),
                               w, row_height, mode_icon);

            if (room) {
                const menu::RoomMapChoice draft = b.online ? b.online->map_upload : menu::RoomMapChoice{};
                const auto map_index = entry_index(b, K::RoomMap);
                const bool map_selected = map_index && selected(b, *map_index);
                if (map_index) {
                    const float a = b.touch ? 22 : 12;
                    eui::Node row;
                    row.column_gap = eui::px(2);
                    row.align_items = eui::AlignItems::Center;
                    row.flex_shrink = 0;
                    card.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                        spawn_lobby_arrow(r, b, *map_index, -1, a, p, map_selected);
                        // The two arrows and the two gaps of 2 come off the width: without touch,
                        // 190 leaves 190 - 24 - 4 = 162.
                        build_map_preview_panel(r, b, *room, draft, w - 2 * a - 4, p, map_selected);
                        spawn_lobby_arrow(r, b, *map_index, 1, a, p, map_selected);
                    });
                } else {
                    build_map_preview_panel(card, b, *room, draft, w, p, false);
                }
            }

            if (br) {
                if (has_entry(b, K::RoomSlots))
                    draw_lobby_action_row(card, b, menu::entry(K::RoomSlots), w, row_height);
                else
                    spawn_info_row(card, b, say(b.lang, "Vagas", "Slots", "Plazas"),
                                   std::to_string(settings.rules.slots), w, row_height, std::nullopt);
                if (has_entry(b, K::RoomTeams))
                    draw_lobby_action_row(card, b, menu::entry(K::RoomTeams), w, row_height);
                else {
                    const std::uint8_t t = settings.rules.team_size;
                    // Sizes 0 and 1 read as solo, 2 and 3 as duos, 4 and up as squads.
                    const menu::HintText size = t <= 1   ? menu::HintText::Solo
                                                : t <= 3 ? menu::HintText::Duos
                                                         : menu::HintText::Squads;
                    spawn_info_row(card, b, say(b.lang, "Times", "Teams", "Equipos"),
                                   std::string(menu::hint_text(b.lang, size)), w, row_height, std::nullopt);
                }
            } else if (!challenge) {
                if (has_entry(b, K::RoomBots))
                    draw_lobby_action_row(card, b, menu::entry(K::RoomBots), w, row_height);
                else
                    // The host's row in the guest's words.
                    spawn_info_row(card, b, std::string(menu::menu_text(b.lang, menu::MenuText::BotsInEmptySlots)),
                                   std::string(menu::yes_no(b.lang, settings.bots)), w, row_height, std::nullopt);
            }
            // Outside battle royale a challenge shows neither bots nor rules, which is what
            // card_preview_height counts on.
            if (!challenge) {
                // Both forms below cut this summary to the same limit, so host and guest read the
                // same words.
                const std::string summary = play_tab::wins_and_return_text(b.lang, settings.mode, settings.rules);
                if (const auto i = entry_index(b, K::Rules))
                    rules_button(card, b, *i, summary, w);
                else
                    spawn_info_row(card, b, say(b.lang, "Regras", "Rules", "Reglas"),
                                   menu::truncate_chars(summary, rules_summary_limit(w, ui::touch_layout()), false), w,
                                   row_height, std::nullopt);
            }
        });
}

}  // namespace kestrova::client::lobby
