/*
 * Takes one or two screenshots of an online scene on a timer and then ends the program, as the
 * environment asks. The settings read at start-up become a resource, and the per-frame system runs
 * only while capture_ready allows it. The same resource holds the time each stage was reached, so
 * a stage happens once and the next is measured from it. The awaited scene has to be on screen
 * only to start the sequence; after that the system runs on until it asks for the exit.
 */
#include "client/online/capture.hpp"

#include <fmt/format.h>

#include <charconv>
#include <variant>

#include "base/format.hpp"
#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/records/app_state.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::online {

namespace {

constexpr std::string_view kLevelPrefix = "map:";

AppState app_state(const engine::World& world) { return world.resource<engine::State<AppState>>().get(); }

// A match counts only with its OnlineSync still present. That goes as soon as the match ends, when
// the state may still be InGame for a moment.
bool online_on_screen(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return app_state(world) == AppState::InGame && match && match->online && world.has_resource<OnlineSync>();
}

bool campaign_screen(const engine::World& world) {
    const auto* c = world.get_resource<campaign::Campaign>();
    return app_state(world) == AppState::Campaign && c && c->coop.has_value();
}

bool campaign_page(const engine::World& world, campaign_menu::CampaignPage page) {
    const auto* view = world.get_resource<campaign_menu::MenuView>();
    return campaign_screen(world) && view && view->page == page;
}

std::string positions(const core::Game& game) {
    std::string out;
    for (const core::Player& p : game.players)
        format_append(out, "{}({}, {})", out.empty() ? "" : " ", p.x, p.y);
    return out;
}

// Each call moves on by one stage at most and leaves the rest to later frames. With the default
// six seconds, a start at 2 s gives the picture at 8 s, the way back just after 9 s, the room's
// picture just after 12 s and the exit just after 13 s. Without `back` the exit comes just after 9
// s.
void take_online_capture(engine::World& world) {
    const float t = world.resource<engine::Time>().elapsed_secs();
    OnlineCapture& c = *world.resource_mut<OnlineCapture>();
    if (!c.started) c.started = t;
    if (!c.shot) {
        if (t - *c.started < c.secs) return;
        if (const auto* match = world.get_resource<session::Match>()) {
            const auto* net = world.get_resource<net::Net>();
            log::info("captura online: passo {}, vaga {}, ping {} ms, posições {}", match->game.total_steps,
                      match->online ? fmt::format("{}", match->online->seat) : std::string("-"),
                      net && net->ping ? fmt::format("{}", *net->ping) : std::string("-"), positions(match->game));
        }
        engine::render::screenshot(world, c.online);
        c.shot = t;
        return;
    }
    if (c.back && !c.backed && t - *c.shot > 1.0f) {
        c.backed = t;
        // Queued so that the hook gets the world outside this system's run. `backed` is already
        // set, so a missing hook does not hold up the stages that follow.
        world.commands().queue([](engine::World& w) {
            if (const auto* hooks = w.get_resource<Hooks>(); hooks && hooks->post_match_action)
                hooks->post_match_action(w, 0);
        });
        return;
    }
    if (c.backed && !c.room_shot && t - *c.backed > 3.0f) {
        engine::render::screenshot(world, room_picture_path(c.online));
        c.room_shot = t;
        return;
    }
    if ((c.room_shot && t - *c.room_shot > 1.0f) || (!c.back && t - *c.shot > 1.0f)) world.request_exit(0);
}

}  // namespace

std::optional<OnlineCapture> online_capture_from_env() {
    auto online = engine::os::env_var("KELMIT_AUTOSHOT_ONLINE");
    if (!online) return std::nullopt;
    OnlineCapture c;
    c.online = std::move(*online);
    if (const auto secs = engine::os::env_var("KELMIT_AUTOSHOT_ONLINE_SECS")) {
        float v = 0;
        const auto [end, error] = std::from_chars(secs->data(), secs->data() + secs->size(), v);
        // The whole text must be a number: "10" gives ten seconds, while "10s" stops short of the
        // end and keeps the default of 6.
        if (error == std::errc{} && end == secs->data() + secs->size()) c.secs = v;
    }
    c.when = engine::os::env_var("KELMIT_AUTOSHOT_ONLINE_WHEN").value_or("");
    // Being set is enough; the value is not read, so "0" switches it on too.
    c.back = engine::os::env_var("KELMIT_AUTOSHOT_ONLINE_BACK").has_value();
    return c;
}

// Only the length is checked here, so the caller must have matched the prefix already: "map:abc"
// looks up "abc".
bool run_has_level(std::string_view name, const std::set<std::string>& cleared) {
    if (name.size() < kLevelPrefix.size()) return false;
    return cleared.contains(std::string(name.substr(kLevelPrefix.size())));
}

bool capture_ready(const engine::World& world) {
    const auto* c = world.get_resource<OnlineCapture>();
    if (!c) return false;
    // Going back to the room leaves the awaited scene, so a capture that has started must stay
    // ready or it would not reach its exit.
    if (c->started || c->shot) return true;
    using P = campaign_menu::CampaignPage;
    const std::string_view when = c->when;
    if (when == "map") return campaign_page(world, P::Map);
    if (when == "credit") return campaign_page(world, P::CoopSlot);
    if (when == "story") return campaign_page(world, P::Story);
    if (when.starts_with(kLevelPrefix)) {
        if (!campaign_page(world, P::Map)) return false;
        const auto* run = campaign::active_run(world.resource<campaign::Campaign>());
        return run && run_has_level(when, run->cleared);
    }
    if (when == "result") {
        return online_on_screen(world) &&
               world.resource<session::Match>().game.phase.kind == core::PhaseKind::MatchOver;
    }
    if (when == "lobby") {
        const auto* net = world.get_resource<net::Net>();
        return app_state(world) == AppState::Menu && net && net->room &&
               net->room->status == protocol::RoomStatus::Lobby && net->room->members.size() >= 2 &&
               std::holds_alternative<core::map_choice::Custom>(net->room->settings.map);
    }
    // Any scene name not handled above waits for an online match on screen.
    return online_on_screen(world);
}

std::string room_picture_path(std::string_view online) {
    std::string out;
    for (std::size_t i = 0; i < online.size();) {
        // The four characters are skipped together, so "a.png" gives "a_sala.png"; a path without
        // them comes back unchanged.
        if (online.substr(i).starts_with(".png")) {
            out += "_sala.png";
            i += 4;
        } else {
            out += online[i++];
        }
    }
    return out;
}

void add_online_capture(engine::App& app) {
    auto capture = online_capture_from_env();
    if (!capture) return;
    app.insert_resource(std::move(*capture));
    app.add_systems(engine::Update, engine::SystemConfigs(take_online_capture).run_if(engine::Condition(capture_ready)));
}

}  // namespace kestrova::client::online
