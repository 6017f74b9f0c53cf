// A room's match takes nothing from the heap in its steps, as the server
// plays it: made on one thread (the handler that took the host's Start) and
// stepped on another (one of the clock's), which steps other rooms' matches
// in between, as it does every tick.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/maps/modes.hpp"
#include "server/match.hpp"
#include "support/alloc_count.hpp"

namespace kestrova::server {
namespace {

// One person, who never presses anything, and the room's bots.
RoomMatch room_match(core::Mode mode, core::MapChoice map, std::uint64_t seed) {
    protocol::RoomSettings settings;
    settings.mode = mode;
    settings.rules = core::normalize_rules(core::default_rules(mode));
    settings.bots = true;
    settings.map = map;
    const std::vector<std::optional<std::uint8_t>> teams(1);
    const MatchPlan plan = plan_match(settings, teams);
    const SeatId seat{std::uint8_t(seed)};
    RoomMatch m = begin_match(*seated_match(plan, seed), seed, {&seat, 1}, plan.slots);
    set_seat_link(m, m.seats[0], 1);
    return m;
}

TEST(StepAllocations, NoneOverTwelveMatchesMadeOnOneThreadAndSteppedOnAnother) {
    if (!kestrova::testing::counts_allocations()) GTEST_SKIP() << "a sanitizer's allocator is not counted";
    // The classic arenas whose trick keeps no lists of its own; the others'
    // round starts and collapses are the core's business.
    const core::Trick arenas[] = {core::Trick::Galeria, core::Trick::Paiol,     core::Trick::Cristal,
                                  core::Trick::Britagem, core::Trick::Termal, core::Trick::Galeria};
    std::vector<RoomMatch> rooms;
    std::thread([&] {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            rooms.push_back(room_match(core::Mode::Classic, core::map_choice::Fixed{arenas[seed - 1]}, seed));
            rooms.push_back(room_match(core::Mode::BattleRoyale, core::map_choice::Random{}, seed));
        }
    }).join();

    std::vector<std::uint32_t> steps(rooms.size());
    std::uint64_t allocations = 0;
    std::thread([&] {
        // A room's first step on a thread sizes that thread's storage for it.
        for (RoomMatch& m : rooms) step_game(m);
        const std::uint64_t before = kestrova::testing::allocations();
        for (bool playing = true; playing;) {
            playing = false;
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                if (rooms[i].game.phase.kind == core::PhaseKind::MatchOver || steps[i] >= 100000) continue;
                step_game(rooms[i]);
                ++steps[i];
                playing = true;
            }
        }
        allocations = kestrova::testing::allocations() - before;
    }).join();

    std::uint32_t total = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i].game.phase.kind, core::PhaseKind::MatchOver) << "room " << i;
        total += steps[i];
    }
    EXPECT_EQ(allocations, 0u) << total << " steps";
}

}  // namespace
}  // namespace kestrova::server
