/*
 * Draws the online play page and writes a text key of the data behind it. build_online_panel gets
 * its rectangles from play_layout and hands them to the two cards, the name row, the friends
 * column and the footer. Both cards go through spawn_card, which draws the common parts and calls
 * back for the middle area and the button strip. Cards and name row are tied to the first menu
 * entry of their kind and are skipped without one. What they show of typing comes from the edit
 * state in the page context.
 */
#include "client/online/play_page/page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/format.hpp"
#include "client/assets/assets.hpp"
#include "client/friends_menu/model.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_text.hpp"
#include "client/online/play_page/column.hpp"
#include "client/online/play_page/layout.hpp"
#include "client/online/play_page/look.hpp"
#include "client/online_link/footer.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::play_page {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::EntryKind;
using menu::MenuEntry;
using menu::Tri;

using namespace look;

namespace {


constexpr sprites::SpriteId kCard = 2468;
constexpr sprites::SpriteId kCardLit = 2469;
constexpr sprites::SpriteId kCreateIcon = 2480;
constexpr sprites::SpriteId kJoinIcon = 2405;
constexpr sprites::SpriteId kMinersBackdrop = 10603;
constexpr sprites::SpriteId kLetterBox = 2470;
constexpr std::uint8_t kCreateFont = 27;

eui::Node at(const BoxRect& r) { return ui::placed(r.min_x, r.min_y, r.max_x - r.min_x, r.max_y - r.min_y); }

// Gives the edit state only if this very field is being typed into, so the result tells both
// whether it is edited and what the buffer holds.
const text_input::TextEdit* editing(const menu::PageBuild& b, text_input::TextField field) {
    const auto* edit = b.context.edit;
    return edit && edit->field == field ? edit : nullptr;
}

// The pointer over a card selects it and lights its glow; leaving puts the
// glow out; a click selects and runs it.
void watch_card(engine::EntityCommands& card, const MenuEntry& entry, std::size_t position) {
    menu::watch_row(card, entry, position);
    card.observe<eui::PointerOver>([](engine::Trigger<eui::PointerOver>& t, engine::World& world) {
        // The glow is changed by a queued command, not inside the trigger. The command runs later,
        // so it captures the target entity by value and must not hold on to the trigger.
        world.commands().queue([card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, true); });
    });
    card.observe<eui::PointerOut>([](engine::Trigger<eui::PointerOut>& t, engine::World& world) {
        world.commands().queue([card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, false); });
    });
}

struct CardText {
    sprites::SpriteId icon;
    std::string title, subtitle;
};

// A card's frame, glow, panel and its four rows; `middle` fills the middle
// area and `button` the strip at its foot.
template <typename Middle, typename Button>
void spawn_card(ChildSpawner& root, const menu::PageBuild& b, const BoxRect& rect, EntryKind kind,
                const CardText& text, Middle&& middle, Button&& button) {
    // The position found here goes into both the Selectable and the pointer watch, so keys and
    // pointer mean the same entry. A card without an entry draws nothing at all.
    const auto position = first_of_kind(*b.entries, kind);
    if (!position) return;
    const bool selected = shown_selected(b, kind);
    const float w = rect.max_x - rect.min_x, h = rect.max_y - rect.min_y;
    const CardRows rows = card_rows(h, b.touch);
    eui::Node node = at(rect);
    node.flex_direction = eui::FlexDirection::Column;
    node.padding = eui::UiRect::all(eui::px(4));
    node.row_gap = eui::px(3);
    eui::UiTransform lift;
    if (selected) lift.translation[1] = -2;
    auto card = root.spawn(node, lift);
    card.insert(ui::Selectable{*position});
    watch_card(card, (*b.entries)[*position], *position);
    card.with_children([&](ChildSpawner& c) {
        auto frame = ui::spawn_frame(c, *b.assets, selected ? kCardLit : kCard, 8, kWhite);
        if (selected) frame.insert(ui::Pulse{});
        // The glow starts hidden and is switched by the handlers that watch_card put on the card.
        // It ignores the pointer so that it does not take the hover away from the card beneath it.
        eui::Node glow;
        glow.position_type = eui::PositionType::Absolute;
        glow.left = glow.right = glow.top = glow.bottom = eui::px(1);
        glow.border = eui::UiRect::all(eui::px(1));
        c.spawn(glow, eui::BorderColor{srgb(1, 1, 1, 0.55f)}, ui::Glow{}, engine::render::Visibility::Hidden,
                eui::Pickable::ignore());
        // Glow and panel are placed absolutely, which keeps them out of the column's flow.
        // Otherwise they would take up height and gaps that card_rows has shared out among the
        // four rows.
        eui::Node panel;
        panel.position_type = eui::PositionType::Absolute;
        panel.left = panel.right = panel.top = panel.bottom = eui::px(2);
        panel.border = eui::UiRect::all(eui::px(1));
        c.spawn(panel, eui::BackgroundColor{ui::mix_srgb(kNight, ui::with_alpha(kGold, 0.843f), 0.12f)},
                eui::BorderColor{selected ? ui::with_alpha(kGold, 0.95f) : ui::with_alpha(kPaleBlue, 0.5f)},
                eui::Pickable::ignore());

        eui::Node title = ui::row(3);
        title.height = eui::px(rows.title);
        title.flex_shrink = 0;
        c.spawn(title, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            ui::spawn_picture(t, *b.assets, text.icon, 12, 12, kGold);
            words(t, text.title, ui::text_size(8), selected ? kWhite : kOffWhite);
        });
        // The rows have fixed heights and may not shrink, so the strip stays where card_rows put
        // it however much the middle holds.
        eui::Node area;
        area.width = eui::percent(100);
        area.height = eui::px(rows.middle);
        area.flex_shrink = 0;
        area.justify_content = eui::JustifyContent::Center;
        area.align_items = eui::AlignItems::Center;
        // The callback gets the width of the whole card, padding included, and the height of the
        // middle area alone; miner_backdrop makes its own deductions from that width.
        c.spawn(area, eui::Pickable::ignore()).with_children([&](ChildSpawner& m) { middle(m, w, rows.middle); });
        eui::Node sub;
        sub.width = eui::percent(100);
        sub.height = eui::px(rows.subtitle);
        sub.flex_shrink = 0;
        // The subtitle wraps within the card's width less 4 px of padding on each side. Lines that
        // do not fit the row's height are cut off instead of running into the button.
        sub.overflow = eui::Overflow::clip();
        c.spawn(sub, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            words(s, text.subtitle, ui::text_size(6), kPaleBlue, w - 8);
        });
        button(c, rows.button, selected);
    });
}

void create_card(ChildSpawner& root, const menu::PageBuild& b, const BoxRect& rect) {
    const std::string title(Tri{"Criar sala", "Create room", "Crear sala"}.pick(b.lang));
    const CardText text{kCreateIcon, title,
                        std::string(Tri{"Você escolhe o modo, o mapa e as regras e chama os amigos",
                                        "You pick the mode, the map and the rules, then call your friends",
                                        "Eliges el modo, el mapa y las reglas, y llamas a tus amigos"}
                                        .pick(b.lang))};
    // Without settings the player's figure falls back to outfit 0, the same value own_outfit gives
    // for no skin.
    const std::uint64_t own = b.settings ? own_outfit(b.settings->looks) : 0;
    spawn_card(
        root, b, rect, EntryKind::CreateRoom, text,
        [&](ChildSpawner& m, float w, float g) {
            const Backdrop d = miner_backdrop(w, g);
            // Only the computed position and size of this node are used; they are copied into the
            // node that comes with the image. The backdrop is about 2 px higher than the area, so
            // at a height of 147 it is 149 high and starts at -1.
            eui::Node back = ui::placed(d.left, std::floor((g - d.height) / 2), d.width, d.height);
            auto [node, image] = ui::sprite_ui_image(*b.assets, kMinersBackdrop, 3, kGold);
            node.position_type = eui::PositionType::Absolute;
            node.left = back.left;
            node.top = back.top;
            node.width = back.width;
            node.height = back.height;
            m.spawn(node, image, eui::Pickable::ignore());
            // Three boxes of 32 px with 2 px gaps take 100 px. On a card narrower than 130 the gap
            // is -6 and they overlap down to 84 px. Aligning to the end keeps their feet on one
            // line.
            eui::Node miners = ui::row(miner_gap(w));
            miners.align_items = eui::AlignItems::End;
            m.spawn(miners, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                // The player's own figure stands in the middle with a brighter tint than its
                // neighbours. own is 0 or from 32 to 99, so it never repeats outfit 1 or 2 beside
                // it.
                const struct {
                    std::uint64_t outfit;
                    Color tint;
                } figures[] = {{1, srgb(0.7f, 0.7f, 0.74f)}, {own, srgb(1.0f, 1.0f, 1.04f)}, {2, srgb(0.7f, 0.7f, 0.74f)}};
                for (const auto& f : figures) {
                    eui::Node cell = ui::fixed_node(32, 50);
                    cell.flex_direction = eui::FlexDirection::Column;
                    cell.align_items = eui::AlignItems::Center;
                    cell.justify_content = eui::JustifyContent::End;
                    r.spawn(cell, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                        ui::spawn_player_figure(k, *b.assets, f.outfit, 50, f.tint);
                    });
                }
            });
        },
        [&](ChildSpawner& c, float height, bool selected) {
            // The style is fixed at 1 because creating a room needs no input first, unlike the
            // join card, whose style follows the typed code.
            spawn_card_button(c, b, height, 1, selected, title, kCreateFont);
        });
}

void join_card(ChildSpawner& root, const menu::PageBuild& b, const BoxRect& rect) {
    const auto* edit = editing(b, text_input::TextField::RoomCode);
    // No edit state and an empty buffer must stay apart: the first shows the stored code, the
    // second an empty code with the cursor in the first box. The views are only read during this
    // call, since join_code copies the characters into its boxes.
    const JoinCode code = join_code(edit ? std::optional<std::string_view>(edit->buffer) : std::nullopt,
                                    b.online ? std::string_view(b.online->room_code) : std::string_view());
    const CardText text{kJoinIcon, std::string(Tri{"Entrar com código", "Join with code", "Entrar con código"}.pick(b.lang)),
                        std::string(Tri{"Peça o código de 4 letras a quem criou a sala",
                                        "Ask whoever created the room for the 4-letter code",
                                        "Pide el código de 4 letras a quien creó la sala"}
                                        .pick(b.lang))};
    spawn_card(
        root, b, rect, EntryKind::CodeField, text,
        [&](ChildSpawner& m, float, float) {
            m.spawn(ui::row(4), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
                const float size = ui::text_size(sized(b.touch, 20, 16));
                // There are always four boxes, whatever the length of the code; boxes without a
                // character show only their frame.
                for (const CodeBox& box : code.boxes) {
                    eui::Node cell = ui::fixed_node(sized(b.touch, 28, 26), sized(b.touch, 36, 34));
                    cell.justify_content = eui::JustifyContent::Center;
                    cell.align_items = eui::AlignItems::Center;
                    r.spawn(cell, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                        ui::spawn_frame(k, *b.assets, kLetterBox, 3, box.gold ? kGold : kWhite);
                        if (!box.letter.empty()) words(k, box.letter, size, kGold);
                        // The underscore is a span of its own under an empty text, so the Caret
                        // marker sits on it alone and not on any letter.
                        if (box.cursor)
                            ui::spawn_text(k, "", {size, kWhite}).with_children([&](ChildSpawner& t) {
                                t.spawn(tx::TextSpan{"_"}, tx::TextColor{kWhite}, ui::Caret{});
                            });
                    });
                }
            });
        },
        [&](ChildSpawner& c, float height, bool selected) {
            // The label depends only on whether the field is edited, so "Join room" already shows
            // with two letters typed; the style then greys it until there are exactly four.
            const std::string label(code.editing ? Tri{"Entrar na sala", "Join room", "Entrar en la sala"}.pick(b.lang)
                                                 : Tri{"Digitar código", "Type code", "Escribir código"}.pick(b.lang));
            spawn_card_button(c, b, height, code.style, selected, label);
        });
}

void name_row(ChildSpawner& root, const menu::PageBuild& b, const BoxRect& rect) {
    // play_layout gives a rectangle for this row only to a signed-out player, and the entry must
    // exist as well for anything to be drawn.
    const auto position = first_of_kind(*b.entries, EntryKind::NameField);
    if (!position) return;
    const bool selected = shown_selected(b, EntryKind::NameField);
    const float w = rect.max_x - rect.min_x, h = rect.max_y - rect.min_y;
    eui::Node node = at(rect);
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::SpaceBetween;
    node.padding = {eui::px(5), eui::px(2), eui::px(0), eui::px(0)};
    eui::UiTransform t;
    if (selected) t.scale[0] = t.scale[1] = 1.03f;
    auto row = root.spawn(node, t);
    row.insert(ui::Selectable{*position});
    menu::watch_row(row, (*b.entries)[*position], *position);
    // The row texts are matched to the entries by position. When they are absent or too short for
    // this position, the row is drawn with an empty label and value.
    const menu::MenuRowText text = b.row_texts && *position < b.row_texts->size() ? (*b.row_texts)[*position]
                                                                                    : menu::MenuRowText{};
    std::string value = text.value.value_or("");
    // The dash is handed to the field below as a separate argument, so it is taken out of the
    // value first. The search goes on from the erased position because the following text has
    // moved there.
    for (std::size_t at = value.find("—"); at != std::string::npos; at = value.find("—", at))
        value.erase(at, std::string_view("—").size());
    const float size = sized(b.touch, 7, 7.5f);
    row.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *b.assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
        words(r, text.label, ui::text_size(size), selected ? kWhite : kOffWhite);
        // The field takes up to half the row's width, and the last argument says whether the
        // player name is being typed at the moment.
        ui::spawn_code_field(r, *b.assets,
                             {std::move(value), std::floor(w / 2), "—", h - 4, size,
                              editing(b, text_input::TextField::PlayerName) != nullptr});
    });
}

}  // namespace

// The parts of the page find their entry through this. If a kind occurs more than once, the first
// one wins, so later ones get no button or card of their own here.
std::optional<std::size_t> first_of_kind(const std::vector<MenuEntry>& entries, EntryKind kind) {
    const auto it = std::ranges::find(entries, kind, &MenuEntry::kind);
    if (it == entries.end()) return std::nullopt;
    return static_cast<std::size_t>(it - entries.begin());
}

// True only for the first entry of the kind. On touch it is false even though a selection exists,
// so no part built on it is drawn as selected.
bool shown_selected(const menu::PageBuild& b, EntryKind kind) {
    if (b.context.touch || !b.entries) return false;
    const auto at = first_of_kind(*b.entries, kind);
    return at && *at == b.selected;
}

void spawn_card_button(ChildSpawner& parent, const menu::PageBuild& b, float height, std::uint8_t style,
                       bool selected, std::string label, std::uint8_t font) {
    (void)font;  // the game's one UI font stands for every font number
    eui::Node n;
    n.width = eui::percent(100);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    // The scale follows the selection for every style, while for style 2 the picture and the grey
    // label stay the same whether selected or not.
    eui::UiTransform t;
    if (selected) t.scale[0] = t.scale[1] = 1.03f;
    // The strip ignores the pointer because the whole card is the target: its watch and its
    // Selectable sit on the card's own node.
    parent.spawn(n, t, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *b.assets, card_button_sprite(style, selected), 4, kWhite);
        words(c, std::move(label), ui::text_size(sized(b.touch, 8, 8.5f)), style == 2 ? kSlate : kWhite);
    });
}

// Gives nothing when the selection is out of range or the entry has no description. The text is
// copied into a string, so the result does not depend on the entry afterwards.
std::optional<std::string> page_hint(const menu::PageBuild& b) {
    if (!b.entries || b.selected >= b.entries->size()) return std::nullopt;
    if (const auto d = menu::entry_description((*b.entries)[b.selected], b.lang)) return std::string(*d);
    return std::nullopt;
}

void build_online_panel(ChildSpawner& root, const menu::PageBuild& b) {
    // The functions called below dereference the assets and the entries without testing them, so
    // nothing may be drawn before this check.
    if (!b.assets || !b.entries) return;
    const PlayLayout l = play_layout(b.width, b.height, b.touch, b.context.signed_in);
    create_card(root, b, l.create);
    join_card(root, b, l.join);
    // The layout leaves the name empty for a signed-in player; its presence is what decides
    // whether the row is tried.
    if (l.name) name_row(root, b, *l.name);
    build_friends_column(root, b, l.column);
    lobby::spawn_page_footer(root, b, l.left, l.content, page_hint(b));
}

// Appends to out without clearing it. Each part ends in the separator \x1f, so the neighbouring
// values 1 and 23 cannot read the same as 12 and 3. Data newly drawn on the page belongs in here
// too, or two different states of the page would give the same key.
void online_page_key(std::string& out, const menu::PageKeyInput& in) {
    menu::players_key(out, in);
    format_append(out, "s{}\x1f", in.skin);
    // The field is written with its buffer, so both a keystroke and a move to another field with
    // the same text change the key.
    if (in.state && in.state->edit)
        format_append(out, "e{}:{}\x1f", static_cast<int>(in.state->edit->field),
                       in.state->edit->buffer);
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    // has_value tells a list that has not come from one that is empty. Neither adds friend parts
    // below, yet the column shows a different text for each.
    format_append(out, "c{}\x1f{}\x1f{}\x1f", online->room_code, online->action_index,
                   online->friends.has_value());
    for (const auto& k : online->kept_invites)
        format_append(out, "k{}:{}:{}\x1f", k.serial, k.from, static_cast<int>(k.mode));
    // Friends are written in the order of the list, so a changed order alone also gives a
    // different key.
    if (online->friends)
        for (const auto& f : online->friends->friends) {
            format_append(out, "f{}:{}:{}\x1f", f.id, f.nick,
                           friends_menu::presence_rank(f.presence));
            // The rank alone does not carry the details of a presence. For a lobby the mode, the
            // members and the capacity are added, so a room going from 2 to 3 members changes the
            // key; for a friend who is playing, the mode is added.
            if (const auto* lobby = std::get_if<protocol::presence::Lobby>(&f.presence))
                format_append(out, "{}:{}:{}\x1f", static_cast<int>(lobby->mode),
                               lobby->members, lobby->capacity);
            if (const auto* playing = std::get_if<protocol::presence::Playing>(&f.presence))
                format_append(out, "{}\x1f", static_cast<int>(playing->mode));
        }
}

}  // namespace kestrova::client::play_page
