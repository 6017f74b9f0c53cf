/*
 * Spawns the pieces of the entry list that are not ordinary rows, each function adding nodes under
 * the spawner it is handed and keeping no state between calls. What appears is read from the
 * PageBuild: the match set-up, the language, the list's sizes and the sprite assets. When the
 * assets are absent, pictures and frames are left out while the texts are still spawned. The hint
 * lines and the side thumbnail both find their map through entry_map_pick, and list.side_room
 * decides whether the hint lines also draw the thumbnail inline. Decorative nodes ignore picking,
 * while the mode cards react to a press by queueing a call to mode_card.
 */
#include "client/menu/panel_rows.hpp"

#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/map_label.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

float small_size() { return ui::touch_or(6, 7.5f); }

// The wrapper node carries the margins and caps the width, so a long hint stays within the list's
// width instead of widening it. The text is centred both as a block and line by line, which
// matters for hints that contain a line break.
void hint_line(ChildSpawner& wrapper, std::string_view line, float width) {
    eui::Node node;
    node.margin = {eui::px(0), eui::px(0), eui::px(1), eui::px(1)};
    node.max_width = eui::px(width);
    node.justify_content = eui::JustifyContent::Center;
    wrapper.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
        ui::spawn_text(n, std::string(line),
                       {small_size(), ui::colors::kMuted, ui::Shadow::None, true, tx::Justify::Center});
    });
}

// A pick's line under the map row of the local set-up.
std::string_view pick_line(Lang lang, const core::MapChoice& pick) {
    // A fixed map is described by its trick. The last return takes whatever is neither Fixed nor
    // Random, so a new alternative in MapChoice would be shown as a player's map until it gets a
    // branch here.
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&pick)) return trick_description(lang, fixed->trick);
    if (std::holds_alternative<core::map_choice::Random>(pick))
        return Tri{"um mapa diferente a cada partida", "a different map every match",
                   "un mapa distinto en cada partida"}
            .pick(lang);
    return Tri{"um mapa feito por um jogador", "a map made by a player", "un mapa hecho por un jugador"}.pick(lang);
}

// True only when the battle royale pick is a custom map, the registry finds it, and that map
// supports the mode. The null test has to come before map_supports_mode, which takes the map by
// reference.
bool br_custom_registered(const session::LocalSetup& setup) {
    const core::MapChoice pick = br_custom_pick(setup.maps);
    if (!std::holds_alternative<core::map_choice::Custom>(pick)) return false;
    const core::MapDef* map = core::choice_map(pick);
    return map && core::map_supports_mode(*map, core::Mode::BattleRoyale);
}

}  // namespace

void spawn_row_frame(ChildSpawner& parent, const PageBuild& b, sprites::SpriteId id, float slice,
                     Color tint) {
    if (b.assets) ui::spawn_frame(parent, *b.assets, id, slice, tint);
}

// The icons lie in three separate runs of sprite ids, so each range subtracts its own first kind.
// Kinds 0 to 9 give 41 to 50, 10 to 14 give 2406 to 2410, and 15 to 17 give 2660 to 2662; kind 12,
// for example, becomes 2406 + 2 = 2408. From 18 on there is no icon.
std::optional<sprites::SpriteId> power_up_icon(std::uint8_t kind) {
    if (kind <= 9) return sprites::SpriteId(41 + kind);
    if (kind <= 14) return sprites::SpriteId(2406 + (kind - 10));
    if (kind <= 17) return sprites::SpriteId(2660 + (kind - 15));
    return std::nullopt;
}

void spawn_section_header(ChildSpawner& wrapper, const PageBuild& b, std::uint8_t section) {
    // Indexed by section number, in the same order as the HintText entries that start at
    // SectionGame. A new section needs an icon here and a higher limit in the text lookup below.
    static constexpr sprites::SpriteId kIcons[] = {2479, 2477, 2478, 2480, 3, 4, 1280};
    eui::Node node;
    node.width = eui::px(b.list.width);
    node.height = eui::px(12);
    node.margin.top = eui::px(2);
    node.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(0)};
    node.column_gap = eui::px(3);
    node.align_items = eui::AlignItems::Center;
    wrapper.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        // The bound check keeps an unlisted section from reading past the table; such a header is
        // drawn without an icon.
        if (b.assets && section < std::size(kIcons)) {
            eui::ImageNode icon = sprites::sprite_image_node(*b.assets, kIcons[section]);
            icon.color = ui::colors::kSection;
            h.spawn(ui::fixed_node(12, 12), icon, eui::Pickable::ignore());
        }
        // The section is clamped to the last known title, so section 9 would show the title of
        // section 6 rather than step into unrelated hint texts.
        ui::spawn_text(
            h, std::string(hint_text(b.lang, nth(HintText::SectionGame, std::min<int>(section, 6)))),
            {ui::touch_or(6.5f, 8), ui::colors::kSection});
        // The rule has no width of its own: it grows over whatever the icon and title leave free,
        // up to the right padding.
        eui::Node rule;
        rule.height = eui::px(1);
        rule.margin.left = eui::px(2);
        rule.flex_grow = 1;
        h.spawn(rule, eui::BackgroundColor{ui::colors::kSectionRule}, eui::Pickable::ignore());
    });
}

void spawn_slot_strip(ChildSpawner& panel, const PageBuild& b) {
    const Color bot_base = srgb(0.3f, 0.3f, 0.35f, 1);
    eui::Node strip;
    strip.margin = {eui::px(0), eui::px(0), eui::px(1), eui::px(1)};
    strip.column_gap = eui::px(6);
    // Worked out once for all four places, before any node is spawned. The labels are views, so
    // each is copied into a string when its text node is made.
    const auto looks = slot_strip(b.setup->humans, b.setup->bots);
    panel.spawn(strip, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        for (std::size_t j = 0; j < 4; ++j) {
            Color frame{}, picture{}, label{};
            switch (looks[j].kind) {
                case SlotLook::Kind::Person:
                    frame = ui::slot_colour(j);
                    picture = ui::colors::kWhite;
                    label = ui::colors::kWhite;
                    break;
                case SlotLook::Kind::Bot:
                    // A bot keeps a share of its slot's colour, so the place can still be told
                    // apart from its neighbours while looking duller than a person's.
                    frame = ui::mix_srgb(ui::slot_colour(j), bot_base, 0.6f);
                    picture = srgb(0.6f, 0.6f, 0.66f, 1);
                    label = ui::colors::kMuted;
                    break;
                case SlotLook::Kind::Empty:
                    frame = srgb(0.4f, 0.4f, 0.45f, 0.4f);
                    picture = srgb(1, 1, 1, 0.15f);
                    label = ui::colors::kMuted;
                    break;
            }
            eui::Node group;
            group.column_gap = eui::px(2);
            group.align_items = eui::AlignItems::Center;
            s.spawn(group, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                eui::Node box;
                box.padding = eui::UiRect::all(eui::px(1));
                g.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
                    spawn_row_frame(f, b, ui::pictures::kBox, 3, frame);
                    if (b.assets) {
                        // The portrait follows the position in the strip, not who sits there:
                        // places 0 to 3 use sprites 2324 to 2327. An empty place shows the same
                        // portrait at an opacity of 0.15.
                        eui::ImageNode face = sprites::sprite_image_node(*b.assets, sprites::SpriteId(2324 + j));
                        face.color = picture;
                        f.spawn(ui::fixed_node(12, 12), face, eui::Pickable::ignore());
                    }
                });
                ui::spawn_text(g, std::string(looks[j].label), {small_size(), label});
            });
        }
    });
}

void spawn_mode_picker(ChildSpawner& row, const PageBuild& b, const MenuEntry& entry, std::size_t index,
                       bool focused) {
    const bool t = ui::touch_layout();
    eui::Node strip;
    strip.align_items = eui::AlignItems::Center;
    strip.justify_content = eui::JustifyContent::SpaceBetween;
    strip.flex_grow = 1;
    row.spawn(strip, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        // The arrows flank the cards only outside the touch layout; on touch the cards take the
        // whole strip and a mode is chosen by pressing its card.
        if (!t && b.assets)
            ui::spawn_arrow_button(r, *b.assets, index, -1, focused, menu::arrow_press(entry));
        // The counter is the numeric value of core::Mode and also picks the icon and the name, so
        // the enum, the five icons from 2483 and the mode names must stay in the same order.
        for (std::uint8_t m = 0; m < 5; ++m) {
            const auto mode = static_cast<core::Mode>(m);
            const bool current = b.setup->mode == mode;
            eui::Node button;
            // On touch the five cards share the list's width after 22 px are set aside, so a list
            // 222 px wide gives cards of (222 - 22) / 5 = 40 px. Elsewhere the width is fixed,
            // which leaves space for the arrows.
            button.width = eui::px(t ? (b.list.width - 14 - 8) / 5 : 42);
            button.height = eui::px(t ? 40 : 34);
            button.flex_direction = eui::FlexDirection::Column;
            button.row_gap = eui::px(1);
            button.align_items = eui::AlignItems::Center;
            button.justify_content = eui::JustifyContent::Center;
            eui::UiTransform scale;
            // The current mode is enlarged through the transform, while the node's width and
            // height stay the same as those of the other cards.
            scale.scale[0] = scale.scale[1] = current ? 1.08f : 1.0f;
            r.spawn(button, scale, eui::Button{}, eui::ActivateOnPress{})
                .observe<eui::Activate>(
                    [mode](engine::Trigger<eui::Activate>& trigger, engine::World& world) {
                        // Stopping the trigger here keeps the press from also activating an
                        // ancestor such as the row. The mode change goes through the command queue
                        // instead of running inside the observer, and the mode is captured by
                        // value because the callback outlives this loop.
                        trigger.stop_propagation();
                        world.commands().queue([mode](engine::World& w) { mode_card(w, mode); });
                    })
                .with_children([&](ChildSpawner& c) {
                    spawn_row_frame(c, b, ui::pictures::kChip, 3, ui::colors::kWhite);
                    // The gold frame is added on top of the chip frame, not in its place, so the
                    // current card carries both.
                    if (current) spawn_row_frame(c, b, ui::pictures::kBox, 4, ui::colors::kGold);
                    if (b.assets) {
                        eui::ImageNode icon = sprites::sprite_image_node(*b.assets, sprites::SpriteId(2483 + m));
                        icon.color = current ? ui::colors::kWhite : srgb(0.82f, 0.8f, 0.75f, 0.72f);
                        c.spawn(ui::fixed_node(20, 20), icon, eui::Pickable::ignore());
                    }
                    ui::spawn_text(c, std::string(mode_name(b.lang, m)),
                                   {t ? 7.0f : 5.0f, current ? ui::colors::kWhite : ui::colors::kMuted});
                });
        }
        if (!t && b.assets)
            ui::spawn_arrow_button(r, *b.assets, index, +1, focused, menu::arrow_press(entry));
    });
}

void spawn_hint_lines(ChildSpawner& wrapper, const PageBuild& b, const MenuEntry& e) {
    const session::LocalSetup& setup = *b.setup;
    const float width = b.list.width;
    // The mode row gets its description and nothing else; the branches below are for the map rows
    // and the room's mode row.
    if (e.kind == EntryKind::Mode) {
        hint_line(wrapper, mode_description(b.lang, setup.mode), width);
        return;
    }
    // The local battle royale needs its own line here, before the pick is looked up:
    // entry_map_pick gives none for it, and the block below then returns without drawing anything.
    if (e.kind == EntryKind::MapChoice && setup.mode == core::Mode::BattleRoyale && !setup.community)
        hint_line(wrapper,
                  br_custom_registered(setup)
                      ? Tri{"Mapa da comunidade; as vagas são as dele.", "Community map; the slots are the map's.",
                            "Mapa de la comunidad; las plazas son las del mapa."}
                            .pick(b.lang)
                      : Tri{"Um mapa novo a cada partida.", "A new map every match.", "Un mapa nuevo en cada partida."}
                            .pick(b.lang),
                  width);
    if (e.kind == EntryKind::MapChoice || e.kind == EntryKind::RoomMap) {
        const auto pick = entry_map_pick(e, setup, b.context.net);
        if (!pick) return;
        // Only the local map row gets a text; a room's map row goes straight on to the thumbnail.
        if (e.kind == EntryKind::MapChoice)
            hint_line(wrapper,
                      setup.community ? Tri{"Enter abre os mapas da comunidade para este modo",
                                            "Enter opens the community maps for this mode",
                                            "Enter abre los mapas de la comunidad para este modo"}
                                            .pick(b.lang)
                                      : pick_line(b.lang, *pick),
                      width);
        // With room at the side the thumbnail is left to spawn_side_thumbnail. That function does
        // not test side_room itself, so its caller has to, or the map would be drawn twice.
        if (!b.list.side_room && b.assets) framed_map_thumbnail(wrapper, *b.assets, b.thumbs, *pick);
        return;
    }
    if (e.kind == EntryKind::RoomMode) {
        // Null both without a network object and outside a room; the row then falls through to the
        // plain mode description.
        const protocol::RoomView* room = b.context.net && b.context.net->room ? &*b.context.net->room : nullptr;
        // A battle royale played in teams of two or more gets no line under its mode row.
        if (room && room->settings.mode == core::Mode::BattleRoyale && room->settings.rules.team_size >= 2) return;
        if (room) {
            const core::MapDef* map = core::choice_map(room->settings.map);
            // The co-operative text needs both conditions: a custom map and the Desafio kind. The
            // map pointer is tested first because the room's choice may not resolve to a map.
            if (map && std::holds_alternative<core::map_choice::Custom>(room->settings.map) &&
                map->map.kind == core::MapKind::Desafio) {
                hint_line(wrapper,
                          Tri{"todos juntos contra a fase:\naté 4 pessoas, sem bots",
                              "everyone together against the level:\nup to 4 people, no bots",
                              "todos juntos contra el nivel:\nhasta 4 personas, sin bots"}
                              .pick(b.lang),
                          width);
                return;
            }
        }
        hint_line(wrapper, mode_description(b.lang, setup.mode), width);
    }
}

void spawn_side_thumbnail(ChildSpawner& row, const PageBuild& b, const MenuEntry& e) {
    if (e.kind != EntryKind::MapChoice && e.kind != EntryKind::RoomMap) return;
    const auto pick = entry_map_pick(e, *b.setup, b.context.net);
    if (!pick || !b.assets) return;
    eui::Node holder;
    // Absolute placement takes the thumbnail out of the row's flow, so the row keeps its height.
    // It starts 16 px past the row's right edge, and its top is pulled up 23.5 px from the middle,
    // which centres a picture 47 px high.
    holder.position_type = eui::PositionType::Absolute;
    holder.left = eui::percent(100);
    holder.margin.left = eui::px(16);
    holder.top = eui::percent(50);
    holder.margin.top = eui::px(-23.5f);
    row.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        framed_map_thumbnail(h, *b.assets, b.thumbs, *pick);
    });
}

}  // namespace kestrova::client::menu
