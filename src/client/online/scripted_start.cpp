/*
 * Lets environment variables take the client into an online room without anyone at the menu. Two
 * independent paths are set up by add_scripted_start: a startup code that joins a room once the
 * Home page shows and the link has had its chance, and an automatic start that queues, creates or
 * joins and then keeps the lobby moving with paced messages. Both run as update systems that mark
 * their work as taken before queueing a command, so it happens once. The commands then go through
 * the same room and page functions as the menu.
 */
#include "client/online/scripted_start.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <variant>

#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/comp/pages.hpp"
#include "client/comp/ranked.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/room_maps.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "protocol/pass.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::online_menu {

namespace cm = protocol::client_msg;

namespace {

constexpr float kReadyPace = 1.0f;  // seconds between automatic messages
constexpr float kLinkWait = 4.0f;   // longest wait for the background link
// Seconds the link must have stayed up before a startup join trusts it.
constexpr float kLinkSettle = 0.4f;

// The range from tab to carriage return also takes in newline, vertical tab and form feed. The
// result is a view into the input, so the input must outlive it.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text has to be a number that fits T. For an 8-bit type "12" gives 12, while "300", "12
// " and "-1" give none, and the caller falls back to its default.
template <typename T>
std::optional<T> read_number(std::optional<std::string> text) {
    if (!text) return std::nullopt;
    T v{};
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return v;
}

// Asks only whether the variable is found; its value is not looked at.
bool set(std::string_view name) { return env::env_lookup(name).has_value(); }

float now_of(const engine::World& world) { return world.resource<engine::Time>().elapsed_secs(); }

AppState app_state(const engine::World& world) { return world.resource<engine::State<AppState>>().get(); }

// Stores the current page with its argument and selection before moving on, so the history can
// restore it. The argument is not reset for the new page.
void open_page(engine::World& world, menu::MenuPage page) {
    auto state = world.resource_mut<menu::MenuState>();
    state->back.push_back({state->page, state->arg, state->selected});
    state->page = page;
    state->selected = 0;
}

void run_startup_join(engine::World& world) {
    auto* join = world.get_resource<StartupJoin>();
    const auto* net = world.get_resource<net::Net>();
    if (!join || !join->code || !net) return;
    const bool signed_in = world.resource<settings::Settings>().account_token.has_value();
    // Evaluated before the checks on state and page, so the waiting time starts with the first run
    // that has a code, even if Home isn't showing yet.
    const bool due = startup_join_due(world.local<StartupLinkWatch>(), now_of(world), net->state == net::Connected,
                                      signed_in);
    const AppState state = app_state(world);
    // A code meant for the menu is not carried into a match.
    if (state == AppState::InGame || (net->room && net->room->status != protocol::RoomStatus::Lobby)) {
        world.resource_mut<StartupJoin>()->code.reset();
        return;
    }
    // The code is kept here, unlike above, and is tried again on the next update.
    if (state != AppState::Menu || !due || world.resource<menu::MenuState>().page != menu::MenuPage::Home) return;
    // Taken out before the command is queued, so the next update finds no code and can't join a
    // second time. The command owns its own copy of the text.
    std::string code = std::move(*world.resource_mut<StartupJoin>()->code);
    world.resource_mut<StartupJoin>()->code.reset();
    world.commands().queue([code = std::move(code)](engine::World& w) { startup_join_command(w, code); });
}

// Has two phases. The first run that finds the menu state queues the start. Later runs act only in
// an unranked room's lobby: a guest reports ready, and a host in Create mode starts the match or
// searches for opponents.
void run_auto_join(engine::World& world) {
    auto* auto_join = world.get_resource<AutoJoin>();
    const auto* net = world.get_resource<net::Net>();
    if (!auto_join || !net) return;
    if (!auto_join->started && app_state(world) == AppState::Menu) {
        // Set before queueing, or the next update could queue the start again.
        world.resource_mut<AutoJoin>()->started = true;
        world.commands().queue([mode = auto_join->mode](engine::World& w) { scripted_online_start(w, mode); });
        return;
    }
    if (!net->room || net->room->ranked || net->room->status != protocol::RoomStatus::Lobby) return;
    const protocol::RoomView& room = *net->room;
    if (!auto_join->code_logged) {
        world.resource_mut<AutoJoin>()->code_logged = true;
        log::info("código da sala: {}", room.code);
    }
    const float now = now_of(world);
    if (room.you != room.host) {
        // The index is checked against the member list before use. Once the room shows this player
        // as ready, nothing more is sent.
        if (room.you < room.members.size() && room.members[room.you].ready) return;
        // Until then the message is repeated, but more than a second apart: sent at 10.0, the next
        // one goes out after 11.0.
        if (now - auto_join->ready_at <= kReadyPace) return;
        world.resource_mut<AutoJoin>()->ready_at = now;
        net::net_send(*world.resource_mut<net::Net>(), cm::Ready{true});
        return;
    }
    if (auto_join->mode != AutoJoinMode::Create || now - auto_join->host_at <= kReadyPace) return;
    // Two members when the variable is missing or isn't a whole number.
    const std::uint32_t need = read_number<std::uint32_t>(env::env_lookup("KELMIT_AUTOJOIN_MEMBERS")).value_or(2);
    // The room's custom map is still on its way.
    if ((set("KELMIT_AUTOJOIN_MAP") || set("KELMIT_ROOM_DRAFT")) &&
        !std::holds_alternative<core::map_choice::Custom>(room.settings.map))
        return;
    if (room.members.size() < need) return;
    if (!set("KELMIT_AUTOJOIN_SEARCH")) {
        // The system starts another match whenever the room is back in its lobby and can start,
        // unless the ONCE variable is set. `starts` counts the messages sent, not matches known to
        // have begun.
        if (!protocol::room_can_start(room) || (auto_join->starts > 0 && set("KELMIT_AUTOJOIN_ONCE"))) return;
        auto a = world.resource_mut<AutoJoin>();
        a->host_at = now;
        ++a->starts;
        net::net_send(*world.resource_mut<net::Net>(), cm::Start{});
        return;
    }
    // A room already searching is left alone, so the search isn't asked for again.
    if (!protocol::room_quick_ready(room) || room.searching) return;
    world.resource_mut<AutoJoin>()->host_at = now;
    net::net_send(*world.resource_mut<net::Net>(), cm::SearchAsTeam{});
}

// The co-op campaign room a scripted host opens: the first save slot, a new
// run in it when it is empty.
void host_scripted_campaign(engine::World& world) {
    if (!world.has_resource<campaign::Campaign>()) return;
    {
        // The inner block releases the campaign resource before the hook is given the whole world.
        auto c = world.resource_mut<campaign::Campaign>();
        // A run already in the first slot is kept and continued.
        if (!c->saves.slots[0]) c->saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        c->selected = 0;
    }
    if (const auto* hooks = world.get_resource<campaign::CoopHooks>(); hooks && hooks->host) hooks->host(world);
}

// The first match decides: campaign, then a given map list, then the battle royale setup, then a
// plain room. With a map list the mode "br" is therefore not applied here.
void create_start(engine::World& world) {
    const auto online_mode = env::env_lookup("KELMIT_ONLINE_MODE");
    if (online_mode == "campaign") {
        host_scripted_campaign(world);
        return;
    }
    if (const auto maps = env::env_lookup("KELMIT_AUTOJOIN_MAP")) {
        // The room map list takes the room's creation over: a room is made
        // for it once the menu is back, and the list goes to it.
        room_maps::set_room_maps(world, *maps);
        return;
    }
    if (online_mode == "br") {
        auto setup = world.resource_mut<session::LocalSetup>();
        setup->mode = core::Mode::BattleRoyale;
        // Rules already stored for the mode are kept and just the given values replaced. A fresh
        // entry must get the defaults first, or its other fields would stay value-initialised.
        auto [rules, fresh] = setup->rules.try_emplace(core::Mode::BattleRoyale);
        if (fresh) rules->second = room_default_rules(core::Mode::BattleRoyale);
        if (const auto slots = read_number<std::uint8_t>(env::env_lookup("KELMIT_ONLINE_SLOTS")))
            rules->second.slots = *slots;
        if (const auto teams = read_number<std::uint8_t>(env::env_lookup("KELMIT_ONLINE_TEAMS")))
            rules->second.team_size = *teams;
    }
    create_or_join_room(world, false);
}

}  // namespace

// Case matters, blanks at the ends don't: " join " is accepted, "Join" is not.
std::optional<AutoJoinMode> auto_join_mode(std::string_view value) {
    const std::string_view v = trimmed(value);
    if (v == "ranked") return AutoJoinMode::Ranked;
    if (v == "create") return AutoJoinMode::Create;
    if (v == "join") return AutoJoinMode::Join;
    return std::nullopt;
}

// Splits at commas and drops unknown keys and repeats, then sorts. Keys that map to 1, 0 and 1
// give {0, 1}. No text, or no usable key in it, selects modes 0 to 3.
std::vector<std::uint8_t> ranked_mode_list(std::optional<std::string_view> keys) {
    std::vector<std::uint8_t> out;
    while (keys) {
        const auto comma = keys->find(',');
        // Without a comma, substr takes the rest of the text, and the loop ends after that piece.
        const std::uint8_t m = protocol::mode_from_key(trimmed(keys->substr(0, comma)));
        if (m <= static_cast<std::uint8_t>(core::Mode::BattleRoyale) && std::ranges::find(out, m) == out.end())
            out.push_back(m);
        if (comma == std::string_view::npos) break;
        keys->remove_prefix(comma + 1);
    }
    if (out.empty()) out = {0, 1, 2, 3};
    std::ranges::sort(out);
    return out;
}

// Due at once for a player without an account token. Otherwise the link must have been up for more
// than 0.4 s without a break, or 4 s must have passed since the first call. With the first call at
// 10.0 and the link up at 10.5, it is due after 10.9; if the link drops and returns at 11.0, after
// 11.4; without a link, after 14.0.
bool startup_join_due(StartupLinkWatch& watch, float now, bool connected, bool signed_in) {
    if (!watch.t0) watch.t0 = now;
    if (connected) {
        // The moment is taken only on the change from down to up; taking it on each call would
        // keep the age at zero.
        if (!watch.seen) watch.seen_at = now;
        watch.seen = true;
    } else {
        watch.seen = false;
    }
    const float age = connected ? now - watch.seen_at : 0;
    return now - *watch.t0 > kLinkWait || !signed_in || (connected && age > kLinkSettle);
}

// The join resource and its system are added even without a code, and the system then returns
// early. An unknown automatic mode is logged and skipped, and leaves the startup code working.
void add_scripted_start(engine::App& app) {
    StartupJoin join;
    if (const auto code = env::env_lookup("KELMIT_JOIN")) join.code = protocol::normalize_code(*code);
    app.insert_resource(std::move(join));
    app.add_systems(engine::Update, run_startup_join);
    const auto value = env::env_lookup("KELMIT_ONLINE_AUTOJOIN");
    if (!value) return;
    const auto mode = auto_join_mode(*value);
    if (!mode) {
        log::warn("KELMIT_ONLINE_AUTOJOIN={} não existe (use ranked, create ou join)", trimmed(*value));
        return;
    }
    AutoJoin a;
    a.mode = *mode;
    app.insert_resource(a);
    app.add_systems(engine::Update, run_auto_join);
}

// The name is settled before the room is asked for, and the code is put in the UI as if it had
// been typed. The last call runs the commands these steps queued before this one returns.
void startup_join_command(engine::World& world, const std::string& code) {
    ensure_player_name(world, std::chrono::system_clock::now());
    comp::open_players_page(world);
    world.resource_mut<OnlineUi>()->room_code = code;
    join_room_by_code(world, code);
    world.apply_commands();
}

void scripted_online_start(engine::World& world, AutoJoinMode mode) {
    if (world.resource<settings::Settings>().player_name.empty()) {
        const auto ns = static_cast<std::uint64_t>(world.resource<engine::Time>().elapsed.ns);
        world.resource_mut<settings::Settings>()->player_name = "Jogador" + std::to_string(ns % 1000);
    }
    // Ranked opens its own pages below, so it doesn't pass through Players.
    if (world.resource<menu::MenuState>().page == menu::MenuPage::Home && mode != AutoJoinMode::Ranked)
        open_page(world, menu::MenuPage::Players);
    switch (mode) {
        case AutoJoinMode::Create:
            create_start(world);
            break;
        case AutoJoinMode::Join: {
            const auto raw = env::env_lookup("KELMIT_ROOM_CODE");
            // A missing code and one that can't be normalised end the same way, with an error and
            // no attempt to join.
            const auto code = raw ? protocol::normalize_code(*raw) : std::nullopt;
            if (!code) {
                log::error("KELMIT_ONLINE_AUTOJOIN=join precisa de KELMIT_ROOM_CODE (4 letras)");
                break;
            }
            world.resource_mut<OnlineUi>()->room_code = *code;
            create_or_join_room(world, true);
            break;
        }
        case AutoJoinMode::Ranked:
            if (!world.resource<settings::Settings>().account_token) {
                log::error("KELMIT_ONLINE_AUTOJOIN=ranked precisa de uma conta: use KELMIT_ACCOUNT_TOKEN "
                           "(kestrova-server dev-account)");
                break;
            }
            // Opened before queueing so that the search page has the ranked page behind it in the
            // history.
            open_page(world, menu::MenuPage::Ranked);
            comp::enter_ranked_queue(world, ranked_mode_list(env::env_lookup("KELMIT_RANKED_MODES")));
            open_page(world, menu::MenuPage::RankedSearch);
            break;
    }
    world.apply_commands();
}

}  // namespace kestrova::client::online_menu
