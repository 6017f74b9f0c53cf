/*
 * Connects the co-op campaign to the rest of the client: network events come in here and are
 * turned into calls of the co-op operations, while the campaign screen and the results screen
 * reach those operations through hooks and a match offer set in plugin. Events are first copied
 * out of the message queue and then applied from a queued command, in the order they arrived. The
 * decisions taken here go to the server, and the local run changes when its next state message is
 * applied. A small autopilot, switched on by environment variables, plays the same operations once
 * a second at most.
 */
#include "client/campaign_online/campaign_online.hpp"

#include <limits>
#include <variant>
#include <vector>

#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/env.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/match_offers.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::campaign_online {

namespace {

namespace ev = net::event;
using Phase = CoopPhase::Kind;

// Two ways lead on: a foreign fingerprint goes to apply_coop_state, which then leaves the room
// with a notice, while a message of the right fingerprint that read_coop_view turns down is
// dropped and the last good view stays.
void apply_wire_state(engine::World& world, const ev::CoopState& msg) {
    if (msg.fingerprint != core::campaign_data().fingerprint) {
        // Only the fingerprint counts here: the levels differ, the run is
        // not read against them.
        CoopView mismatch;
        // The rest of this view keeps its defaults. That is enough because apply_coop_state
        // compares the fingerprint before it reads the run or the phase.
        mismatch.fingerprint = msg.fingerprint;
        apply_coop_state(world, mismatch);
        return;
    }
    if (const auto view = read_coop_view(msg)) apply_coop_state(world, *view);
}

// Event types without a branch fall through unused, so a new kind of event has no effect on the
// co-op game until a branch is added here.
void apply_event(engine::World& world, const net::NetEvent& event) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ev::Room>) {
                // Room messages come for other modes too; without this test an ordinary room would
                // start a co-op campaign.
                if (e.room.settings.mode == core::Mode::Campaign) join_coop_room(world, e.room);
            } else if constexpr (std::is_same_v<E, ev::CoopState>) {
                apply_wire_state(world, e);
            } else if constexpr (std::is_same_v<E, ev::CoopResult>) {
                credit_coop_result(world, e.level, core::Medals{e.cleared, e.target, e.sample});
            } else if constexpr (std::is_same_v<E, ev::Disconnected>) {
                using K = protocol::ServerErrorKind;
                if (const auto* server = std::get_if<net::reason::Server>(&e.reason)) {
                    // Of the server's errors, just these two answer a hosting request. Others
                    // leave pending_host as it is.
                    if (server->error.kind == K::CampaignOff || server->error.kind == K::BadCampaign)
                        coop_request_refused(world, static_cast<std::uint16_t>(server->error.kind));
                } else if (std::holds_alternative<net::reason::Unreachable>(e.reason) ||
                           std::holds_alternative<net::reason::Closed>(e.reason) ||
                           std::holds_alternative<net::reason::Lost>(e.reason) ||
                           std::holds_alternative<net::reason::SeatLost>(e.reason)) {
                    coop_link_lost(world);
                }
            }
        },
        event.event);
}

// The events are copied because applying them needs the whole world and may change it while the
// queue is still being read. Without a Campaign resource the batch is dropped, as the operations
// read that resource unchecked.
void coop_net_events(engine::World& world) {
    std::vector<net::NetEvent> events;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>()) events.push_back(e);
    if (events.empty() || !world.has_resource<campaign::Campaign>()) return;
    world.commands().queue([events = std::move(events)](engine::World& w) {
        for (const net::NetEvent& e : events) apply_event(w, e);
    });
}

void mirror_online_notice(engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!ui) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    // A notice is mirrored for three seconds: one set at 10.0 shows up to just before 13.0, then
    // kNone takes its place. The comparison below avoids marking Campaign changed on every frame.
    const bool fresh = ui->notice != online_menu::kNoNotice && now - ui->notice_at < 3.0f;
    const std::uint8_t target = fresh ? ui->notice : campaign::kNone;
    if (world.resource<campaign::Campaign>().online_notice != target)
        world.resource_mut<campaign::Campaign>()->online_notice = target;
}

// Resource of the development autopilot.
struct Autopilot {
    // The time of the last action in seconds, and the index of the next entry in the autopick
    // list.
    double last_action = 0.0;
    std::size_t picks = 0;
};

std::vector<std::string> autopick_list() {
    const std::string text = env::env_lookup("KELMIT_CAMPAIGN_AUTOPICK").value_or("");
    std::vector<std::string> out;
    std::size_t start = 0;
    // Splits at commas and keeps empty pieces: "a,b," gives "a", "b" and an empty entry, and each
    // of them counts as a pick.
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

void coop_autopilot(engine::World& world) {
    const double now = world.resource<engine::Time>().elapsed.as_secs_f64();
    const Autopilot pilot = world.resource<Autopilot>();
    const auto* c = world.get_resource<campaign::Campaign>();
    // The clock restarts only when something is done, so while the pilot waits, for members for
    // instance, it looks again each frame and acts as soon as the condition holds.
    if (now - pilot.last_action < 1.0 || !c || !c->coop) return;
    if (c->coop->ask_credit) {
        if (env::env_lookup("KELMIT_CAMPAIGN_KEEP_CREDIT")) return;
        world.resource_mut<Autopilot>()->last_action = now;
        choose_credit_slot(world, 0);
        return;
    }
    if (!c->coop->view) return;
    const bool skip = env::env_lookup("KELMIT_CAMPAIGN_AUTOSKIP").has_value();
    const CoopPhase& phase = c->coop->view->phase;
    switch (phase.kind) {
        case Phase::Map: {
            const std::vector<std::string> list = autopick_list();
            const auto members_text = env::env_lookup("KELMIT_AUTOJOIN_MEMBERS");
            // Both an unset variable and a text that is no plain number give 2.
            const std::size_t needed =
                (members_text ? parse_owned_usize(std::string(*members_text)) : std::nullopt).value_or(2);
            const auto& room = world.resource<net::Net>().room;
            const std::size_t members = room ? room->members.size() : 0;
            if (pilot.picks >= list.size()) return;
            if (!is_coop_host(world) || members < needed) return;
            const std::string entry = list[pilot.picks];
            {
                // The pick is counted before it is sent, so each entry is played once, whatever
                // the server answers.
                auto p = world.resource_mut<Autopilot>();
                p->last_action = now;
                ++p->picks;
            }
            log::info("autopick: {}", entry);
            send_coop_play_node(world, entry);
            return;
        }
        case Phase::Finished:
            if (!skip) return;
            world.resource_mut<Autopilot>()->last_action = now;
            // A won level goes on and a lost one is played again, without using up an entry of the
            // list.
            send_coop_decision(world, phase.won ? kGoOn : kPlayAgain);
            return;
        case Phase::Story:
        case Phase::Credits:
            if (!skip) return;
            world.resource_mut<Autopilot>()->last_action = now;
            send_coop_decision(world, kSkip);
            return;
        case Phase::Playing: return;
    }
}

bool owns_coop_level(const engine::World& world, const session::Match& match) {
    const auto* run = world.get_resource<campaign::Campaign>();
    return run && run->coop && session::is_campaign(match);
}

// The group's server settles what follows a shared level.
void coop_level_option(engine::World& world, std::size_t index) {
    // A missing result counts as not cleared. Option 0 after a lost level asks to play again;
    // option 0 after a win, and any other option, asks to go on.
    const auto result = core::end_kits(world.resource<session::Match>().game);
    const bool cleared = result && result->won;
    send_coop_decision(world, index != 0 || cleared ? kGoOn : kPlayAgain);
}

}  // namespace

std::optional<std::size_t> parse_owned_usize(std::string text) {
    std::string_view s = text;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::size_t value = 0;
    for (const char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const std::size_t digit = static_cast<std::size_t>(ch - '0');
        // Tests for overflow before multiplying. With 64 bits the limit is 18446744073709551615:
        // after 1844674407370955161 a digit 5 still fits, while for a digit 6 the bound drops to
        // 1844674407370955160 and the text is refused.
        if (value > (std::numeric_limits<std::size_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

void plugin(engine::App& app) {
    if (!app.world().has_resource<Autopilot>()) app.insert_resource(Autopilot{});
    auto& hooks = app.world().init_resource<campaign::CoopHooks>();
    hooks.host = host_coop_campaign;
    hooks.leave = leave_coop_campaign;
    hooks.decide = send_coop_decision;
    results::add_match_offer(app, {.name = "co-op level", .precedence = 30, .owns = owns_coop_level,
                                   .option = coop_level_option});
    app.add_message<net::NetEvent>();
    // Running after the intake lets a message be handled in the same frame in which it was
    // received.
    app.add_systems(engine::PreUpdate, engine::SystemConfigs(coop_net_events).after(net::NetSet::Intake));
    app.add_systems(engine::Update, engine::SystemConfigs(mirror_online_notice)
                                        .run_if(engine::in_state(AppState::Campaign) &&
                                                engine::resource_exists<campaign::Campaign>()));
    // The switch is read once, when the plugin is added; setting the variable later does not start
    // the pilot.
    if (env::env_lookup("KELMIT_ONLINE_AUTOJOIN")) app.add_systems(engine::Update, coop_autopilot);
}

}  // namespace kestrova::client::campaign_online
