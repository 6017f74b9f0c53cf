// The clan panel: a column with the emblem and name, the week's goal with
// its bar and three tier cards, and the buttons for the waiting crates, the
// clan's opening and leaving; beside it (under it, in portrait) the card of
// join requests and members with their share of the week's wins. Every
// button and row stands for an entry of the page's list.

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "client/assets/assets.hpp"
#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_menu/texts.hpp"
#include "client/clan_screen/clan_screen.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu_hub/menu_hub.hpp"
#include "client/records/online_ui.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::clan_screen {
namespace {

namespace eui = engine::ui;
using clan_menu::ClanEntry;
using clan_menu::ClanRow;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::Tri;

// Takes channels from 0 to 255 and hands srgb fractions from 0 to 1, so 255 becomes 1.0.
Color bytes(int r, int g, int b, int a) { return srgb(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

const Color kPanel = bytes(20, 26, 42, 232);
const Color kGold = bytes(255, 212, 76, 255);
const Color kLight = bytes(236, 242, 252, 255);
const Color kMuted = bytes(164, 174, 198, 255);
const Color kTrack = bytes(14, 18, 30, 255);
const Color kHighlight = bytes(255, 248, 214, 245);

constexpr sprites::SpriteId kColumnFrame = 10607, kCardFrame = 136, kJoiningFace = 138, kJoiningLit = 139,
                            kLeaveFace = 10616, kCrateFace = 10608;
constexpr sprites::SpriteId kChestClosed = 10474, kChestOpen = 10476, kGoldChestClosed = 10471,
                            kGoldChestOpen = 10473;
// The skin faces are one run of 68 sprites, 9587 to 9654, while race faces stand 161 apart.
// portrait_of does the arithmetic for both.
constexpr sprites::SpriteId kSkinFaces = 9587, kSkinFacesLast = 9654, kRaceFaces = 9958, kRaceStride = 161;

// Sizes as the pair "touch / otherwise".
float sz(float touch, float normal) { return ui::touch_or(normal, touch); }

ui::TextLook deep(float size, Color color) { return {size, color, ui::Shadow::Strong}; }
ui::TextLook soft(float size, Color color) { return {size, color, ui::Shadow::Standard}; }

// Sets only the border's width; its colour comes from the BorderColor spawned beside the node.
void highlight(eui::Node& node) { node.border = eui::UiRect::all(eui::px(1.5f)); }

eui::UiTransform scale_of(float s) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = s;
    return t;
}

// Component: the members card's scrolling list, whose laid-out height is
// the view the selection is kept in.
struct MembersList {};

// What the drawing functions share for one build of the page. It holds references to the build and
// the clan view, so it must not outlive either of them.
struct Panel {
    const menu::PageBuild& b;
    const protocol::ClanView& clan;
    bool portrait = false;
    std::int64_t me = 0;
    std::uint32_t best = 1;  // the largest member wins, at least 1
    // Read only in the wide layout; in portrait the card takes the full width of its parent.
    float card_width = 252;

    // Takes an index into the page's entries, not a place among the members or requests.
    bool selected(std::size_t index) const { return index == b.selected; }
};

// Joins a row's label and value into one line for a button, from the same words the list uses:
// "Joining: open: anyone can join" with a value, "Leave the clan" without one. The index must lie
// within the entries.
std::string row_line(const Panel& p, std::size_t index) {
    const auto e = clan_menu::clan_entry_of((*p.b.entries)[index]);
    if (!e || !p.b.online) return {};
    // No edit is passed on, as the panel asks only for Joining and Leave, which hold no typed
    // text.
    const menu::TextEdit* edit = nullptr;
    const auto t = clan_menu::clan_row_text(*e, p.b.lang, edit, *p.b.online);
    return t.value ? t.label + ": " + *t.value : t.label;
}

// A skin wins over the race, but only when the catalogue knows it and files it under the Skin
// slot; otherwise the member gets the face of the race.
sprites::SpriteId portrait_of(const protocol::ClanMember& m) {
    if (m.skin) {
        // Despite its name, cosmetic_exists gives more than a yes or no: its value is the position
        // used to index the catalogue.
        if (const auto number = protocol::cosmetic_exists(*m.skin);
            number && protocol::cosmetic_catalogue()[*number].slot == protocol::CosmeticSlot::Skin) {
            const std::uint32_t face = protocol::cosmetic_kind_index(*number);
            // Skins past the last face share it: index 3 gives 9590, while 67 and above give 9654,
            // so a later skin never reads sprites beyond the run.
            return face >= 67 ? kSkinFacesLast : kSkinFaces + face;
        }
    }
    // Race 2, for example, gives 9958 + 2 * 161 = 10280.
    return kRaceFaces + kRaceStride * static_cast<sprites::SpriteId>(m.race);
}

// A full-width button of the column for the entry at `index`.
void column_button(ChildSpawner& parent, const Panel& p, std::size_t index, sprites::SpriteId face, float height,
                   const std::string& text, float text_size, bool deep_shadow) {
    const bool lit = p.selected(index);
    eui::Node node;
    node.width = eui::percent(100);
    node.height = eui::px(height);
    // Keeps the given height when the column runs short of room, instead of squeezing the button.
    node.flex_shrink = 0;
    node.justify_content = eui::JustifyContent::Center;
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(4);
    if (lit) highlight(node);
    // A lit button grows by 3 percent and shows its border; an unlit one gets scale 1 and a
    // default colour, so both carry the same components.
    auto button = parent.spawn(node, scale_of(lit ? 1.03f : 1.0f), eui::BorderColor{lit ? kHighlight : Color{}});
    // The button is registered under its entry's index, the same number selected compares, so
    // pointer and keys speak of the same entry.
    menu::watch_row(button, (*p.b.entries)[index], index);
    button.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *p.b.assets, face, 4);
        ui::spawn_text(c, text, deep_shadow ? deep(text_size, {1, 1, 1, 1}) : soft(text_size, {1, 1, 1, 1}));
    });
}

void header(ChildSpawner& col, const Panel& p) {
    eui::Node row = ui::row(8);
    row.align_items = eui::AlignItems::Center;
    col.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        // Clamped to 7 like emblem_icon_name and emblem_color_name, so the picture agrees with the
        // words for an icon or colour out of range.
        ui::spawn_icon_tile(r, *p.b.assets, std::min<std::uint8_t>(p.clan.icon, 7), std::min<std::uint8_t>(p.clan.color, 7),
                            34);
        r.spawn(ui::column(1), eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            ui::spawn_text(t, p.clan.name, deep(sz(12, 10.5f), kGold));
            // Written out here because the word opens with a capital, which open_state_word does
            // not give.
            const Tri state = p.clan.open ? Tri{"Aberto", "Open", "Abierto"} : Tri{"Fechado", "Closed", "Cerrado"};
            ui::spawn_text(t,
                           fmt::format("{}/{} · {}", p.clan.members.size(), clan_menu::kClanMemberLimit,
                                       state.pick(p.b.lang)),
                           {sz(8, 6.5f), kMuted, ui::Shadow::None});
        });
    });
}

void weekly_goal(ChildSpawner& col, const Panel& p) {
    const Tri line{"META SEMANAL: {} / {} VITÓRIAS", "WEEKLY GOAL: {} / {} WINS", "META SEMANAL: {} / {} VICTORIAS"};
    // The wins are not capped in the text, so 200 wins read "200 / 180" while the bar below stays
    // full.
    ui::spawn_text(col, fmt::format(fmt::runtime(line.pick(p.b.lang)), p.clan.wins, clan_menu::kClanWeeklyTarget),
                   soft(sz(8.3f, 6.8f), kLight));
    eui::Node bar;
    bar.width = eui::percent(100);
    bar.height = eui::px(6);
    bar.flex_shrink = 0;
    bar.overflow = eui::Overflow::clip();
    // Both sides are cast before dividing, since whole numbers would give 0 until the target is
    // met. 45 wins of 180 give 0.25, a quarter of the bar.
    const float share =
        std::min(1.0f, static_cast<float>(p.clan.wins) / static_cast<float>(clan_menu::kClanWeeklyTarget));
    col.spawn(bar, eui::BackgroundColor{kTrack}, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
        eui::Node fill;
        fill.width = eui::percent(share * 100);
        fill.height = eui::percent(100);
        t.spawn(fill, eui::BackgroundColor{kGold}, eui::Pickable::ignore());
    });
}

void tier_cards(ChildSpawner& col, const Panel& p) {
    eui::Node row = ui::row(4);
    row.width = eui::percent(100);
    row.justify_content = eui::JustifyContent::SpaceBetween;
    col.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (std::size_t i = 0; i < clan_menu::kClanTiers.size(); ++i) {
            // As in tier_status, a tier the view does not carry is drawn from a default
            // ClanTierView.
            const protocol::ClanTierView tier = i < p.clan.tiers.size() ? p.clan.tiers[i] : protocol::ClanTierView{};
            eui::Node card = ui::column(1);
            // Growing from a basis of 0 shares the row equally, so the cards stay the same width
            // whatever their numbers.
            card.flex_grow = 1;
            card.flex_basis = eui::px(0);
            card.align_items = eui::AlignItems::Center;
            card.padding = eui::UiRect::all(eui::px(4));
            // Two states show separately: reached lights the card and its goal, while received
            // opens the chest. A tier reached but not yet received has a lit card with a closed
            // chest.
            const Color back = tier.reached ? bytes(232, 168, 56, 36) : bytes(12, 16, 28, 180);
            r.spawn(card, eui::BackgroundColor{back}, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                // Goes by position, so the special chest stays with the third of kClanTiers and
                // must move if the tiers are reordered.
                const bool gold = i == 2;
                const sprites::SpriteId chest = gold ? (tier.received ? kGoldChestOpen : kGoldChestClosed)
                                                     : (tier.received ? kChestOpen : kChestClosed);
                ui::spawn_picture(c, *p.b.assets, chest, 20, 20);
                ui::spawn_text(c, fmt::format("{}★", clan_menu::kClanTiers[i].goal),
                               {sz(7.5f, 6), tier.reached ? kGold : kMuted});
                ui::spawn_text(c, fmt::format("+{}", clan_menu::kClanTiers[i].coins), {sz(7.3f, 5.8f), kLight});
            });
        }
    });
}

void clan_column(ChildSpawner& parent, const Panel& p) {
    eui::Node col = ui::column(6);
    // build_clan_page subtracts this 198 when it works out the room for the members card, so the
    // two must change together.
    col.width = p.portrait ? eui::percent(100) : eui::px(198);
    col.flex_shrink = 0;
    col.align_items = eui::AlignItems::Center;
    col.padding = eui::UiRect::all(eui::px(10));
    parent.spawn(col, eui::BackgroundColor{kPanel}).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *p.b.assets, kColumnFrame, 6);
        header(c, p);
        weekly_goal(c, p);
        tier_cards(c, p);
        const auto& entries = *p.b.entries;
        // The number comes from the online records, not from the entries, and a Crates entry gets
        // no button while it is 0.
        const std::uint32_t crates = menu::crate_count(p.b.online);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == menu::EntryKind::Crates && crates > 0) {
                const Tri open{"ABRIR CAIXOTE ({})", "OPEN CRATE ({})", "ABRIR CAJA ({})"};
                column_button(c, p, i, kCrateFace, 20, fmt::format(fmt::runtime(open.pick(p.b.lang)), crates),
                              sz(8.7f, 7.2f), true);
            }
        eui::Node buttons_node = ui::column(4);
        buttons_node.width = eui::percent(100);
        c.spawn(buttons_node, eui::Pickable::ignore()).with_children([&](ChildSpawner& buttons) {
            // Buttons are drawn in the order of the entries, while buttons_of in the navigation
            // puts Joining before Leave. The entries have to keep that order for Up and Down to
            // match the screen.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const auto e = clan_menu::clan_entry_of(entries[i]);
                if (!e || (e->row != ClanRow::Joining && e->row != ClanRow::Leave)) continue;
                // Joining has a second face for when it is selected; Leave keeps one and relies on
                // the border and scale of column_button.
                const sprites::SpriteId face =
                    e->row == ClanRow::Leave ? kLeaveFace : (p.selected(i) ? kJoiningLit : kJoiningFace);
                column_button(buttons, p, i, face, 18, row_line(p, i), sz(8.5f, 7), false);
            }
        });
    });
}

void request_row(ChildSpawner& list, const Panel& p, std::size_t index, const protocol::FriendRequest& who) {
    const bool lit = p.selected(index);
    eui::Node row = ui::row(0);
    row.width = eui::percent(100);
    row.min_height = eui::px(22);
    row.flex_shrink = 0;
    row.padding = {eui::px(6), eui::px(6), eui::px(2), eui::px(2)};
    row.align_items = eui::AlignItems::Center;
    // With two children this pushes the nick to the left edge and the word to the right one, so
    // the row needs no gap.
    row.justify_content = eui::JustifyContent::SpaceBetween;
    auto node = list.spawn(row, eui::BackgroundColor{lit ? bytes(84, 178, 114, 88) : bytes(34, 54, 46, 175)});
    // The whole row is the target, and "Accept" is only text within it. Refusing has no mark here;
    // it is the Left step in clan_nav_step.
    menu::watch_row(node, (*p.b.entries)[index], index);
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_text(r, "+ " + who.nick, soft(sz(8.5f, 7), kLight));
        ui::spawn_text(r, std::string(Tri{"Aceitar", "Accept", "Aceptar"}.pick(p.b.lang)), deep(sz(8.3f, 6.8f), kGold));
    });
}

void member_row(ChildSpawner& list, const Panel& p, std::size_t index, const protocol::ClanMember& m) {
    const bool lit = p.selected(index);
    eui::Node row = ui::row(6);
    row.width = eui::percent(100);
    // clan_members_offset counts 28 for each place, this 24 plus the list's gap of 4. Changing the
    // height here without changing it there makes the scrolling miss the selected row.
    row.min_height = eui::px(24);
    row.flex_shrink = 0;
    row.padding = {eui::px(6), eui::px(6), eui::px(3), eui::px(3)};
    row.align_items = eui::AlignItems::Center;
    auto node = list.spawn(row, eui::BackgroundColor{lit ? bytes(232, 168, 56, 62) : bytes(12, 16, 28, 175)});
    menu::watch_row(node, (*p.b.entries)[index], index);
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_picture(r, *p.b.assets, portrait_of(m), 16, 16);
        eui::Node middle = ui::column(2);
        // Takes the width left between the portrait and the count, which is what gives the bar its
        // length.
        middle.flex_grow = 1;
        r.spawn(middle, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            const bool owner = m.id == p.clan.owner;
            std::string name = m.nick;
            if (owner) name += " ★";
            // Added after the star, so an owner looking at their own row sees both marks.
            if (m.id == p.me) name += Tri{" (Você)", " (You)", " (Tú)"}.pick(p.b.lang);
            ui::spawn_text(c, name, soft(sz(8.5f, 7), owner ? kGold : kLight));
            eui::Node bar;
            bar.width = eui::percent(100);
            bar.height = eui::px(3);
            bar.overflow = eui::Overflow::clip();
            // Measured against the best member, not the weekly goal: 12 wins beside a best of 40
            // fill 30 percent. As best is at least 1, a week without wins gives empty bars and no
            // division by zero.
            const float share = std::min(1.0f, static_cast<float>(m.wins) / static_cast<float>(p.best));
            c.spawn(bar, eui::BackgroundColor{bytes(28, 34, 52, 255)}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& t) {
                    eui::Node fill;
                    fill.width = eui::percent(share * 100);
                    fill.height = eui::percent(100);
                    t.spawn(fill, eui::BackgroundColor{bytes(94, 212, 146, 255)}, eui::Pickable::ignore());
                });
        });
        // The count sits in a column of its own width, so every row's bar
        // ends at the same place whatever its number.
        eui::Node count;
        count.width = eui::px(sz(30, 24));
        count.flex_shrink = 0;
        count.justify_content = eui::JustifyContent::End;
        r.spawn(count, eui::Pickable::ignore()).with_children([&](ChildSpawner& n) {
            ui::spawn_text(n, fmt::format("{}★", m.wins), deep(sz(9, 7.5f), kGold));
        });
    });
}

void members_card(ChildSpawner& parent, const Panel& p) {
    eui::Node card = ui::column(0);
    // In portrait the card takes what the column and the status line leave
    // of the page, so a tall screen shows more members than the least, and
    // the column's width: kept to the wide page's, it stood half as wide
    // as the column above it on a portrait page played with keys.
    card.width = p.portrait ? eui::percent(100) : eui::px(p.card_width);
    card.flex_shrink = 0;
    if (p.portrait) {
        card.flex_grow = 1;
        // Starting from 0, the height comes from the free room and not from the number of members;
        // the minimum below holds when little room is left.
        card.flex_basis = eui::px(0);
        card.min_height = eui::px(160);
    } else {
        // The fixed height behind the 202 that members_viewport falls back on, so the two go
        // together.
        card.height = eui::px(218);
    }
    card.padding = eui::UiRect::all(eui::px(5));
    // The rows scroll inside the frame's edge, so a row cut by the view is
    // cut there and never drawn over the frame.
    eui::Node list = ui::column(4);
    list.width = eui::percent(100);
    list.flex_grow = 1;
    // Lets the list be shorter than its rows. Without it the content would set the least height,
    // and the list would grow instead of scrolling.
    list.min_height = eui::px(0);
    list.padding = eui::UiRect::all(eui::px(3));
    list.overflow = eui::Overflow::scroll_y();
    parent.spawn(card, eui::BackgroundColor{kPanel}).with_children([&](ChildSpawner& framed) {
        ui::spawn_frame(framed, *p.b.assets, kCardFrame, 6);
        // The offset is handed in with the build, so a rebuilt page opens where the list stood.
        // MembersList marks the node whose height members_viewport reads.
        framed.spawn(list, eui::ScrollPosition{0, p.b.scroll_offset}, touch::DragScroll{}, MembersList{})
            .with_children([&](ChildSpawner& c) {
                const Tri title{"MEMBROS ({})", "MEMBERS ({})", "MIEMBROS ({})"};
                // The title is inside the scrolling list and moves with the rows, which is why
                // clan_members_offset starts the first row 16 down.
                ui::spawn_text(c, fmt::format(fmt::runtime(title.pick(p.b.lang)), p.clan.members.size()),
                               deep(sz(10, 8.5f), kGold));
                const auto& entries = *p.b.entries;
                // Two indices are in play: i is the entry's position in the page, used for
                // selection and pointer, while e.index points into the requests or the members.
                for (const std::size_t i : clan_menu::clan_list_positions(entries)) {
                    const auto e = *clan_menu::clan_entry_of(entries[i]);
                    // An entry whose index is past its list is passed over, so a clan view shorter
                    // than the entries expect draws fewer rows.
                    if (e.row == ClanRow::JoinRequest && e.index < p.clan.requests.size())
                        request_row(c, p, i, p.clan.requests[e.index]);
                    else if (e.row == ClanRow::Member && e.index < p.clan.members.size())
                        member_row(c, p, i, p.clan.members[e.index]);
                }
            });
    });
}

}  // namespace

// Draws the panel when there is a clan to show, else hands the page to the standard list. The
// clan's figures are gathered into a Panel first, and the column and the card are then built from
// it.
void build_clan_page(ChildSpawner& root, const menu::PageBuild& b) {
    const online_menu::OnlineUi* online = b.online;
    // The order matters: each pointer or optional is tested before the next test looks inside it.
    // Asking shows_panel as well keeps the drawing in step with clan_page_rule, which chooses the
    // navigation by the same function.
    if (!b.assets || !b.entries || !online || !online->my_clan || !online->my_clan->clan || !shows_panel(*b.entries)) {
        menu_hub::spawn_list_body(root, b);
        return;
    }
    Panel p{b, *online->my_clan->clan};
    // The same test as in clan_page_rule, so the arrows follow the layout drawn; a square page
    // counts as wide.
    p.portrait = b.height > b.width;
    // 0 stands for having no account, in which case no member with another id is marked as the
    // player.
    p.me = online->account ? online->account->id : 0;
    // Must run before the rows are drawn, as every member's bar is measured against the final
    // best.
    for (const protocol::ClanMember& m : p.clan.members) p.best = std::max(p.best, m.wins);
    // The card keeps to the room the canvas leaves beside the column.
    const float room = p.portrait ? b.width * 0.92f : b.width - 198 - 10 - 16;
    p.card_width = std::max(120.0f, std::min(252.0f, room));

    eui::Node area;
    area.position_type = eui::PositionType::Absolute;
    area.left = area.right = eui::px(0);
    area.top = eui::px(menu::kPageTop + 6);
    // Takes off the 6 added to the top, so the lower edge stays at kPageTop + body_height.
    area.height = eui::px(b.body_height - 6);
    area.flex_direction = eui::FlexDirection::Column;
    area.align_items = eui::AlignItems::Center;
    area.row_gap = eui::px(6);
    root.spawn(area, eui::Pickable::ignore()).with_children([&](ChildSpawner& body) {
        eui::Node pair = p.portrait ? ui::column(8) : ui::row(10);
        // In portrait both parts stretch to the pair's width; side by side they start at the same
        // top and keep their own heights.
        pair.align_items = p.portrait ? eui::AlignItems::Stretch : eui::AlignItems::Start;
        if (p.portrait) {
            pair.width = eui::percent(92);
            // The pair has to fill the page's height for the members card inside it to have free
            // room to grow into.
            pair.flex_grow = 1;
            pair.min_height = eui::px(0);
        }
        body.spawn(pair, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            clan_column(c, p);
            members_card(c, p);
        });
        menu_hub::spawn_status_line(body, b);
    });
}

// Reads the height from the last layout, so it follows a portrait card that has grown with the
// screen. The offset that clan_members_offset gives for this view then suits what is really shown.
float members_viewport(engine::World& world, bool touch, bool portrait) {
    float view = 0;
    world.query<const eui::ComputedNode, engine::With<MembersList>>().each([&](const eui::ComputedNode& n) {
        // Padding runs left, right, top, bottom, so 2 and 3 are the vertical ones. The scale turns
        // screen pixels back into layout units: at factor 0.5, a height of 416 with 6 and 6 of
        // padding gives 202.
        view = (n.height - n.padding[2] - n.padding[3]) * n.inverse_scale_factor;
    });
    // Nothing above 0 is found when the panel is not on screen or has not been laid out yet, and
    // the fixed height then stands in.
    return view > 0 ? view : members_viewport(touch, portrait);
}

}  // namespace kestrova::client::clan_screen
