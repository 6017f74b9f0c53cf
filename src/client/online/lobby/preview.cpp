/*
 * Draws the framed picture of the room's map and makes it a button when the page lists the map
 * row. The room's settings are first reduced to a map that can be pictured, then to a request with
 * mode, people and bots, which yields the image. When the host's row holds a draft or the
 * community maps instead, a mosaic with a badge takes the picture's place. A press on the frame
 * goes through the menu's own action for that row.
 */
#include "client/online/lobby/preview.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/assets/assets.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "client/menu/pages/play_widgets.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/truncate.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/style.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;

// Settles which map the picture and its colour stand for. A player's map that find_map doesn't
// know becomes the fixed Trick(0), and so does a fixed map with another trick in battle royale:
// Trick(3) turns into Trick(0) there but stays Trick(3) in other modes. Random passes through
// unchanged.
core::MapChoice effective_room_map(const protocol::RoomSettings& s) {
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&s.map))
        return core::find_map(custom->id) ? s.map : core::MapChoice{core::map_choice::Fixed{core::Trick(0)}};
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&s.map);
        fixed && s.mode == core::Mode::BattleRoyale && fixed->trick != core::Trick(0))
        return core::map_choice::Fixed{core::Trick(0)};
    return s.map;
}

// Scales the 136 by 120 picture to the box. The 4 and 15 set aside are the frame's border and the
// holder's padding, plus the name band of 11 in height. From 1 up the zoom is a whole number, at
// most 3: a box of 280 by 260 gives 2.03 and so 2. Smaller boxes keep the fraction, 72 by 75
// giving 0.5, and one too small for the margins gives 0, not a negative size.
float preview_zoom(float w, float h) {
    const float k = std::min((w - 4) / 136.0f, (h - 15) / 120.0f);
    return k >= 1 ? std::min(std::floor(k), 3.0f) : std::max(k, 0.0f);
}

arena_picture::PreviewRequest room_preview_request(const protocol::RoomView& room) {
    const protocol::RoomSettings& s = room.settings;
    arena_picture::PreviewRequest q;
    q.map = effective_room_map(s);
    q.mode = s.mode;
    // The clamp comes before the cast: 300 members count as 255 where a bare cast would wrap to
    // 44, and an empty list still counts as one person.
    const auto people = static_cast<std::uint8_t>(std::clamp<std::size_t>(room.members.size(), 1, 255));
    if (s.mode == core::Mode::BattleRoyale) {
        q.humans = people;
        const std::uint8_t t = s.rules.team_size;
        // Rounds to the sizes 1, 2 and 4: a team of 3 is pictured as 2, and anything above 3 as 4.
        q.team_size = t <= 1 ? 1 : t <= 3 ? 2 : 4;
        // The comparison guards the subtraction: 16 slots and 3 people give 13 bots, while more
        // people than slots give 0 and not a wrapped count.
        q.bots = static_cast<std::uint8_t>(s.rules.slots > people ? s.rules.slots - people : 0);
        // A player-made map plays on itself; otherwise the mine is generated.
        if (!std::holds_alternative<core::map_choice::Custom>(q.map)) q.map = core::map_choice::Fixed{core::Trick(0)};
    } else if (std::holds_alternative<core::map_choice::Random>(q.map)) {
        // A random choice's picture is the same whoever plays.
    } else {
        // Other modes are pictured with four places: 3 people leave one for a bot if bots are on,
        // and 6 people count as 4 with none left. The cap also keeps the subtraction below from
        // going negative.
        q.humans = std::min<std::uint8_t>(people, 4);
        q.bots = s.bots ? static_cast<std::uint8_t>(4 - q.humans) : 0;
    }
    return q;
}

namespace {

Color room_accent(const protocol::RoomSettings& s, const menu::RoomMapChoice& draft) {
    if (!std::holds_alternative<menu::room_map::Settings>(draft)) return srgb(0.50f, 0.90f, 1.00f);
    const core::MapChoice c = effective_room_map(s);
    // The test looks at s.map and not at c, because effective_room_map has already put a fixed map
    // in c for an unknown player's map, and the grey would never be chosen.
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&s.map); custom && !core::find_map(custom->id))
        return srgb(0.588f, 0.565f, 0.667f);
    return play_tab::picture_accent(c, s.mode);
}

void spawn_collage(ChildSpawner& p, const menu::PageBuild& b, bool community) {
    play_tab::spawn_arena_mosaic(p, b.thumbs);
    eui::Node badge = ui::fixed_node(22, 22);
    badge.position_type = eui::PositionType::Absolute;
    badge.left = badge.top = eui::percent(50);
    // Half of the badge's 22 centres it across; the -16 below lifts it 5 further up than centring
    // would, away from the name band.
    badge.margin.left = eui::px(-11);
    badge.margin.top = eui::px(-16);
    badge.align_items = eui::AlignItems::Center;
    badge.justify_content = eui::JustifyContent::Center;
    p.spawn(badge, eui::Pickable::ignore()).with_children([&](ChildSpawner& e) {
        marker(e, b, 2465, 4);
        set_icon(e, b, community ? 27 : 0, 9, tone::white());
    });
}

void spawn_picture(ChildSpawner& p, const menu::PageBuild& b, const protocol::RoomView& room, float w, float h) {
    arena_picture::PreviewRequest q = room_preview_request(room);
    if (b.settings) {
        q.lighting = arena_picture::preview_lighting(b.settings->effects);
        // The player's own skin enters the request only if cosmetic_exists finds its row;
        // otherwise the request keeps its default.
        if (b.settings->looks.skin)
            if (const auto row = protocol::cosmetic_exists(*b.settings->looks.skin))
                q.skin = static_cast<std::uint32_t>(*row);
    }
    const float k = preview_zoom(w, h);
    // Whole units keep the holder's edge even: zoom 2 gives a picture of 272 by 240 in a holder of
    // 274 by 242.
    const float pw = std::floor(136 * k), ph = std::floor(120 * k);
    eui::Node holder = ui::fixed_node(pw + 2, ph + 2);
    holder.padding = eui::UiRect::all(eui::px(1));
    p.spawn(holder, eui::BackgroundColor{srgb(0, 0, 0, 0.55f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& hold) {
            eui::ImageNode picture;
            // Without b.pictures a dark plate of the same size stands in, so the panel's layout
            // doesn't shift.
            if (b.pictures) picture.image = arena_picture::map_preview_image(*b.pictures, q);
            else picture.color = srgb(0.09f, 0.08f, 0.11f, 1);
            hold.spawn(ui::fixed_node(pw, ph), picture, eui::Pickable::ignore());
        });
    const protocol::RoomSettings& s = room.settings;
    // Only a battle royale without a player's map gets the tag below, since its map is new every
    // match and the picture can be no more than a sample.
    if (s.mode != core::Mode::BattleRoyale || std::holds_alternative<core::map_choice::Custom>(s.map)) return;
    eui::Node tag;
    tag.position_type = eui::PositionType::Absolute;
    tag.left = tag.top = eui::px(3);
    tag.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    p.spawn(tag, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.85f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& t) {
            words(t, say(b.lang, "exemplo", "example", "ejemplo"), by_input(7, 5), srgb(0.32f, 0.80f, 0.86f));
        });
}

}  // namespace

void run_lobby_map_entry(engine::World& world, std::size_t index, std::uint8_t value) {
    // A press does nothing while an edit is open, so it can't move the selection away from under
    // it.
    if (world.resource<menu::MenuState>().edit) return;
    if (world.resource<menu::MenuState>().selected != index) world.resource_mut<menu::MenuState>()->selected = index;
    menu::MenuEntry entry = menu::entry(menu::EntryKind::RoomMap);
    // The row's value from the time of the build is put into a fresh entry, so the action runs
    // with what the pressed panel showed.
    entry.index = value;
    menu::run_menu_action(world, entry, +1, true);
    world.apply_commands();
}

void build_map_preview_panel(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                             const menu::RoomMapChoice& draft, float w, float h, bool selected) {
    const Color accent = room_accent(room.settings, draft);
    eui::Node frame = ui::fixed_node(w, h);
    frame.border = eui::UiRect::all(eui::px(1));
    frame.padding.bottom = eui::px(11);
    frame.align_items = eui::AlignItems::Center;
    frame.justify_content = eui::JustifyContent::Center;
    frame.overflow = eui::Overflow::clip();
    const Color fill = ui::mix_srgb(srgb(0.02f, 0.015f, 0.045f, 0.95f), ui::with_alpha(accent, 0.95f), 0.12f);
    const Color border = selected ? tone::gold() : ui::with_alpha(accent, 0.5f);
    // Captures by reference, so it has to run before this function returns. Both branches below
    // share it, which keeps the button and the plain panel alike.
    const auto fill_in = [&](ChildSpawner& f) {
        if (std::holds_alternative<menu::room_map::Settings>(draft))
            spawn_picture(f, b, room, w, h);
        else
            spawn_collage(f, b, std::holds_alternative<menu::room_map::Community>(draft));
        eui::Node band;
        band.position_type = eui::PositionType::Absolute;
        band.left = band.right = band.bottom = eui::px(0);
        band.height = eui::px(11);
        band.align_items = eui::AlignItems::Center;
        band.justify_content = eui::JustifyContent::Center;
        f.spawn(band, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
            const float c = ui::touch_layout() ? 4.675f : 3.85f;
            // Estimates how many characters fit: 120 wide leaves 112, which holds 29 at 3.85 each
            // or 23 at 4.675. The max comes before the cast because a width under 8 would give a
            // negative number.
            const auto limit = static_cast<std::size_t>(std::max(0.0f, std::floor((w - 8) / c)));
            std::string name = menu::truncate_chars(menu::room_map_label(b.lang, draft, room.settings), limit, false);
            words(n, std::move(name), by_input(8.5f, 7), selected ? tone::white() : tone::gold());
        });
    };
    if (const auto index = entry_index(b, menu::EntryKind::RoomMap)) {
        auto button = parent.spawn(frame, eui::BackgroundColor{fill}, eui::BorderColor{border}, ui::Selectable{*index});
        // Copied out because the press runs later, when b may be gone; the handler must not
        // capture b or its entries.
        const std::uint8_t value = (*b.entries)[*index].index;
        ui::watch_item(button, *index, menu::row_hover,
                       [value](engine::World& w, std::size_t i) { run_lobby_map_entry(w, i, value); });
        button.with_children(fill_in);
    } else {
        parent.spawn(frame, eui::BackgroundColor{fill}, eui::BorderColor{border}, eui::Pickable::ignore())
            .with_children(fill_in);
    }
}

}  // namespace kestrova::client::lobby
