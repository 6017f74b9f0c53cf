// What the host publishes to its pads (the screen, each seat's player) and
// the cues it sends them, over a link whose written texts the test reads.

#include <gtest/gtest.h>

#include "client/records/match.hpp"
#include "client/remote_pad/pad_state.hpp"
#include "core/arena/setup.hpp"
#include "core/game/br_state.hpp"
#include "core/game/game.hpp"
#include "engine/net/channel.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace pad = protocol::pad;
namespace ev = core::ev;
namespace enet = engine::net;
using pad::HapticKind;

// A hosted room with no network behind it. The link gets a copy of the outgoing sender and the
// incoming receiver; the test keeps the other two ends, so it can read what the code under test
// queues, in the order it was sent.
struct Hosted {
    RemotePads pads;
    std::pair<enet::Sender<std::string>, enet::Receiver<std::string>> out = enet::channel<std::string>();
    std::pair<enet::Sender<PadLinkEvent>, enet::Receiver<PadLinkEvent>> in = enet::channel<PadLinkEvent>();
    Hosted() {
        pads.link = PadLink{out.first, std::move(in.second), false};
        pads.state = host_state::Hosted{"ABCD", "http://h/c/ABCD"};
    }
    // Draining empties the queue, so each call returns only what was sent since the previous call.
    std::vector<std::string> written() { return out.second.drain(); }
};

// A match already in play, with no countdown to step through. `players` counts everyone on the
// field and `humans` only those steered from this machine, so local_match(4, 2) leaves players 2
// and 3 without a local seat.
session::Match local_match(std::uint8_t players, std::uint64_t humans, core::Mode mode = core::Mode::Classic,
                           std::uint8_t team_size = 1) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.rules.team_size = team_size;
    session::Match m;
    m.game = core::new_match(setup, 7);
    m.game.phase = core::Phase::playing();
    m.local_players = humans;
    return m;
}

// Five emotes, one more than a pad is shown, so the cut to the first four can be seen: "nao" drops
// out.
const std::vector<std::string> kWorn = {"oi", "gg", "ops", "uau", "nao"};

// The text last sent is remembered in last_state_text, and an equal one is not sent again: two
// syncs, one text. Seat 1 is connected yet inactive, since only seat 0 steers the menu.
TEST(PadState, TheMenuWithTwoPhonesIsWrittenOnceAndAgainOnANewLink) {
    Hosted h;
    h.pads.seats[0].connected = h.pads.seats[1].connected = true;
    PadScreen menu;
    sync_pad_state(h.pads, menu);
    sync_pad_state(h.pads, menu);
    EXPECT_EQ(h.written(),
              (std::vector<std::string>{
                  R"({"br":false,"slots":[{"active":true,"alive":true,"can_emote":false,"color":"#d64040","detonator":false,"emotes":[],"holding":false},{"active":false,"alive":true,"can_emote":false,"color":"#3d78db","detonator":false,"emotes":[],"holding":false},{"active":false,"alive":true,"can_emote":false,"color":"#45ab4f","detonator":false,"emotes":[],"holding":false},{"active":false,"alive":true,"can_emote":false,"color":"#a854c7","detonator":false,"emotes":[],"holding":false}],"t":"state","ui":"menu"})"}));
    h.pads.last_state_text.reset();  // as a new link leaves it
    sync_pad_state(h.pads, menu);
    EXPECT_EQ(h.written().size(), 1u);
    h.pads.state = host_state::Reconnecting{"ABCD", "u"};
    // Forget the text again, so that the silence below comes from the Reconnecting state and not
    // from an unchanged view.
    h.pads.last_state_text.reset();
    sync_pad_state(h.pads, menu);
    EXPECT_TRUE(h.written().empty()) << "only a hosted room hears it";
}

TEST(PadState, ColoursRoundHalfAwayFromZero) {
    EXPECT_EQ(seat_colour(0), "#d64040");
    EXPECT_EQ(seat_colour(3), "#a854c7");
    EXPECT_EQ(team_colour(4), "#f48e24");
    EXPECT_EQ(team_colour(5), "#24bcc6");
    EXPECT_EQ(team_colour(6), "#f480ba");
    EXPECT_EQ(team_colour(7), "#e4e6ee");
    EXPECT_EQ(team_colour(9), "#3d78db");
    // Channels are scaled to 255 and clamped: 0.5 gives 127.5, rounded up to 128 (80 in hex), 1.5
    // stops at ff and -1 at 00.
    EXPECT_EQ(colour_text(0.5f, 1.5f, -1), "#80ff00");
}

TEST(PadState, TheScreenAndEachSeatByTheMatch) {
    session::Match two = local_match(4, 2);
    two.game.players[0].remote = true;
    PadScreen s;
    s.in_game = true;
    // The screen holds a pointer, so later changes to `two` show in the next pad_view, while `v`
    // keeps the old values until it is assigned again.
    s.match = &two;
    s.own_emotes = kWorn;

    pad::PadView v = pad_view(s);
    EXPECT_EQ(v.ui, "match");
    EXPECT_TRUE(v.slots[0].active && v.slots[1].active);
    EXPECT_FALSE(v.slots[2].active || v.slots[3].active) << "a phone past the people steers nobody";
    EXPECT_EQ(v.slots[2].color, "#45ab4f");
    EXPECT_EQ(v.slots[3].color, "#a854c7");
    EXPECT_TRUE(v.slots[0].detonator) << "the remote power-up";
    EXPECT_EQ(v.slots[0].emotes, (std::vector<std::string>{"oi", "gg", "ops", "uau"}));
    // The worn emotes belong to seat 0 alone; another person's seat gets the free set instead.
    EXPECT_EQ(v.slots[1].emotes.size(), 4u) << "the four free ones";
    EXPECT_NE(v.slots[1].emotes, v.slots[0].emotes);
    EXPECT_FALSE(v.slots[2].can_emote);

    two.game.players[0].pierce = true;
    EXPECT_FALSE(pad_view(s).slots[0].detonator) << "not with pierce";
    two.game.players[0].pierce = false;

    // The pairing modal over the match: the menu, no emotes, no detonator.
    s.modal_open = true;
    // An open modal wins over the running match, so seat 1 loses its active state although its
    // player is still in play.
    v = pad_view(s);
    EXPECT_EQ(v.ui, "menu");
    EXPECT_TRUE(v.slots[0].active);
    EXPECT_FALSE(v.slots[1].active);
    EXPECT_FALSE(v.slots[0].can_emote || v.slots[0].detonator);
    EXPECT_TRUE(v.slots[0].emotes.empty());
    s.modal_open = false;

    // The pause: only seat 0 stays active.
    s.pause_shown = true;
    v = pad_view(s);
    EXPECT_EQ(v.ui, "pause");
    EXPECT_TRUE(v.slots[0].active);
    EXPECT_FALSE(v.slots[1].active || v.slots[0].can_emote || v.slots[0].detonator);
    s.pause_shown = false;
    // The game's own pause flag is enough, even with pause_shown off.
    two.game.paused = true;
    EXPECT_EQ(pad_view(s).ui, "pause");
    two.game.paused = false;

    // The match over: the menu, and only seat 0 may emote, dead or alive.
    two.game.phase = core::Phase::match_over(std::uint8_t{1});
    // Killing player 0 shows that the right to emote here does not depend on being alive.
    two.game.players[0].alive = false;
    v = pad_view(s);
    EXPECT_EQ(v.ui, "menu");
    EXPECT_TRUE(v.slots[0].can_emote);
    EXPECT_FALSE(v.slots[1].can_emote);

    // Out of the match: the menu's seats.
    s.in_game = false;
    v = pad_view(s);
    EXPECT_EQ(v.ui, "menu");
    EXPECT_TRUE(v.slots[0].active);
    EXPECT_FALSE(v.slots[1].active);
    // Player 0 is still dead in `two`, and s.match still points there: outside a match the view
    // ignores it.
    EXPECT_TRUE(v.slots[0].alive);
}

TEST(PadState, BattleRoyaleTeamsAndTheDeadsDetonatorAndACampaign) {
    // Eight players in teams of two, three of them local: players 0 and 1 share a team and player
    // 2 is on another.
    session::Match br = local_match(8, 3, core::Mode::BattleRoyale, 2);
    ASSERT_TRUE(core::mode_as<core::BrState>(br.game));
    PadScreen s;
    s.in_game = true;
    s.match = &br;
    pad::PadView v = pad_view(s);
    EXPECT_TRUE(v.br);
    EXPECT_EQ(v.slots[0].color, v.slots[1].color) << "one team, one colour";
    EXPECT_EQ(v.slots[0].color, team_colour(br.game.players[0].team));
    EXPECT_NE(v.slots[2].color, v.slots[0].color);
    // Player 2 has no remote power-up; being dead in battle royale is what gives the detonator.
    br.game.players[2].alive = false;
    v = pad_view(s);
    EXPECT_TRUE(v.slots[2].detonator);
    EXPECT_FALSE(v.slots[2].alive);
    EXPECT_FALSE(v.slots[2].can_emote);

    session::Match level = local_match(2, 2);
    // local_match built a classic game, so the mode and its state are replaced together to agree
    // with each other.
    level.game.mode = core::Mode::Campaign;
    level.game.mode_state = core::LevelState{};
    s.match = &level;
    v = pad_view(s);
    EXPECT_TRUE(v.slots[0].active);
    EXPECT_FALSE(v.slots[1].active) << "the party's other members are nobody's phones";
    EXPECT_EQ(v.slots[0].color, "#d64040");
}

TEST(PadHaptics, CuesByEventSeatAndGap) {
    session::Match m = local_match(4, 3);
    Hosted h;
    for (auto& seat : h.pads.seats) seat.connected = true;
    h.pads.seats[2].connected = false;  // its pad left
    core::Bomb bomb;
    // Positions are in 256ths of a tile: x = 896 and y = 1290 both divide down to tile (3, 5). The
    // event carries only a tile, so the bomb lying there tells whose phone buzzes; no bomb lies at
    // (9, 9), and that event gives no cue.
    bomb.x = 3 * 256 + 128;
    bomb.y = 5 * 256 + 10;
    bomb.owner = 0;
    m.game.bombs.push_back(bomb);

    // A bomb laid and its placer killed in one frame: only the bomb's cue.
    const std::vector<core::GameEvent> frame = {ev::BombPlaced{3, 5}, ev::PlayerDied{0, {}}, ev::BombPlaced{9, 9},
                                                ev::PlayerDied{2, {}}, ev::PlayerDied{3, {}}};
    // Seat 3's phone is connected too, but only three players are local, so the death of player 3
    // stays silent.
    pad_haptics(h.pads, m, frame, 10.0);
    EXPECT_EQ(h.written(), (std::vector<std::string>{R"({"kind":"bomb","slot":0,"t":"haptic"})"}))
        << "seat 2's pad left; player 3 has no seat";

    // Two bombs 0.1 s apart give one cue; past 0.15 s another.
    pad_haptics(h.pads, m, std::vector<core::GameEvent>{ev::BombPlaced{3, 5}}, 10.1);
    EXPECT_TRUE(h.written().empty());
    // The gap runs from the last cue sent, at 10.0, not from the one held back at 10.1: 0.2 s have
    // passed, so this one goes out.
    pad_haptics(h.pads, m, std::vector<core::GameEvent>{ev::BombPlaced{3, 5}}, 10.2);
    EXPECT_EQ(h.written().size(), 1u);

    // A team win of three people on two teams: both winners, not the third.
    m.game.players[0].team = 0;
    m.game.players[1].team = 1;
    m.game.players[2].team = 1;
    h.pads.seats[2].connected = true;
    // MatchOver names a team, not a player: team 1 reaches seats 1 and 2. Seat 2 had to be
    // connected again first.
    pad_haptics(h.pads, m, std::vector<core::GameEvent>{ev::MatchOver{std::uint8_t{1}}}, 20.0);
    EXPECT_EQ(h.written(), (std::vector<std::string>{R"({"kind":"win","slot":1,"t":"haptic"})",
                                                     R"({"kind":"win","slot":2,"t":"haptic"})"}));
    // Ten seconds after the last cue, so the gap cannot be what keeps this quiet.
    pad_haptics(h.pads, m, std::vector<core::GameEvent>{ev::RoundOver{std::nullopt}}, 30.0);
    EXPECT_TRUE(h.written().empty()) << "a draw buzzes nobody";
}

}  // namespace
}  // namespace kestrova::client::remote_pad
