/*
 * Tests how messages are buffered and how readers follow them. A written message stays readable
 * through one buffer swap and is dropped by the second, and each reader keeps its own cursor, so
 * one reader's progress does not affect another's. The tests cover this through scheduled systems
 * that collect ids in Seen, through a bare queue with two cursors, through the on_message
 * condition and with a type that was not registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

struct Shot {
    int id = 0;
};
struct Seen {
    std::vector<int> first, second;
};

// The member pointer picks the list to fill, and makes each instantiation a distinct system with
// its own cursor.
template <std::vector<int> Seen::*Into>
void reader(World& w) {
    for (const Shot& s : w.read_messages<Shot>()) (w.resource_mut<Seen>().bypass_change_detection().*Into).push_back(s.id);
}

TEST(Messages, EachReaderHasItsOwnCursor) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;  // one step a frame: buffers swap every frame
    app.add_message<Shot>().init_resource<Seen>();
    app.add_systems(Update, chain(reader<&Seen::first>, [](World& w) {
                                  const auto frame = static_cast<int>(w.resource<Time>().frame);
                                  w.write_message(Shot{frame * 10});
                                  w.write_message(Shot{frame * 10 + 1});
                              }));
    app.add_systems(Last, reader<&Seen::second>);
    // Shots 30 and 31 are written after the first reader's last run, so only the reader in Last
    // gets them.
    for (int i = 0; i < 3; ++i) app.update();
    // The earlier reader sees each frame's messages a frame late; the later one at once.
    EXPECT_EQ(app.world().resource<Seen>().first, (std::vector<int>{10, 11, 20, 21}));
    EXPECT_EQ(app.world().resource<Seen>().second, (std::vector<int>{10, 11, 20, 21, 30, 31}));
}

TEST(Messages, ACursorThatFallsBehindSkipsOnlyWhatWasDropped) {
    Messages<Shot> queue;
    MessageCursor<Shot> slow, fast;
    queue.write(Shot{1});
    // Moves fast past Shot 1 while slow has read nothing.
    EXPECT_EQ(fast.read(queue).size(), 1u);
    queue.swap_buffers();
    queue.write(Shot{2});
    queue.swap_buffers();  // Shot 1 is gone
    queue.write(Shot{3});
    std::vector<int> got;
    for (const Shot& s : slow.read(queue)) got.push_back(s.id);
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    got.clear();
    for (const Shot& s : fast.read(queue)) got.push_back(s.id);
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    EXPECT_TRUE(slow.read(queue).empty());
}

TEST(Messages, OnMessageRunsASystemOnlyInFramesWithNewMessages) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    app.add_message<Shot>().init_resource<Seen>();
    // The condition's own cursor does not consume the reader's messages.
    app.add_systems(Update, SystemConfigs(reader<&Seen::first>).run_if(on_message<Shot>()));
    std::vector<int> ran;
    app.add_systems(Last, [&](World& w) { ran.push_back(static_cast<int>(w.resource<Seen>().first.size())); });
    app.update();
    app.world().write_message(Shot{7});
    app.world().write_message(Shot{8});
    app.update();
    app.update();
    // The sizes are running totals: the third frame has no new shots and stays at 2.
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(app.world().resource<Seen>().first, (std::vector<int>{7, 8}));
}

TEST(Messages, UnregisteredTypeStopsWithItsName) {
    World w;
    // The pattern allows a namespace before the type name.
    EXPECT_DEATH(w.write_message(Shot{}), "message `.*Shot` was not registered");
}

}  // namespace
