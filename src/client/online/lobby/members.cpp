/*
 * Draws the panel that lists who is in the room. The values that depend on space, such as the
 * portrait height and how many chips fit, are worked out first and handed to the drawing code,
 * which then spawns the nodes from top to bottom. Small rooms get one card per seat, while a
 * battle royale with five or more seats switches to compact chips. The height sums repeat the
 * paddings, gaps and line heights used when drawing, so a change to either side must be made in
 * both.
 */
#include "client/online/lobby/members.hpp"

#include <algorithm>
#include <cmath>

#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/truncate.hpp"
#include "client/service_texts.hpp"
#include "client/online/lobby/action_row.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/text_input.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

constexpr sprites::SpriteId kSeatFrame = 2468;
constexpr sprites::SpriteId kLeagueIcons = 2395;
constexpr std::array<sprites::SpriteId, 3> kBotHeads{2328, 2333, 2338};
// Six tiers of 300 points lie below this, so it is also where the seventh league icon starts.
constexpr std::int32_t kTopLeaguePoints = 1800;

// The comparison guards the unsigned subtraction: with more members than slots the result is 0 and
// not a huge number. 20 slots and 3 members give 17.
std::size_t bots_filling(const protocol::RoomView& room) {
    const std::size_t slots = room.settings.rules.slots;
    return slots > room.members.size() ? slots - room.members.size() : 0;
}

Color portrait_ground(Color seat) {
    return ui::mix_srgb(ui::with_alpha(srgb(0.047f, 0.063f, 0.110f), 0.843f), ui::with_alpha(seat, 0.843f), 0.12f);
}

// The heights passed here (9 for the name, 12 for the rank, 8 for the status) are counted in
// room_panel_values when it sizes the portrait.
eui::Node line(float height) {
    eui::Node n;
    n.height = eui::px(height);
    n.column_gap = eui::px(2);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.flex_shrink = 0;
    return n;
}

// Figures 0 to 31 and 32 to 98 lie in two separate sprite runs, so figure 32 is sprite 9587 and 98
// is 9653. Anything higher falls back to the single sprite 9654.
sprites::SpriteId head_sprite(std::uint8_t figure) {
    if (figure < 32) return static_cast<sprites::SpriteId>(2324 + figure);
    if (figure <= 98) return static_cast<sprites::SpriteId>(9555 + figure);
    return 9654;
}

// Below the top league each tier of 300 points has three steps of 100: 750 points are tier 2, and
// 150 points into it gives step 2. From 1800 on the position is shown instead, or nothing when
// there is none. Negative points count as 0.
std::string rank_text(Lang lang, const protocol::RankBadge& rank) {
    const std::int32_t points = std::max(rank.points, 0);
    if (points >= kTopLeaguePoints) return rank.position ? "#" + std::to_string(*rank.position) : std::string();
    const auto tier = static_cast<std::uint8_t>(std::min(points / 300, 6));
    return league_tier_label(lang, tier, static_cast<std::uint8_t>((points - 300 * tier) / 100 + 1));
}

void rank_row(ChildSpawner& cell, const menu::PageBuild& b, const RoomSlot& seat) {
    cell.spawn(line(12), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        // The line is spawned before this check, so a seat without a rank still takes up the same
        // height as its neighbours.
        if (!seat.rank) return;
        const bool dim = seat.state == SlotState::Dropped || seat.state == SlotState::Bot;
        const auto tier = std::min(std::max(seat.rank->points, 0) / 300, 6);
        sprite(r, b, static_cast<sprites::SpriteId>(kLeagueIcons + tier), 12, 12,
               ui::with_alpha(tone::white(), dim ? 0.45f : 1));
        words(r, rank_text(b.lang, *seat.rank), by_input(7, 5.5f), dim ? tone::muted() : srgb(0.85f, 0.82f, 0.92f));
    });
}

void status_row(ChildSpawner& cell, const menu::PageBuild& b, const RoomSlot& seat) {
    const StatusLabel status = member_status_label(b.lang, seat.state);
    cell.spawn(line(8), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        // 255 means the status has no icon; seat_chip tests for the same value.
        if (status.icon != 255) set_icon(r, b, status.icon, 6, status.colour);
        words(r, status.text, by_input(7, 5.5f), status.colour);
    });
}

eui::Node cell_node(float C) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.align_items = eui::AlignItems::Center;
    n.width = eui::px(C);
    n.padding = eui::UiRect::all(eui::px(3));
    n.row_gap = eui::px(2);
    n.flex_shrink = 0;
    return n;
}

eui::Node portrait_node(float C, float H) {
    eui::Node n;
    n.width = eui::px(C - 6);
    n.height = eui::px(H);
    n.border = eui::UiRect::all(eui::px(1));
    n.overflow = eui::Overflow::clip();
    n.align_items = eui::AlignItems::End;
    n.justify_content = eui::JustifyContent::Center;
    n.flex_shrink = 0;
    return n;
}

// One seat of the large form. An open seat keeps the same node structure but holds only a "+",
// while bots and dropped players are drawn dimmed.
void seat_card(ChildSpawner& row, const menu::PageBuild& b, const RoomSlot& seat, const RoomPanel& v, float C) {
    const bool open = seat.state == SlotState::Open;
    const bool bot = seat.state == SlotState::Bot;
    const bool dim = bot || seat.state == SlotState::Dropped;
    row.spawn(cell_node(C), eui::Pickable::ignore()).with_children([&](ChildSpawner& cell) {
        if (seat.has_frame)
            marker(cell, b, seat.frame_sprite, 6);
        else
            marker(cell, b, kSeatFrame, 8, open ? tone::grey() : tone::white());
        // The border starts from the seat's colour, or grey for a bot. An open seat overrides it,
        // and only then does the player's own seat turn gold.
        Color ground = portrait_ground(seat.colour), border = ui::with_alpha(bot ? tone::grey() : seat.colour, 0.5f);
        if (open) {
            ground = srgb(0, 0, 0, 0.3f);
            border = srgb(1, 1, 1, 0.08f);
        } else if (seat.is_me) {
            border = ui::with_alpha(tone::gold(), 0.95f);
        }
        eui::Node portrait = portrait_node(C, v.portrait_height);
        if (open) portrait.align_items = eui::AlignItems::Center;
        cell.spawn(portrait, eui::BackgroundColor{ground}, eui::BorderColor{border}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& p) {
                if (open) {
                    words(p, "+", 14, ui::with_alpha(tone::grey(), 0.5f));
                    return;
                }
                if (b.assets)
                    ui::spawn_player_figure(p, *b.assets, seat.figure, v.portrait_height,
                                            dim ? srgb(0.55f, 0.55f, 0.62f) : tone::white());
                // The player's own badge goes left and the team's goes right, so both fit on one
                // portrait.
                if (seat.is_me) spawn_corner_badge(p, say(b.lang, "Você", "You", "Tú"), tone::gold(), 0);
                if (seat.team) {
                    // The mask keeps the palette index within 0 to 7. Teams count from 0, so team
                    // 0 is labelled 1.
                    const ui::Rgb c = ui::toward_white(ui::palette_rgb(*seat.team & 7), 0.3f);
                    spawn_corner_badge(p, say(b.lang, "Time ", "Team ", "Equipo ") + std::to_string(*seat.team + 1),
                                       srgb(c[0], c[1], c[2]), 1);
                }
            });
        cell.spawn(line(9), eui::Pickable::ignore()).with_children([&](ChildSpawner& name) {
            // The empty name line stays in place, which keeps the rank and status lines below it
            // level across the cards.
            if (open) return;
            if (seat.clan && !bot && b.assets) ui::spawn_icon_tile(name, *b.assets, seat.clan->icon, seat.clan->color, 8);
            const Color colour = seat.is_me ? tone::white() : dim ? tone::muted() : tone::label();
            words(name, menu::truncate_chars(bot ? "CPU" : seat.name, card_name_limit(C, ui::touch_layout()), false),
                  by_input(8, 6.5f), colour);
        });
        if (v.any_rank) rank_row(cell, b, seat);
        if (!bot) status_row(cell, b, seat);
    });
}

// Stands for all the filling bots at once, with three heads and a count, in the same frame and
// portrait size as a seat card.
void bots_card(ChildSpawner& row, const menu::PageBuild& b, const protocol::RoomView& room, const RoomPanel& v,
               float C) {
    row.spawn(cell_node(C), eui::Pickable::ignore()).with_children([&](ChildSpawner& cell) {
        marker(cell, b, kSeatFrame, 8, tone::grey());
        eui::Node portrait = portrait_node(C, v.portrait_height);
        portrait.align_items = eui::AlignItems::Center;
        portrait.column_gap = eui::px(1);
        cell.spawn(portrait, eui::BackgroundColor{portrait_ground(tone::grey())},
                   eui::BorderColor{ui::with_alpha(tone::grey(), 0.5f)}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& p) {
                for (const sprites::SpriteId head : kBotHeads) sprite(p, b, head, 14, 14, srgb(0.5f, 0.5f, 0.58f));
            });
        cell.spawn(line(9), eui::Pickable::ignore()).with_children([&](ChildSpawner& name) {
            words(name, "+ " + std::to_string(bots_filling(room)) + " bots", by_input(8, 6.5f), tone::muted());
        });
        // An empty line as tall as a rank row, matching the seat cards when somebody in the room
        // has a rank.
        if (v.any_rank) cell.spawn(line(12), eui::Pickable::ignore());
    });
}

// The compact form of a seat: head, name and a status icon without its text. The growing spacer
// pushes the icon to the right edge.
void seat_chip(ChildSpawner& list, const menu::PageBuild& b, const RoomSlot& seat, float K) {
    eui::Node n;
    n.width = eui::px(K);
    n.height = eui::px(16);
    n.padding = {eui::px(2), eui::px(3), eui::px(1), eui::px(2)};
    n.column_gap = eui::px(3);
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    list.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& chip) {
        marker(chip, b, ui::pictures::kChip, 3, seat.is_me ? tone::gold() : tone::white());
        eui::Node box;
        box.padding = eui::UiRect::all(eui::px(1));
        box.flex_shrink = 0;
        chip.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            marker(h, b, ui::pictures::kBox, 3, seat.colour);
            sprite(h, b, head_sprite(seat.figure), 10, 10,
                   seat.state == SlotState::Dropped ? srgb(0.55f, 0.55f, 0.62f) : tone::white());
        });
        words(chip, menu::truncate_chars(seat.name, chip_name_limit(K, ui::touch_layout()), false), by_input(7.5f, 6),
              seat.is_me ? tone::white() : tone::label());
        eui::Node spacer;
        spacer.flex_grow = 1;
        chip.spawn(spacer, eui::Pickable::ignore());
        const StatusLabel status = member_status_label(b.lang, seat.state);
        if (status.icon != 255) set_icon(chip, b, status.icon, 6, status.colour);
    });
}

// The last chip of a list that has no room for everyone: how many more.
void more_chip(ChildSpawner& list, const menu::PageBuild& b, std::size_t more, float K) {
    eui::Node n;
    n.width = eui::px(K);
    n.height = eui::px(16);
    n.padding = {eui::px(2), eui::px(3), eui::px(1), eui::px(2)};
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.flex_shrink = 0;
    list.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& chip) {
        marker(chip, b, ui::pictures::kChip, 3, tone::grey());
        // The number replaces the two bytes at index 2, so every translation has to begin with "+
        // {}".
        words(chip, say(b.lang, "+ {} na sala", "+ {} in the room", "+ {} en la sala").replace(2, 2, std::to_string(more)),
              by_input(7.5f, 6), tone::muted());
    });
}

// The player's own name as a linked row, drawn only if the page has the entry. Without assets just
// the label appears, since the field needs them.
void name_row(ChildSpawner& panel, const menu::PageBuild& b, float W, float height) {
    const auto index = entry_index(b, K::NameField);
    if (!index) return;
    const bool sel = selected(b, *index);
    const menu::MenuRowText* text = row_text(b, *index);
    eui::Node n = button_node();
    n.width = eui::px(W);
    n.height = eui::px(height);
    const float size = ui::text_size(b.touch ? 7.5f : 7);
    linked_button(panel, b, *index, n).with_children([&](ChildSpawner& r) {
        marker(r, b, sel ? ui::pictures::kRowFocused : ui::pictures::kRow);
        words(r, text ? text->label : std::string(), size, sel ? tone::white() : tone::label());
        eui::Node spacer;
        spacer.flex_grow = 1;
        r.spawn(spacer, eui::Pickable::ignore());
        if (!b.assets) return;
        std::string value = text ? text->value.value_or("") : std::string();
        // A dash in the row text stands for an empty name. It is removed here because the field
        // gets the dash separately, as its own argument. The search restarts after each removal
        // until none is left, and the length is taken from the string because the dash is several
        // bytes long in UTF-8.
        for (std::size_t at = value.find("—"); at != std::string::npos; at = value.find("—"))
            value.erase(at, std::string_view("—").size());
        // While the name is being edited the field shows the live edit buffer, not the row's
        // value. Other fields can be under edit too, so the field kind is checked, and only after
        // the edit state is known to exist.
        const bool editing =
            b.editing && b.context.edit && b.context.edit->field == text_input::TextField::PlayerName;
        ui::spawn_code_field(r, *b.assets,
                             {editing ? b.context.edit->buffer : value, std::floor(W / 2), "—", height - 4, size, editing});
    });
}

}  // namespace

// Outside battle royale the count is always out of 4. In a battle royale the bots are added: one
// member and 20 slots read "1 person + 19 bots".
std::string room_count_text(Lang lang, const protocol::RoomView& room) {
    const std::size_t n = room.members.size();
    if (room.settings.mode != core::Mode::BattleRoyale) return std::to_string(n) + "/4";
    const std::string people = n == 1 ? say(lang, "pessoa", "person", "persona") : say(lang, "pessoas", "people", "personas");
    return std::to_string(n) + " " + people + " + " + std::to_string(bots_filling(room)) + " bots";
}

// Estimates the fit from an average character width. A 78 wide cell without touch has 72 inside
// its padding, and 72 / 3.575 gives 20 characters. The limit never drops below 4.
std::size_t card_name_limit(float cell, bool touch_input) {
    const float charw = touch_input ? 4.4f : 3.575f;
    return std::max<std::size_t>(static_cast<std::size_t>(std::floor((cell - 6) / charw)), 4);
}

// The 30 is set aside for what is not the name. A 105 wide chip without touch keeps 75 / 3.3, so
// 22 characters. The inner clamp to zero must come before the cast, because a chip under 30 wide
// would otherwise convert a negative float to an unsigned type.
std::size_t chip_name_limit(float chip, bool touch_input) {
    const float charw = touch_input ? 4.125f : 3.3f;
    return std::max<std::size_t>(static_cast<std::size_t>(std::max(std::floor((chip - 30) / charw), 0.0f)), 4);
}

std::size_t chip_columns(float inner_width) { return inner_width < 240 ? 2 : 3; }

// Takes the height inside padding and border. With 100 high, one foot row and rows of 15, 100 - 11
// - 3 - 18 leaves 68. One gap is added because the last row needs none below it: (68 + 2) / 18
// gives 3 rows. Too little room for a single chip gives 0.
std::size_t chip_rows_fitting(float inner_height, std::size_t foot_rows, float row_height) {
    constexpr float kChip = 16, kGap = 2, kHead = 8 + 3, kSpacerGap = 3;
    const float room = inner_height - kHead - kSpacerGap - float(foot_rows) * (row_height + 3);
    return room + kGap < kChip ? 0 : static_cast<std::size_t>(std::floor((room + kGap) / (kChip + kGap)));
}

// Collects what the drawing needs without spawning anything. The portrait height and the chip
// limit are set only when there is a rectangle to fit into.
RoomPanel room_panel_values(const menu::PageBuild& b, const protocol::RoomView& room, const LobbyLayout& layout,
                            std::optional<Box> rect) {
    RoomPanel v;
    v.inner_width = (rect ? rect->max_x - rect->min_x : layout.content_width) - 8 - 2;
    // The order here is the order the foot rows are drawn in. Only entries present on the page are
    // added, and a selected one highlights the whole panel.
    for (const K kind : {K::RoomTeam, K::NameField})
        if (const auto i = entry_index(b, kind)) {
            v.foot.push_back(kind);
            if (selected(b, *i)) v.highlight = true;
        }
    v.any_rank = std::any_of(room.members.begin(), room.members.end(),
                             [](const protocol::MemberView& m) { return m.rank.has_value(); });
    if (rect) {
        // Takes off, in order, padding, border, the section head and its gap, the card without its
        // portrait, the foot rows and the spacer's gap. The card part is 27 for padding, gaps,
        // name and status, and 41 with the rank line and its gap. A panel 166 high with ranks and
        // two foot rows of 15 leaves 166 - 10 - 11 - 41 - 36 - 3 = 65.
        const float h = (rect->max_y - rect->min_y) - 8 - 2 - 8 - 3 - (v.any_rank ? 41.0f : 27.0f) -
                        (layout.row_height + 3) * static_cast<float>(v.foot.size()) - 3;
        v.portrait_height = std::floor(std::clamp(h, 30.0f, 80.0f));
    }
    v.seats = room_seats(room);
    v.royale = room.settings.mode == core::Mode::BattleRoyale;
    v.compact = v.royale && v.seats.size() >= 5;
    // At least 1, even if no row fits: fill_room_panel subtracts one for the "more" chip, and 0
    // would wrap around to a huge count.
    if (rect && v.compact)
        v.chip_room = std::max<std::size_t>(
            chip_rows_fitting(rect->max_y - rect->min_y - 10, v.foot.size(), layout.row_height) *
                chip_columns(v.inner_width),
            1);
    return v;
}

void build_room_panel(ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                      const LobbyLayout& layout, std::optional<Box> rect) {
    const RoomPanel v = room_panel_values(b, room, layout, rect);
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
    // A full battle royale's chips may run past a short panel: they are cut at its edge.
    n.overflow = eui::Overflow::clip();
    parent
        .spawn(n, eui::BackgroundColor{ui::panel_background()}, eui::BorderColor{ui::panel_border(v.highlight)},
               eui::Pickable::ignore())
        .with_children([&](ChildSpawner& panel) { fill_room_panel(panel, b, room, v, layout); });
}

// Draws from values that room_panel_values must have worked out for the same room and layout. The
// head comes first, then chips or cards, then the foot rows.
void fill_room_panel(ChildSpawner& panel, const menu::PageBuild& b, const protocol::RoomView& room,
                     const RoomPanel& v, const LobbyLayout& layout) {
    const float W = v.inner_width;
    section_head(panel, W, say(b.lang, "Na sala", "In the room", "En la sala"), room_count_text(b.lang, room));

    if (v.compact) {
        const std::size_t k = chip_columns(W);
        // Takes the gaps off before dividing and rounds down, so that exactly k chips fit on a
        // line before it wraps. A width of 322 with 3 columns gives 316 / 3, so 105.
        const float K = std::floor((W - float(k - 1) * 3) / float(k));
        eui::Node list;
        list.width = eui::px(W);
        list.flex_wrap = eui::FlexWrap::Wrap;
        list.row_gap = eui::px(2);
        list.column_gap = eui::px(3);
        list.flex_shrink = 0;
        panel.spawn(list, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            // When not everyone fits, the last place goes to the "more" chip. With 20 seats and
            // room for 9, 8 seats are drawn and the chip says 12 more. Without a limit all are
            // drawn.
            const bool all = !v.chip_room || v.seats.size() <= *v.chip_room;
            const std::size_t shown = all ? v.seats.size() : *v.chip_room - 1;
            for (std::size_t i = 0; i < shown; ++i) seat_chip(l, b, v.seats[i], K);
            if (!all) more_chip(l, b, v.seats.size() - shown, K);
        });
    } else {
        // Always four columns with three gaps of 3, so cards keep their width however many seats
        // there are.
        const float C = std::floor((W - 9) / 4);
        eui::Node cards;
        cards.width = eui::px(W);
        cards.column_gap = eui::px(3);
        cards.flex_shrink = 0;
        panel.spawn(cards, eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
            for (const RoomSlot& seat : v.seats) seat_card(row, b, seat, v, C);
            // The bots' card needs a free column, so it appears only with fewer than four seats.
            // The section head gives the bot count either way.
            if (v.royale && v.seats.size() < 4) bots_card(row, b, room, v, C);
        });
    }

    // Takes up the height left over, which keeps the foot rows at the bottom of a panel of fixed
    // height.
    eui::Node spacer;
    spacer.flex_grow = 1;
    panel.spawn(spacer, eui::Pickable::ignore());
    for (const K kind : v.foot) {
        if (kind == K::RoomTeam)
            draw_lobby_action_row(panel, b, menu::entry(K::RoomTeam), W, layout.row_height);
        else
            name_row(panel, b, W, layout.row_height);
    }
}

// Placed absolutely, so it lies over the portrait without shifting the figure. Side 0 is the left
// corner and any other value the right. The returned commands let the caller add to the badge.
engine::EntityCommands spawn_corner_badge(ChildSpawner& parent, std::string text, Color colour, int side) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.top = eui::px(1);
    if (side == 0)
        n.left = eui::px(1);
    else
        n.right = eui::px(1);
    n.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(1)};
    auto badge = parent.spawn(n, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.8f)}, eui::Pickable::ignore());
    badge.with_children([&](ChildSpawner& c) { words(c, std::move(text), by_input(7, 5.5f), colour); });
    return badge;
}

}  // namespace kestrova::client::lobby
