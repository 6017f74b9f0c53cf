/*
 * Builds the widgets of one person row on the social pages and wires its presses back into the
 * menu. spawn_player_row gathers the row's words and actions, measures the buttons first, leaves
 * the remaining width to the name and caption, then spawns frame, badge, text column and buttons.
 * Invitations and friends are looked up in OnlineUi through helpers that yield null when the
 * record is gone, and the row still draws without it. A button does not act itself: press_action
 * stores the selection and the action index, and the menu runs the entry.
 */
#include "client/friends_menu/rows.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/friends_menu/model.hpp"
#include "client/friends_menu/row_texts.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/truncate.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::friends_menu {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using A = ActionKind;

namespace {

constexpr sprites::SpriteId kRowFrame = 2470;
constexpr sprites::SpriteId kBadgeFrame = 140;
constexpr sprites::SpriteId kPortraitFirst = 2324;
// Indexed by the invitation's mode, like kModeColors below; spawn_badge clamps the mode to 5, so
// both tables must keep at least six entries.
constexpr sprites::SpriteId kModeIcons[] = {2483, 2484, 2485, 2486, 2487, 2731};
constexpr std::uint8_t kCloseIcon = 32;

const Color kNameCurrent = engine::render::linear(1, 1, 1, 1);
const Color kNameOther = srgb(0.925f, 0.949f, 0.988f);
const Color kMutedText = srgb(0.659f, 0.714f, 0.824f);
const Color kGoldText = srgb(1.0f, 0.831f, 0.298f);
const Color kWarning = srgb(1.0f, 0.6f, 0.55f);
const Color kGreyed = srgb(0.55f, 0.52f, 0.62f);
const Color kModeColors[] = {srgb(0.92f, 0.36f, 0.3f),  srgb(0.7f, 0.48f, 0.94f), srgb(0.98f, 0.78f, 0.32f),
                             srgb(0.96f, 0.46f, 0.76f), srgb(0.32f, 0.8f, 0.86f), srgb(0.92f, 0.36f, 0.3f)};

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "invitó" is
// 7 bytes but 6 characters, and the width estimates need the 6.
std::size_t char_count(std::string_view s) {
    return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return (c & 0xC0) != 0x80; }));
}

// The kinds of primary_action plus InviteSent, so a quiet row still shows that an invitation went
// out although that button cannot be pressed.
bool quiet_shows(A kind) {
    return kind == A::AcceptRequest || kind == A::JoinFriendRoom || kind == A::InviteToRoom ||
           kind == A::JoinInvite || kind == A::InviteSent;
}

bool primary_action(A kind) {
    return kind == A::AcceptRequest || kind == A::JoinFriendRoom || kind == A::InviteToRoom || kind == A::JoinInvite;
}

// The pointer refers into kept_invites, so it holds only until that list changes. Null stands for
// no UI state or a serial no longer kept.
const online_menu::KeptInvite* kept_invite(const online_menu::OnlineUi* ui, std::uint32_t serial) {
    if (!ui) return nullptr;
    const auto it = std::ranges::find(ui->kept_invites, serial, &online_menu::KeptInvite::serial);
    return it == ui->kept_invites.end() ? nullptr : &*it;
}

const protocol::Friend* friend_of(const online_menu::OnlineUi* ui, std::int64_t id) {
    if (!ui || !ui->friends) return nullptr;
    const auto it = std::ranges::find(ui->friends->friends, id, &protocol::Friend::id);
    return it == ui->friends->friends.end() ? nullptr : &*it;
}

void line(ChildSpawner& parent, std::string text, float size, Color color) {
    eui::Node n;
    n.flex_shrink = 0;
    ui::spawn_text(parent, std::move(text), {size, color, ui::Shadow::Standard}, n);
}

// A button's press: the row takes the selection, the action the highlight,
// and the row runs it as a confirming press.
void press_action(engine::World& world, menu::MenuEntry entry, std::size_t position, std::uint8_t index) {
    if (!menu::menu_free(world.resource<menu::MenuState>())) return;
    if (world.resource<menu::MenuState>().selected != position)
        world.resource_mut<menu::MenuState>()->selected = position;
    // run_menu_action is handed the entry but no index, so the index travels through this resource
    // and has to be stored before the call.
    world.resource_mut<online_menu::OnlineUi>()->action_index = index;
    menu::run_menu_action(world, entry, +1, true);
}

void spawn_badge(ChildSpawner& row, const menu::PageBuild& b, FriendsEntry entry) {
    const auto* online = b.online;
    switch (entry.kind) {
        case RowKind::Invite: {
            const auto* kept = kept_invite(online, entry.serial());
            // An invitation no longer kept falls back to mode 0, and a mode above 5 takes the last
            // icon and colour instead of reading past the tables.
            const auto mode = kept ? std::min<std::size_t>(static_cast<std::size_t>(kept->mode), 5) : 0;
            eui::Node box;
            box.padding = eui::UiRect::all(eui::px(1));
            box.flex_shrink = 0;
            const Color back = ui::mix_srgb(srgb(0.047f, 0.063f, 0.110f, 0.843f),
                                            ui::with_alpha(kModeColors[mode], 0.843f), 0.12f);
            row.spawn(box, eui::BackgroundColor{back}, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                ui::spawn_picture(c, *b.assets, kModeIcons[mode], 14, 14);
            });
            return;
        }
        case RowKind::Incoming:
        case RowKind::Outgoing:
            spawn_friend_badge(row, *b.assets, entry.value, kMutedText, false);
            return;
        case RowKind::Friend:
        case RowKind::FriendLobby:
            // A friend missing from the list gets no badge at all, because both the tint and the
            // greying come from the presence.
            if (const auto* f = friend_of(online, entry.id()))
                spawn_friend_badge(row, *b.assets, entry.value, presence_color(f->presence),
                                   std::holds_alternative<protocol::presence::Offline>(f->presence));
            return;
        default:
            return;
    }
}

}  // namespace

std::string lobby_presence_text(Lang lang, const protocol::Presence& presence) {
    if (const auto* lobby = std::get_if<protocol::presence::Lobby>(&presence)) {
        std::string out = fmt::format("{} · {}/{}", menu::mode_name(lang, static_cast<std::uint8_t>(lobby->mode)),
                                      lobby->members, lobby->capacity);
        if (lobby->members >= lobby->capacity)
            out += fmt::format(" ({})", menu::Tri{"cheia", "full", "llena"}.pick(lang));
        return out;
    }
    std::string out;
    menu::presence_label(out, lang, presence, std::nullopt);
    return out;
}

Color presence_color(const protocol::Presence& presence) {
    switch (presence_rank(presence)) {
        case 0: return srgb(1.0f, 0.831f, 0.298f);
        case 1: return srgb(0.45f, 0.9f, 0.5f);
        case 2: return srgb(1.0f, 0.62f, 0.22f);
        default: return srgb(0.5f, 0.47f, 0.58f);
    }
}

void spawn_friend_badge(ChildSpawner& parent, const assets::GameAssets& assets, std::uint64_t id, Color tint,
                        bool greyed) {
    eui::Node box;
    box.padding = eui::UiRect::all(eui::px(3));
    box.flex_shrink = 0;
    parent.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, assets, kBadgeFrame, 3, tint);
        const Color face = greyed ? srgb(0.6f, 0.6f, 0.66f, 0.7f) : srgb(1, 1, 1, 1);
        // The remainder picks one of four consecutive portraits, so an id keeps its face wherever
        // this badge is drawn: id 10 gives 10 % 4 = 2, the third one.
        ui::spawn_picture(c, assets, static_cast<sprites::SpriteId>(kPortraitFirst + id % 4), 14, 14, face);
    });
}

std::size_t name_chars(float width, float size) {
    // A character is taken as 0.55 of the font size wide. Width 60 at size 7 gives 60 / 3.85 =
    // 15.6, so 15; width 100 gives 25, held to 16; zero width still gives 4.
    const auto fit = static_cast<std::ptrdiff_t>(std::floor(width / (size * 0.55f)));
    return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(fit, 4, 16));
}

float action_button_width(std::size_t chars, float font_size, bool touch) {
    // The 10 covers the button's side padding of 5 and 5. Ten characters at size 6.5 need 35.75 +
    // 10 = 45.75, while four need only 24.3 and take the minimum, 34 or 44 on touch.
    return std::max(touch ? 44.0f : 34.0f, static_cast<float>(chars) * font_size * 0.55f + 10.0f);
}

void spawn_player_row(ChildSpawner& parent, const menu::PageBuild& b, std::size_t position, FriendsEntry entry,
                      float width, float height, RowStyle style) {
    if (!b.assets || !b.entries || !b.online) return;
    const auto& entries = *b.entries;
    const bool focus_shown = !b.context.touch;
    const menu::MenuEntry me = to_menu_entry(entry);
    const bool current = position == b.selected;
    // Focus compares the entry itself, after a bounds check on the selection, while current
    // compares positions. With touch in the context no focus is shown, yet a row can still be
    // current and so show all its buttons.
    const bool focused = focus_shown && b.selected < entries.size() && entries[b.selected] == me;
    const bool armed = entry.kind == RowKind::Friend && b.online->remove_confirm == entry.id();

    const menu::MenuRowText text = member_row_text(entry, b.lang, b.net, b.online);
    SocialContext social{b.net, b.online, b.context.now};
    const std::vector<EntryAction> actions = entry_actions(social, entry);
    const std::size_t lit = highlighted_action(*b.online, actions.size());
    // An armed row shows everything even when it is not current: ConfirmRemove is not among the
    // kinds quiet_shows lets through, so that button would otherwise be hidden.
    const bool show_all = style != RowStyle::Quiet || current || armed;

    const float name_size = b.touch ? 7.5f : 7.0f;
    const float caption_size = ui::text_size(5.5f);
    const float label_size = ui::text_size(b.touch ? 7.0f : 6.5f);

    // A quiet row keeps the place of the buttons it hides: the pointer that
    // makes the row current must find under it the button it was over, not
    // the one that would slide into its place.
    struct Shown {
        std::size_t index;
        float width;
        bool icon_only;
        bool hidden;
    };
    std::vector<Shown> shown;
    float buttons = 0;
    for (std::size_t k = 0; k < actions.size(); ++k) {
        const bool hidden = !show_all && !quiet_shows(actions[k].kind);
        const bool icon_only = style == RowStyle::Compact && actions[k].kind == A::DismissInvite;
        const float w = icon_only ? (b.touch ? 26.0f : 16.0f)
                                  : action_button_width(char_count(action_label(b.lang, actions[k].kind)), label_size,
                                                        b.touch);
        shown.push_back({k, w, icon_only, hidden});
        // Hidden buttons are counted too, so the name is cut at the same length whether or not the
        // row is current.
        buttons += w + 3;
    }
    // The 30 equals a friend badge 20 wide, 3 of padding on either side and one gap of 4. At width
    // 200 with two buttons of 34, buttons is 74 and the text gets 96.
    const float text_width = std::max(0.0f, width - 30 - buttons);

    eui::Node node = ui::fixed_node(width, height);
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(4);
    node.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    auto row = parent.spawn(node);
    row.insert(ui::Selectable{position});
    ui::watch_item(row, position, menu::row_hover,
                   [](engine::World& w, std::size_t i) { select_row_on_click(w, i); });
    row.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *b.assets, kRowFrame, 3);
        // The orange plate at full strength buries the captions under it; a
        // faint wash of it marks the row and keeps every word readable.
        if (focused) ui::spawn_frame(r, *b.assets, kBadgeFrame, 4, srgb(1.0f, 0.62f, 0.22f, 0.18f));
        spawn_badge(r, b, entry);

        eui::Node column;
        column.flex_direction = eui::FlexDirection::Column;
        column.justify_content = eui::JustifyContent::Center;
        column.flex_grow = 1;
        column.flex_shrink = 1;
        // By default a flex item does not shrink below its content; a zero minimum lets the column
        // give way and clip long text rather than push the buttons out.
        column.min_width = eui::px(0);
        column.overflow = eui::Overflow::clip();
        // The badge and the text column ignore the pointer, so hovering or clicking them counts
        // for the row itself.
        r.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
            const Color name_color = current ? kNameCurrent : kNameOther;
            if (armed) {
                line(c, text.label, name_size, kWarning);
                return;
            }
            if (entry.kind == RowKind::Invite) {
                const auto* kept = kept_invite(b.online, entry.serial());
                const menu::Tri words{"{} te chamou", "{} invited you", "{} te invitó"};
                const std::string_view fixed = words.pick(b.lang);
                const auto k = std::max<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(
                                                               std::floor(text_width / (name_size * 0.55f))));
                // Takes "{}" and the space out of the template's length; the next line adds the
                // space back. "{} te chamou" has 12 characters, so fixed_len is 9; with text_width
                // 80 at size 7, k is 20 and the nickname keeps 20 - 10 = 10.
                const auto fixed_len = static_cast<std::ptrdiff_t>(char_count(fixed)) - 3;
                const auto keep = static_cast<std::size_t>(std::max<std::ptrdiff_t>(4, k - (fixed_len + 1)));
                // If the invitation is no longer kept, the row's own label stands in for the
                // nickname and the mode line below is empty.
                const std::string nick = kept ? kept->from : text.label;
                // The format string is chosen by language at run time, so fmt cannot check it
                // while compiling; a translation with a second {} would throw here.
                line(c, fmt::format(fmt::runtime(fixed), menu::truncate_chars(nick, keep, false)), name_size,
                     name_color);
                line(c, kept ? std::string(menu::mode_name(b.lang, static_cast<std::uint8_t>(kept->mode))) : "",
                     caption_size, kGoldText);
                return;
            }
            line(c, menu::truncate_chars(text.label, name_chars(text_width, name_size), false), name_size,
                 name_color);
            std::string caption;
            Color caption_color = kMutedText;
            const auto* f = (entry.kind == RowKind::Friend || entry.kind == RowKind::FriendLobby)
                                ? friend_of(b.online, entry.id())
                                : nullptr;
            // A friend without a record and a request without a value both end with an empty
            // caption, and then no second line is spawned.
            if (f) {
                caption = lobby_presence_text(b.lang, f->presence);
                caption_color = presence_color(f->presence);
            } else if ((entry.kind == RowKind::Incoming || entry.kind == RowKind::Outgoing) && text.value) {
                caption = *text.value;
            }
            if (!caption.empty()) {
                const auto fit = static_cast<std::size_t>(
                    std::max(4.0f, std::floor(text_width / (caption_size * 0.55f))));
                line(c, menu::truncate_chars(caption, fit, false), caption_size, caption_color);
            }
        });

        for (const Shown& s : shown) {
            if (s.hidden) {
                // Same height and estimated width as the button that will appear here, and no
                // shrinking, or the neighbours would shift when the row becomes current.
                eui::Node place = ui::fixed_node(s.width, height - (b.touch ? 8.0f : 6.0f));
                place.flex_shrink = 0;
                r.spawn(place, eui::Pickable::ignore());
                continue;
            }
            const EntryAction& action = actions[s.index];
            const bool highlighted = focused && s.index == lit;
            sprites::SpriteId face = ui::pictures::kRow;
            // InviteSent is tested first so that it keeps the disabled face even while
            // highlighted.
            if (action.kind == A::InviteSent)
                face = ui::pictures::kPrimaryDisabled;
            else if (primary_action(action.kind))
                face = highlighted ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary;
            else if (highlighted)
                face = ui::pictures::kRowFocused;
            Color label_color = ui::colors::kWhite;
            if (action.kind == A::InviteSent)
                label_color = kGreyed;
            else if ((action.kind == A::RemoveFriend || action.kind == A::ConfirmRemove) && !highlighted)
                label_color = kWarning;

            eui::Node button;
            button.height = eui::px(height - (b.touch ? 8.0f : 6.0f));
            // A minimum, not a fixed width: the estimate from the character count may fall short
            // of the real label, and the button then grows.
            button.min_width = eui::px(s.width);
            button.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(2)};
            button.justify_content = eui::JustifyContent::Center;
            button.align_items = eui::AlignItems::Center;
            button.flex_shrink = 0;
            auto press = r.spawn(button);
            if (highlighted) {
                eui::UiTransform t;
                t.scale[0] = t.scale[1] = 1.03f;
                press.insert(t);
            }
            if (action.kind != A::InviteSent) {
                const auto index = static_cast<std::uint8_t>(s.index);
                // The handler runs after this function has returned, so it holds copies of the
                // entry and the index. The index counts within the action list of this build.
                ui::watch_item(press, position, {}, [me, index](engine::World& w, std::size_t i) {
                    press_action(w, me, i, index);
                });
            }
            press.with_children([&](ChildSpawner& c) {
                ui::spawn_frame(c, *b.assets, face, 4);
                if (s.icon_only) {
                    eui::Node icon = ui::fixed_node(7, 7);
                    eui::ImageNode image = assets::default_picture(*b.assets);
                    if (const auto known = assets::ui_image(*b.assets, kCloseIcon)) image.image = *known;
                    image.color = label_color;
                    c.spawn(icon, image, eui::Pickable::ignore());
                } else {
                    line(c, std::string(action_label(b.lang, action.kind)), label_size, label_color);
                }
            });
        }
    });
}

}  // namespace kestrova::client::friends_menu
