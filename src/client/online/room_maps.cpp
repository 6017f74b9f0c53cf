/*
 * Carries level lists from the browser to an online room and takes in the maps that come back as
 * network events. A list either goes out at once through send_room_map_list or is parked in
 * OnlineUi by set_room_maps, whose two fields room_maps and create_room_pending drive the systems
 * below. One system makes the room once the menu state is reached, the next sends the parked list
 * when the player hosts a lobby, and a third discards it if making the room failed. Arriving maps
 * update the names, the map cache and the picker row.
 */
#include "client/online/room_maps.hpp"

#include <utility>
#include <vector>

#include "base/log.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/online/room_map_picker.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/app.hpp"
#include "engine/app/schedule.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::room_maps {
namespace {

using online_menu::OnlineUi;
namespace cm = protocol::client_msg;

// The picker steps through its whole list at most this many times over.
constexpr int kAutoDraftSteps = 80;

bool in_room(const net::Net& net) { return net.room.has_value(); }
bool hosts(const net::Net& net) { return net.room && net.room->host == net.room->you; }
bool hosts_lobby(const net::Net& net) { return hosts(net) && net.room->status == protocol::RoomStatus::Lobby; }

// Folds A–Z alone and compares other bytes as they are, so "KES" equals "kes" but accented letters
// in different case do not match.
bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The level browser that called lives in the editor: its open map is kept
// as a draft before the menu takes over; outside a room the online page
// shows, over Home, while the room is made.
void finish_hand_over(engine::World& world) {
    if (world.has_resource<editor::Editor>() && world.has_resource<editor::Drafts>()) editor::save_drafts(world);
    const auto* net = world.get_resource<net::Net>();
    if (!net || !in_room(*net))
        if (auto menu = world.get_resource_mut<menu::MenuState>()) {
            *menu = menu::MenuState{};
            // Home goes on the back list because the fresh state has no history, and Players is
            // set directly without passing through it.
            menu->back.push_back({menu::MenuPage::Home, 0, 0});
            menu->page = menu::MenuPage::Players;
        }
    if (world.has_resource<engine::NextState<AppState>>()) engine::set_next_state(world, AppState::Menu);
}

// The flag is cleared before the room is asked for, so the request goes out once and not again on
// every update while the answer is awaited. That also lets the two systems below act, since both
// hold still while the flag is set.
void create_room_when_back(engine::World& world) {
    const auto* ui = world.get_resource<OnlineUi>();
    if (!ui || !ui->create_room_pending || !world.has_resource<engine::State<AppState>>() ||
        engine::current_state<AppState>(world) != AppState::Menu)
        return;
    world.resource_mut<OnlineUi>()->create_room_pending = false;
    online_menu::create_or_join_room(world, false);
}

// Waits without a time limit until the player hosts a room in its lobby; being a guest or in a
// running match keeps the list parked. Taking the text out with the exchange empties the field, so
// the list is sent a single time.
void send_pending_room_maps(engine::World& world) {
    const auto* ui = world.get_resource<OnlineUi>();
    const auto* net = world.get_resource<net::Net>();
    if (!ui || !net || !ui->room_maps || ui->create_room_pending || !hosts_lobby(*net)) return;
    std::string text = *std::exchange(world.resource_mut<OnlineUi>()->room_maps, std::nullopt);
    auto n = world.resource_mut<net::Net>();
    n->last_error.reset();
    net::net_send(*n, cm::RoomLevel{std::move(text)});
}

// The room asked for the list failed: a later room must not receive it.
void drop_failed_room_maps(engine::World& world) {
    // All of these must hold before the list is given up: no creation still to come, no request
    // under way, no room, and an error recorded. Without the room_busy test an error could cost
    // the list while a request is still open.
    const auto* ui = world.get_resource<OnlineUi>();
    const auto* net = world.get_resource<net::Net>();
    if (!ui || !net || !ui->room_maps || ui->create_room_pending || ui->room_busy || in_room(*net) ||
        !net->last_error)
        return;
    // While the menu has an edit open, the list is kept.
    if (const auto* menu = world.get_resource<menu::MenuState>(); menu && menu->edit) return;
    world.resource_mut<OnlineUi>()->room_maps.reset();
}

// The maps are collected as shared pointers first, so they stay alive while the second loop
// changes resources of the same world.
void apply_room_map(engine::World& world) {
    std::vector<std::shared_ptr<const net::RoomMap>> maps;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>())
        if (const auto* ready = std::get_if<net::event::MapReady>(&e.event); ready && ready->map)
            maps.push_back(ready->map);
    for (const auto& map : maps) {
        std::string name = room_map_name(*map, world.get_resource<editor::Drafts>());
        // A map the server could not name keeps the fallback its viewers
        // show for community maps, rather than a blank one.
        if (auto meta = world.get_resource_mut<custom_meta::CustomMeta>(); meta && !name.empty()) {
            // Written only when the name is new or different, so a repeated map leaves the table
            // untouched.
            const auto it = meta->names.find(map->key);
            if (it == meta->names.end() || it->second != name) meta->names[map->key] = name;
        }
        const auto* ui = world.get_resource<OnlineUi>();
        // Just published maps, those with a code, enter the cache. The name is moved away here,
        // which is why the names table is filled earlier.
        if (map->code)
            if (auto cache = world.get_resource_mut<maps_cache::MapCache>()) {
                std::optional<std::string_view> nick;
                if (ui && ui->account) nick = ui->account->nick;
                maps_cache::upsert_cached_map(*cache, cached_room_map(*map, std::move(name), nick));
            }
        // The room now has its map, so a draft or community entry still shown in the picker gives
        // way to the room's own setting.
        if (ui && !std::holds_alternative<menu::room_map::Settings>(ui->map_upload))
            world.resource_mut<OnlineUi>()->map_upload = menu::room_map::Settings{};
    }
}

// Makes one attempt, once the player hosts a lobby with at least two members. The wanted name is
// copied before the resource is removed, and the removal stops the system through its run
// condition. It then drives the same picker a player would.
void auto_draft_system(engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    if (!net || !hosts_lobby(*net) || net->room->members.size() < 2) return;
    const std::string wanted = world.resource<AutoDraft>().name;
    world.remove_resource<AutoDraft>();
    // The limit counts single steps: a row of 10 entries goes round eight times. Passing over a
    // built-in map really sends it to the room, as any step onto one does. The bound ends the
    // search when no draft has the name.
    for (int i = 0; i < kAutoDraftSteps; ++i) {
        const auto* ui = world.get_resource<OnlineUi>();
        const auto* draft = ui ? std::get_if<menu::room_map::Draft>(&ui->map_upload) : nullptr;
        if (draft && draft->name == wanted) {
            // The wanted draft is already the one shown, so this confirm uploads it and the step
            // of 1 isn't used.
            online_menu::choose_room_map(world, 1, true);
            return;
        }
        online_menu::choose_room_map(world, 1, false);
    }
    log::warn("KELMIT_ROOM_DRAFT: não achei o rascunho {}", wanted);
}

}  // namespace

// Both the sending and the return to the menu depend on being host; a guest's call returns before
// anything is touched.
void send_room_map_list(engine::World& world, std::string text) {
    auto net = world.get_resource_mut<net::Net>();
    if (!net || !hosts(*net)) return;
    net->last_error.reset();
    net::net_send(*net, cm::RoomLevel{std::move(text)});
    if (auto ui = world.get_resource_mut<OnlineUi>()) ui->picking_room_map = false;
    finish_hand_over(world);
}

// Replaces a list that was still waiting. Inside a room no new one is asked for, and the list goes
// out as soon as the player hosts its lobby; outside, create_room_pending has the room made first.
void set_room_maps(engine::World& world, std::string text) {
    auto ui = world.get_resource_mut<OnlineUi>();
    if (!ui) return;
    ui->picking_room_map = false;
    ui->room_maps = std::move(text);
    const auto* net = world.get_resource<net::Net>();
    ui->create_room_pending = !(net && in_room(*net));
    finish_hand_over(world);
}

// A published map keeps the server's name without looking at the drafts. Otherwise each draft is
// parsed until an id matches; unreadable ones are skipped, and if two drafts hold the same map the
// earlier one names it.
std::string room_map_name(const net::RoomMap& map, const editor::Drafts* drafts) {
    if (map.code || !drafts) return map.name;
    for (const editor::Draft& draft : drafts->list) {
        const auto read = core::read_custom_map(draft.body);
        if (!read) continue;
        if (const auto id = core::custom_map_id(*read); id && *id == map.key) return draft.name;
    }
    return map.name;
}

// A missing code or author becomes an empty string. `mine` needs both a nickname and an author, so
// a player without an account never owns an entry.
maps_cache::Entry cached_room_map(const net::RoomMap& map, std::string name, std::optional<std::string_view> nick) {
    maps_cache::Entry e;
    e.code = map.code.value_or(std::string());
    e.key = core::key_hex(map.key);
    e.name = std::move(name);
    e.author = map.author.value_or(std::string());
    e.kind = std::string(core::map_kind_name(map.kind));
    e.body = map.text;
    e.mine = nick && map.author && ascii_equal_ignoring_case(*map.author, *nick);
    return e;
}

void plugin(engine::App& app) {
    app.add_message<net::NetEvent>();
    // Each acts only when its own condition holds: no order among them.
    app.add_systems(engine::Update, create_room_when_back);
    app.add_systems(engine::Update, send_pending_room_maps);
    app.add_systems(engine::Update, drop_failed_room_maps);
    app.add_systems(engine::Update, apply_room_map);
    // The switch's system is registered only when the variable is found, and it runs only while
    // the AutoDraft resource exists.
    if (auto name = env::env_lookup("KELMIT_ROOM_DRAFT")) {
        app.insert_resource(AutoDraft{*name});
        app.add_systems(engine::Update,
                        engine::SystemConfigs(auto_draft_system).run_if(engine::resource_exists<AutoDraft>()));
    }
}

}  // namespace kestrova::client::room_maps
