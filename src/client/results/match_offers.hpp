#pragma once
// What a kind of match offers when it ends and while it is paused, handed to
// the results and pause screens by the module whose matches they are: the
// results' options and what they do, a layout of its own, the pause's way
// back. The screens ask the registered kinds that own the running match,
// the most particular first; a question none of them answers gets the
// answer of a match at this machine (play again, quit to the menu).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/menu/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {
class App;
}
namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::results {

struct BuildInput;

struct MatchOffer {
    std::string_view name;
    // Among the kinds that own a match, the higher answers first.
    std::uint8_t precedence = 0;
    bool (*owns)(const engine::World&, const session::Match&) = nullptr;
    // The results wait while this says no.
    bool (*results_ready)(const engine::World&) = nullptr;
    // Builds the whole screen in place of the podium or the standings.
    void (*build_results)(engine::Commands&, const BuildInput&) = nullptr;
    // The two options under the podium or the standings.
    std::array<menu::MenuText, 2> (*options)(const engine::World&) = nullptr;
    // Option `index` of the finished match.
    void (*option)(engine::World&, std::size_t index) = nullptr;
    // The pause's last row: its words, and what it does (after the
    // confirmation where leaving counts as a loss, unless `leave_unasked`).
    menu::MenuText (*way_back)(const engine::World&) = nullptr;
    void (*leave)(engine::World&) = nullptr;
    bool leave_unasked = false;
    // The pause's resume row.
    void (*resume)(engine::World&) = nullptr;
};

// A resource: the kinds in order of precedence; what other modules do as the
// results open (after the screen is built); and the two extra options any
// results may show, filled by the modules that carry them out.
struct MatchOffers {
    std::vector<MatchOffer> kinds;
    std::vector<void (*)(engine::World&)> on_open;
    // The coins of a rewarded ad on offer after this match; none while no
    // such offer stands.
    std::optional<std::uint32_t> (*ad_coins)(const engine::World&) = nullptr;
    void (*watch_ad)(engine::World&) = nullptr;
    // Opens the next crate waiting.
    void (*open_crate)(engine::World&) = nullptr;
};

void add_match_offer(engine::App& app, MatchOffer offer);
void on_results_open(engine::App& app, void (*run)(engine::World&));

// The questions, answered by the first owning kind that has an answer.
bool results_ready(const engine::World& world);
// False when no kind builds its own screen.
bool build_offered_results(const engine::World& world, engine::Commands& commands, const BuildInput& in);
std::array<menu::MenuText, 2> results_options(const engine::World& world);
void results_option(engine::World& world, std::size_t index);
void results_opened(engine::World& world);
menu::MenuText pause_way_back(const engine::World& world);
// Whether a kind carries the way back out, and whether it asks first.
struct WayBack {
    void (*leave)(engine::World&) = nullptr;
    bool unasked = false;
};
WayBack pause_leave(const engine::World& world);
// False when no kind resumes the match its own way.
bool pause_resume(engine::World& world);

}  // namespace kestrova::client::results
