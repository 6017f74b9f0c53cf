/*
 * Turns net invitations and social notices into a queue of toasts, shows the front one as a card
 * and lets the player join or dismiss an invitation. Each update copies the new events into a
 * queued command, expires the front toast, reads the answer keys and then compares a display key
 * to decide whether the card must be rebuilt. An invitation lives twice, in the toast queue and in
 * the kept list of OnlineUi, and a shared serial ties the two together. Keys and chips end in the
 * same accept and dismiss functions, which run as queued commands and so check the queue again.
 */
#include "client/invite_toast/invite_toast.hpp"

#include <algorithm>
#include <variant>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/comp/pages.hpp"
#include "client/comp/sign_in.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/shop.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::invite_toast {

namespace {

namespace eui = engine::ui;
namespace sn = protocol::social_notice;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using online_menu::OnlineUi;

constexpr sprites::SpriteId kCardFrame = 137, kJoinFace = 2465, kDismissFace = 138;
constexpr std::size_t kKeptInvitesMax = 8;

// What the toast on screen was built from; a change of any rebuilds it.
struct DisplayKey {
    // Empty when nothing is to be drawn; build_toast then spawns no card, and the old one still
    // goes because the key changed.
    std::optional<Toast> front;
    JoinState join = JoinState::Joinable;
    Lang lang = Lang::Pt;
    input::InputKind device = input::InputKind::Keyboard;
    float width = 0;
    bool in_match = false;
    // Not in the toast's words, but in its sizes and place.
    bool large = false;
    float top = 0;
    friend bool operator==(const DisplayKey&, const DisplayKey&) = default;
};

// Resource: the key of the toast built last.
struct ShownToast {
    // Empty until show_toast first runs. After that it holds a key even while no toast is drawn,
    // so an unchanged empty state costs no rebuild.
    std::optional<DisplayKey> key;
};

bool in_match(const engine::World& world) { return engine::current_state<AppState>(world) == AppState::InGame; }

// Portuguese stands in while no settings are loaded.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::Pt;
}

input::InputKind device_of(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind ? *kind : input::InputKind::Keyboard;
}

// Width, then height; without a canvas the size is taken as 480 by 270, so the layout never
// divides up an empty screen.
std::array<float, 2> screen_of(const engine::World& world) {
    const auto* canvas = world.get_resource<camera::Canvas>();
    if (!canvas) return {480, 270};
    return {static_cast<float>(canvas->size[0]), static_cast<float>(canvas->size[1])};
}

// The friends page's entry under the selection, when the page shows.
std::optional<menu::MenuEntry> friends_selection(engine::World& world) {
    const auto* menu = world.get_resource<menu::MenuState>();
    if (!menu || menu->page != menu::MenuPage::Friends) return std::nullopt;
    // Copied out before page_rows is given the mutable world, so nothing is read through the menu
    // pointer afterwards.
    const std::size_t selected = menu->selected;
    const menu::PageRows& rows = menu::page_rows(world);
    // The selection can lie past the rows, for instance 0 on a page with none; that counts as no
    // selection.
    if (selected >= rows.entries.size()) return std::nullopt;
    return rows.entries[selected];
}

// The open friends page lists the kept invitations, each with its own Join
// and Dismiss: the toast of one listed there would only lay a copy over the
// page's columns. Its keys and its clock go on as before.
bool listed_on_friends_page(const engine::World& world, const Toast& toast) {
    const auto* invite = std::get_if<sn::Invite>(&toast);
    const auto* menu = world.get_resource<menu::MenuState>();
    const auto* ui = world.get_resource<OnlineUi>();
    if (!invite || !menu || !ui || menu->page != menu::MenuPage::Friends ||
        engine::current_state<AppState>(world) != AppState::Menu)
        return false;
    return std::any_of(ui->kept_invites.begin(), ui->kept_invites.end(),
                       [&](const online_menu::KeptInvite& k) { return k.serial == invite->serial; });
}

// Files the invitation under a fresh serial, puts the friends page's selection back on its entry,
// then queues the toast. The serial carried by the argument is ignored. OnlineUi and Toasts must
// exist, which take_notices checks first.
void keep_invite(engine::World& world, const sn::Invite& invite, float now) {
    // The friends page lists the kept invitations: a new one must not move
    // the player's selection onto another row.
    const std::optional<menu::MenuEntry> selected = friends_selection(world);
    std::uint32_t serial = 0;
    {
        // The braces end the mutable access to OnlineUi before page_rows goes through the world
        // again.
        OnlineUi& ui = *world.resource_mut<OnlineUi>();
        // A repeat from the same sender with the same code replaces the older entry instead of
        // standing beside it; another code from that sender is kept as its own entry.
        std::erase_if(ui.kept_invites, [&](const online_menu::KeptInvite& k) {
            return k.from == invite.from && k.code == invite.code;
        });
        serial = ++ui.invite_serial;
        // Newest first, so cutting the tail drops the oldest: with eight kept, a ninth goes to
        // index 0 and the one now at index 8 is lost.
        ui.kept_invites.insert(ui.kept_invites.begin(),
                               online_menu::KeptInvite{serial, invite.from, invite.code, invite.mode, now});
        if (ui.kept_invites.size() > kKeptInvitesMax) ui.kept_invites.resize(kKeptInvitesMax);
    }
    // Finds the remembered entry by value in the new rows. If a row came in above an entry
    // selected at index 2, find gives 3 and the selection becomes 3. An entry that is no longer
    // listed, such as one just replaced or cut off, leaves the index as it was.
    if (selected) {
        const std::vector<menu::MenuEntry>& entries = menu::page_rows(world).entries;
        const auto at = std::find(entries.begin(), entries.end(), *selected);
        const auto index = static_cast<std::size_t>(at - entries.begin());
        if (at != entries.end())
            if (auto menu = world.get_resource_mut<menu::MenuState>(); menu->selected != index) menu->selected = index;
    }
    world.resource_mut<Toasts>()->push(sn::Invite{serial, invite.from, invite.code, invite.mode});
}

// Besides queueing the toast, asks for fresh data behind it: friend requests and acceptances
// refresh the friends list, and every other kind of notice asks for the shop state.
void take_social(engine::World& world, const protocol::SocialPayload& notice) {
    // The payload and Toast are different variants, so visit rebuilds the held alternative as a
    // Toast; each payload type must therefore be one that Toast can hold.
    Toast toast = std::visit([](const auto& n) -> Toast { return n; }, notice);
    if (std::holds_alternative<sn::Request>(notice) || std::holds_alternative<sn::Accepted>(notice))
        comp::refresh_friends(world, 0);
    else
        shop::request_shop_state(world);
    world.resource_mut<Toasts>()->push(std::move(toast));
}

// Does nothing when the serial is already gone, for example because newer invitations pushed it
// off the end of the list.
void forget_kept(engine::World& world, std::uint32_t serial) {
    auto ui = world.get_resource_mut<OnlineUi>();
    if (!ui) return;
    const auto same = [&](const online_menu::KeptInvite& k) { return k.serial == serial; };
    if (std::any_of(ui->kept_invites.begin(), ui->kept_invites.end(), same)) std::erase_if(ui->kept_invites, same);
}

// ---- systems

void take_toast_events(engine::World& world) {
    // The events are copied and moved into the command, which runs later and must not depend on
    // the message buffer still holding them.
    std::vector<net::NetEvent> taken;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>())
        if (std::holds_alternative<net::event::Invite>(e.event) || std::holds_alternative<net::event::Social>(e.event))
            taken.push_back(e);
    if (taken.empty()) return;
    world.commands().queue([taken = std::move(taken)](engine::World& w) { take_notices(w, taken); });
}

void expire_toasts(engine::World& world) {
    const auto* toasts = world.get_resource<Toasts>();
    if (!toasts || toasts->queue.empty()) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    auto t = world.resource_mut<Toasts>();
    // The clock starts when this system first sees the toast at the front, not when it was queued,
    // so time spent waiting behind others does not count against it.
    if (!t->shown_since) t->shown_since = now;
    if (now - *t->shown_since >= display_secs(t->queue.front())) t->pop();
}

// Only an invitation at the front answers to keys. F2 and F3 work during a match too, while the
// gamepad buttons count only outside one, where any connected pad may answer.
void toast_keys(engine::World& world) {
    const auto* toasts = world.get_resource<Toasts>();
    if (!toasts || toasts->queue.empty() || !std::holds_alternative<sn::Invite>(toasts->queue.front())) return;
    const auto* keys = world.get_resource<engine::KeyInput>();
    const auto* pads = world.get_resource<engine::Gamepads>();
    const bool outside_match = !in_match(world);
    const auto pad_pressed = [&](engine::GamepadButton b) {
        if (!pads || !outside_match) return false;
        return std::any_of(pads->list.begin(), pads->list.end(),
                           [&](const engine::Gamepad& p) { return p.buttons.just_pressed(b); });
    };
    // Accept is tested first, so pressing both in one frame queues only the accept and one press
    // cannot act on two toasts.
    if ((keys && keys->just_pressed(engine::KeyCode::F2)) || pad_pressed(engine::GamepadButton::North))
        world.commands().queue(accept_toast);
    else if ((keys && keys->just_pressed(engine::KeyCode::F3)) || pad_pressed(engine::GamepadButton::West))
        world.commands().queue(dismiss_toast);
}

void spawn_chip(ChildSpawner& row, const assets::GameAssets& assets, const DisplayKey& key, bool join) {
    // A size of the layout, as the label's: a tall window's menus take the
    // touch layout's chips whatever the device.
    eui::Node chip;
    chip.height = eui::px(key.large ? 24 : 15);
    chip.min_width = eui::px(key.large ? 56 : 44);
    chip.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    chip.align_items = eui::AlignItems::Center;
    chip.justify_content = eui::JustifyContent::Center;
    const Color colour = join ? srgb(1, 1, 1, 1) : srgb(1.0f, 0.831f, 0.298f, 1);
    auto node = row.spawn(chip, eui::Button{});
    node.with_children([&](ChildSpawner& c) {
        const ui::Backdrop face = ui::backdrop(assets, join ? kJoinFace : kDismissFace, 4);
        c.spawn(face.node, face.image, face.z, face.pickable);
        ui::spawn_text(c, chip_label(key.lang, join, key.device), {key.large ? 9.0f : 7.5f, colour});
    });
    // The observer outlives this call, so it captures the bool by value and nothing from the
    // display key, which is a local of show_toast. It queues the same functions as the keys do.
    node.observe<eui::Activate>([join](engine::Trigger<eui::Activate>&, engine::World& w) {
        w.commands().queue(join ? accept_toast : dismiss_toast);
    });
}

// Spawns through commands, so the card appears when they are applied, not on return. The key must
// be the one show_toast has just stored.
void build_toast(engine::World& world, const DisplayKey& key) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets || !key.front) return;
    eui::Node root;
    root.position_type = eui::PositionType::Absolute;
    root.top = eui::px(key.top);
    // Pinned to both edges, the root spans the whole width and centres the card in it.
    root.left = root.right = eui::px(0);
    root.justify_content = eui::JustifyContent::Center;
    eui::Node card;
    card.width = eui::px(card_width(key.width));
    card.padding = {eui::px(10), eui::px(10), eui::px(6), eui::px(6)};
    card.flex_direction = eui::FlexDirection::Column;
    card.align_items = eui::AlignItems::Center;
    card.row_gap = eui::px(4);
    card.border = eui::UiRect::all(eui::px(1));
    const bool invite = std::holds_alternative<sn::Invite>(*key.front);
    world.commands()
        .spawn(ToastRoot{}, root, eui::Pickable::ignore(), eui::GlobalZIndex{20})
        .with_children([&](ChildSpawner& r) {
            // The menus' panel picture, opaque, ringed in gold so that it
            // stands off any page or arena below.
            r.spawn(card, eui::BorderColor{srgb(1.0f, 0.831f, 0.298f, 0.9f)}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& c) {
                    const ui::Backdrop frame = ui::backdrop(*assets, kCardFrame, 6);
                    c.spawn(frame.node, frame.image, frame.z, frame.pickable);
                    ui::TextLook message{key.large ? 9.5f : 8.0f, srgb(1, 1, 1, 1)};
                    message.wrap = true;
                    message.justify = engine::text::Justify::Center;
                    ui::spawn_text(c, toast_message(key.lang, *key.front), message);
                    if (invite && key.join != JoinState::Joinable)
                        ui::spawn_text(c, toast_hint(key.lang, key.join),
                                       {key.large ? 8.0f : 6.5f, srgb(0.659f, 0.714f, 0.824f, 1)});
                    // Other notices carry only their message; they have no chips and leave by the
                    // clock.
                    if (!invite) return;
                    eui::Node chips;
                    chips.flex_direction = eui::FlexDirection::Row;
                    chips.column_gap = eui::px(6);
                    chips.justify_content = eui::JustifyContent::Center;
                    c.spawn(chips, eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
                        // Join is left out while the room cannot be entered and the hint above
                        // says why; Dismiss is offered in either case.
                        if (key.join == JoinState::Joinable) spawn_chip(row, *assets, key, true);
                        spawn_chip(row, *assets, key, false);
                    });
                });
        });
}

// Gathers everything the card depends on into one key and rebuilds only when it differs from the
// last. Anything new that the card's look or place depends on has to go into DisplayKey, or a
// change of it would leave the old card standing.
void show_toast(engine::World& world) {
    const auto* toasts = world.get_resource<Toasts>();
    if (!toasts) return;
    DisplayKey key;
    // A toast listed on the friends page leaves the front empty, which removes the card; leaving
    // the page fills it again and so brings the card back.
    if (!toasts->queue.empty() && !listed_on_friends_page(world, toasts->queue.front()))
        key.front = toasts->queue.front();
    key.join = join_state(world);
    key.lang = lang_of(world);
    key.device = device_of(world);
    const auto [w, h] = screen_of(world);
    key.width = w;
    key.in_match = in_match(world);
    key.large = ui::touch_layout();
    // Filled by position, so the order of ToastPlace's fields matters here. The view's values are
    // stand-by ones until a View exists to overwrite them.
    ToastPlace place{key.in_match, key.device == input::InputKind::Touch, false, 13, false, w, h};
    if (const auto* view = world.get_resource<camera::View>()) {
        place.has_view = true;
        place.view_rows = view->rows;
        place.compact = view->masked;
    }
    key.top = toast_top(place);
    auto shown = world.get_resource_mut<ShownToast>();
    if (shown->key == key) return;
    // A chip held down as the same toast changes (the room's answer turning
    // Join on or off) keeps its card until the release; a toast gone or
    // replaced goes at once, as the press was for it.
    if (shown->key && shown->key->front == key.front && eui::press_held_under<ToastRoot>(world)) return;
    // Stored only once the rebuild goes ahead: the return above for a held chip leaves the old
    // key, so the difference is found again next frame and the card is rebuilt after the release.
    shown->key = key;
    // Despawned before build_toast queues the new root, so the query cannot catch the new card.
    for (const engine::Entity e : world.query<engine::With<ToastRoot>>().entities()) world.despawn(e);
    build_toast(world, key);
}

}  // namespace

// Events are dropped when either record is absent. They are handled in arrival order, and all of
// one batch share the same time.
void take_notices(engine::World& world, const std::vector<net::NetEvent>& events) {
    if (!world.get_resource<Toasts>() || !world.get_resource<OnlineUi>()) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    for (const net::NetEvent& e : events) {
        // The 0 only fills the field; keep_invite assigns the real serial.
        if (const auto* invite = std::get_if<net::event::Invite>(&e.event))
            keep_invite(world, sn::Invite{0, invite->from, invite->code, invite->mode}, now);
        else if (const auto* social = std::get_if<net::event::Social>(&e.event))
            take_social(world, social->notice);
    }
}

// Runs from a queue, so the toast may have changed or the room closed since the press; it checks
// the front and the join state again and does nothing if either no longer fits.
void accept_toast(engine::World& world) {
    const auto* toasts = world.get_resource<Toasts>();
    if (!toasts || toasts->queue.empty()) return;
    const auto* invite = std::get_if<sn::Invite>(&toasts->queue.front());
    if (!invite || join_state(world) != JoinState::Joinable) return;
    // Copied because the pointer reaches into the queue and the pop below would leave it dangling,
    // while the serial and code are still needed.
    const sn::Invite taken = *invite;
    world.resource_mut<Toasts>()->pop();
    forget_kept(world, taken.serial);
    // The current room is left before the new one is asked for at the end.
    if (const auto* net = world.get_resource<net::Net>(); net && net->room) online_menu::leave_room(world);
    if (auto menu = world.get_resource_mut<menu::MenuState>()) {
        menu->edit.reset();
        menu->capture.reset();
        // A friends page opened from the room keeps its way back there; one
        // opened anywhere else stays where the player is.
        const bool on_friends = menu->page == menu::MenuPage::Friends;
        // Players stays, and so does Friends with an empty way back or one ending elsewhere than
        // Room; Friends over Room, like every other page, goes to Players. The empty test must
        // come first, since back() on an empty vector is undefined.
        const bool stays = menu->page == menu::MenuPage::Players ||
                           (on_friends && (menu->back.empty() || menu->back.back().page != menu::MenuPage::Room));
        if (!stays) menu::return_to_menu_page(*menu, menu::MenuPage::Players);
    }
    comp::clear_row_prompts(world);
    online_menu::join_room_by_code(world, taken.code);
}

void dismiss_toast(engine::World& world) {
    auto toasts = world.get_resource_mut<Toasts>();
    if (!toasts || toasts->queue.empty()) return;
    // A copy, since the front is gone after the pop and its serial is needed to remove the kept
    // entry.
    const Toast front = toasts->queue.front();
    // Cleared so that the next toast gets its full time; expire_toasts starts the clock afresh
    // when it sees it.
    toasts->shown_since.reset();
    toasts->pop();
    if (const auto* invite = std::get_if<sn::Invite>(&front)) forget_kept(world, invite->serial);
}

// Both records must be set up here, as show_toast uses ShownToast without a check. The chain lets
// expiry act before the keys look at the front, and puts the drawing last.
void plugin(engine::App& app) {
    app.init_resource<Toasts>();
    app.init_resource<ShownToast>();
    app.add_systems(engine::Update, engine::chain(take_toast_events, expire_toasts, toast_keys, show_toast));
}

}  // namespace kestrova::client::invite_toast
