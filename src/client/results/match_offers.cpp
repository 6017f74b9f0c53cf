/*
 * Keeps a list of match kinds sorted by precedence and puts each question of the screens to it
 * through one lookup. The lookup runs afresh for each question, so one match can get its answers
 * from several kinds: an owner that leaves a callback null is passed over for that question alone.
 * With no answer, the functions here fall back to a default or report false.
 */
#include "client/results/match_offers.hpp"

#include <algorithm>

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/session/session.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::results {

namespace {

// The first kind that owns the running match and answers `has`.
template <typename Has>
const MatchOffer* answering(const engine::World& world, Has has) {
    const auto* offers = world.get_resource<MatchOffers>();
    const auto* match = world.get_resource<session::Match>();
    if (!offers || !match) return nullptr;
    for (const MatchOffer& kind : offers->kinds)
        if (has(kind) && kind.owns && kind.owns(world, *match)) return &kind;
    return nullptr;
}

}  // namespace

void add_match_offer(engine::App& app, MatchOffer offer) {
    auto& kinds = app.world().init_resource<MatchOffers>().kinds;
    // Stops at the first strictly lower precedence, so equals keep their order of registration:
    // adding 3 to 5, 3, 1 gives 5, 3, 3, 1, the new one third.
    const auto at = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const MatchOffer& k) { return k.precedence < offer.precedence; });
    kinds.insert(at, offer);
}

void on_results_open(engine::App& app, void (*run)(engine::World&)) {
    app.world().init_resource<MatchOffers>().on_open.push_back(run);
}

bool results_ready(const engine::World& world) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.results_ready != nullptr; });
    // No answer counts as ready, so the results wait only for a kind that asks for it.
    return !kind || kind->results_ready(world);
}

bool build_offered_results(const engine::World& world, engine::Commands& commands, const BuildInput& in) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.build_results != nullptr; });
    if (!kind) return false;
    kind->build_results(commands, in);
    return true;
}

std::array<menu::MenuText, 2> results_options(const engine::World& world) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.options != nullptr; });
    if (kind) return kind->options(world);
    return {menu::MenuText::PlayAgain, menu::MenuText::QuitToMenu};
}

void results_option(engine::World& world, std::size_t index) {
    if (const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.option != nullptr; })) {
        kind->option(world, index);
        return;
    }
    // Matches the default labels of `results_options`: 0 plays again, any other index goes to the
    // menu.
    if (index == 0) session::restart_session_command()(world);
    else engine::set_next_state(world, AppState::Menu);
}

void results_opened(engine::World& world) {
    // A callback must not add another to `on_open`, since growing the vector would invalidate this
    // loop.
    if (const auto* offers = world.get_resource<MatchOffers>())
        for (const auto run : offers->on_open) run(world);
}

menu::MenuText pause_way_back(const engine::World& world) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.way_back != nullptr; });
    return kind ? kind->way_back(world) : menu::MenuText::QuitToMenu;
}

WayBack pause_leave(const engine::World& world) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.leave != nullptr; });
    // A null `leave` tells the caller that no kind handles leaving.
    if (!kind) return {};
    return {kind->leave, kind->leave_unasked};
}

bool pause_resume(engine::World& world) {
    const MatchOffer* kind = answering(world, [](const MatchOffer& k) { return k.resume != nullptr; });
    if (!kind) return false;
    kind->resume(world);
    return true;
}

}  // namespace kestrova::client::results
