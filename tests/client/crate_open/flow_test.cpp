// The crate ritual in a test App: taps and their sounds, the open request,
// answers for the crate on screen or another, leaving while it opens, and
// the keys the screen holds.

#include <gtest/gtest.h>

#include <vector>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/input/input.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::crate_open {
namespace {

// The fixed source marks a crate that came from the list: a crate built from an answer has an
// empty one, and the tests tell the two apart by it.
protocol::CrateView crate(std::int64_t id, protocol::CrateTier tier = protocol::CrateTier::Wood) {
    protocol::CrateView c;
    c.id = id;
    c.tier = tier;
    c.source = "trophy_road";
    return c;
}

// Coins alone, with no look and no race; a test that wants the voice line sets the race itself.
protocol::OpenCrateResult result(std::int64_t id) {
    protocol::OpenCrateResult r;
    r.id = id;
    r.coins = r.total_coins = 100;
    r.balance = 600;
    return r;
}

// A signed-in client with only the plugins the crate screen needs. It records the kind of each
// request, and the tests hand in the answers themselves. The hook captures this, so a Flow must
// stay where it was built.
struct Flow {
    engine::App app;
    std::vector<std::uint8_t> sent;
    Flow() {
        settings::Settings s = settings::default_settings();
        s.account_token = "token";
        app.insert_resource(s);
        app.init_resource<input::NavClaims>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(plugin);
        // The hook goes in after the plugins, since the Api resource has to exist before it can be
        // dereferenced. Returning nullopt supplies no result, so a crate stays in Opening until a
        // test applies one.
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            sent.push_back(api::api_kind(r));
            return std::nullopt;
        };
        app.update();
    }
    engine::World& world() { return app.world(); }
    const CrateOpenState& state() { return world().resource<CrateOpenState>(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    // Reading consumes the messages: each call gives only the jingles sent since the one before,
    // so a test can also call it just to discard earlier sounds.
    std::vector<std::uint8_t> synths() {
        std::vector<std::uint8_t> out;
        for (const audio::PlaySynth& m : world().read_messages<audio::PlaySynth>()) out.push_back(m.jingle);
        return out;
    }
};

TEST(CrateFlow, ThreeTapsThenTheOpenRequestAndTheResult) {
    Flow f;
    // Crate 7 is opened first; crate 8 is there for continue_crates to move on to.
    f.ui().crates = {crate(7), crate(8)};
    begin_crate_open(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Sealed);
    EXPECT_EQ(f.state().crate.id, 7);
    EXPECT_TRUE(f.world().resource<input::NavClaims>().has(input::NavClaim::CrateOpening));
    tap_crate(f.world());
    EXPECT_EQ(f.state().taps, 1);
    tap_crate(f.world());
    EXPECT_EQ(f.state().taps, 2);
    // Showing the crate and the first two taps leave these three jingles. Reading them here also
    // empties the queue, so the check after the third tap sees only what came later.
    EXPECT_EQ(f.synths(), (std::vector<std::uint8_t>{8, 2, 3}));
    tap_crate(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Opening);
    tap_crate(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Opening) << "a tap while opening does nothing";
    f.app.update();
    // Four taps were made but one request is recorded: the third tap asks, and the fourth finds
    // the phase already Opening.
    EXPECT_EQ(f.sent, (std::vector<std::uint8_t>{44}));
    EXPECT_TRUE(f.synths().empty());

    // The answer's handling drops the opened crate from the list first.
    f.ui().crates.erase(f.ui().crates.begin());
    // The race is what brings the voice line checked below, as race 1 with kind 3.
    protocol::OpenCrateResult r = result(7);
    r.race = protocol::Race::Goblin;
    apply_crate_open_response(f.world(), r);
    EXPECT_EQ(f.state().phase, CratePhase::Opened);
    EXPECT_EQ(f.state().crate.source, "trophy_road") << "the crate on screen kept";
    EXPECT_EQ(f.synths(), (std::vector<std::uint8_t>{4}));
    std::vector<audio::PlayVoice> voices;
    for (const auto& v : f.world().read_messages<audio::PlayVoice>()) voices.push_back(v);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].race, 1);
    EXPECT_EQ(voices[0].kind, 3);

    continue_crates(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Sealed);
    EXPECT_EQ(f.state().crate.id, 8);
    // Crate 8 is answered while still Sealed, with no tap made. The answer alone moves it to
    // Opened, and skipping from there with an empty list closes the screen.
    f.ui().crates.clear();
    apply_crate_open_response(f.world(), result(8));
    skip_crate(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Idle) << "none left: the screen closes";
    // The claim is taken as soon as the screen begins, but its release is checked only after a
    // frame has run.
    f.app.update();
    EXPECT_FALSE(f.world().resource<input::NavClaims>().has(input::NavClaim::CrateOpening));
}

TEST(CrateFlow, BackOpensAtOnceAndALateAnswerStillShows) {
    Flow f;
    f.ui().crates = {crate(3)};
    begin_crate_open(f.world());
    (void)f.synths();
    // Skipping depends on the phase: from Sealed it goes to Opening without the remaining taps,
    // and from Opening it leaves the screen while the answer is still due.
    skip_crate(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Opening);
    EXPECT_TRUE(f.synths().empty()) << "no sound";
    skip_crate(f.world());
    EXPECT_EQ(f.state().phase, CratePhase::Idle);
    apply_crate_open_response(f.world(), result(3));
    EXPECT_EQ(f.state().phase, CratePhase::Opened);
    EXPECT_EQ(f.state().crate.source, "") << "built from the answer";
    EXPECT_EQ(f.state().crate.coins, 100u);

    // An answer for another crate replaces the screen.
    f.ui().crates = {crate(4)};
    // The screen shows crate 4 when the answer for 9 arrives, so the ids differ and nothing of
    // crate 4, its source included, is carried over.
    show_crate_screen(f.world(), crate(4));
    apply_crate_open_response(f.world(), result(9));
    EXPECT_EQ(f.state().crate.id, 9);
    EXPECT_EQ(f.state().crate.source, "");
}

TEST(CrateFlow, WithNoListTheListIsAskedForAndSignedOutNothing) {
    Flow f;
    begin_crate_open(f.world());
    f.app.update();
    EXPECT_EQ(f.state().phase, CratePhase::Idle);
    // Kind 43 is the request for the list; the request to open a crate was 44 in the first test.
    EXPECT_EQ(f.sent, (std::vector<std::uint8_t>{43}));
    f.ui().crates = {crate(5)};
    begin_crate_open(f.world());
    EXPECT_EQ(f.state().crate.id, 5);
    close_crate_result(f.world());

    // Crate 5 is still in the list, so only the missing token can keep the screen closed.
    f.world().resource_mut<settings::Settings>()->account_token.reset();
    (void)f.synths();
    begin_crate_open(f.world());
    f.app.update();
    EXPECT_EQ(f.state().phase, CratePhase::Idle) << "another player's list is not opened";
    EXPECT_TRUE(f.synths().empty());
    // The one request is the list request from the start: neither beginning with a list at hand
    // nor beginning signed out adds another.
    EXPECT_EQ(f.sent.size(), 1u);
}

}  // namespace
}  // namespace kestrova::client::crate_open
