// The ranked queue on loopback: who may queue, the reports while waiting,
// the match made on the lowest shared mode, the tickets that seat the
// players in the ranked room (here or on the server the redirect names) and
// the room's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <mutex>

#include "server/service_accounts.hpp"
#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;
using K = protocol::ServerErrorKind;
using core::Mode;

struct Ranked {
    // Four accounts in a file, unless the options bring their own store.
    explicit Ranked(GameServerOptions o = {}) {
        file = dir.path() / "accounts.json";
        const std::int64_t now = std::time(nullptr);
        if (!o.accounts) {
            for (const char* nick : {"Ana", "Bia", "Cid", "Dan"}) made.push_back(*add_dev_account(file, nick, now));
            o.accounts = std::make_shared<FileAccounts>(file);
        }
        o.manual_clock = true;
        server = std::make_unique<ServerFixture>(std::move(o));
    }
    Person signed_in(std::size_t k) const { return person(*server, "", made[k].token); }

    kestrova::testing::ScratchDir dir;
    std::filesystem::path file;
    std::vector<DevAccount> made;
    std::unique_ptr<ServerFixture> server;
};

TEST(RankedQueue, RefusalsCarryTheirBytes) {
    Ranked f;
    auto accounts = *read_accounts(f.file);
    const std::int64_t now = std::time(nullptr);
    accounts[1].queue_until = now + 300;
    accounts[2].banned_until = now + 3600;
    ASSERT_TRUE(write_accounts(f.file, accounts));

    Person guest = person(*f.server, "Zeca");
    guest->send(cm::SearchRanked{{Mode::Classic}});
    EXPECT_EQ(hex(*guest->next_bytes()), "03 0D");  // NeedAccount

    Person bia = f.signed_in(1);
    bia->send(cm::SearchRanked{{Mode::Classic}});
    const auto cooldown = *bia->next_bytes();
    // QueueCooldown with its seconds (a two-byte varint): what is left of
    // the 300, less the seconds that passed between the file and the answer
    // (more than one in a sanitizer build).
    const std::int64_t passed = std::time(nullptr) - now;
    ASSERT_EQ(cooldown.size(), 4u) << hex(cooldown);
    EXPECT_TRUE(matches(cooldown, "03 10 ?? ??")) << hex(cooldown);
    const std::int64_t left = (cooldown[2] & 0x7F) | (std::int64_t{cooldown[3]} << 7);
    EXPECT_LE(left, 300) << hex(cooldown);
    EXPECT_GE(left, 300 - passed - 1) << hex(cooldown);

    Person cid = f.signed_in(2);
    cid->send(cm::SearchRanked{{Mode::Classic}});
    EXPECT_EQ(cid->next<sm::Error>().error, (protocol::ServerError{.kind = K::Banned, .until = accounts[2].banned_until}));

    Person ana = f.signed_in(0);
    ana->send(cm::Claim{"no-such-ticket"});
    EXPECT_EQ(hex(*ana->next_bytes()), "03 0F");  // TicketInvalid
    ana->send(cm::SearchRanked{{}});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::BadMessage);
    ana->send(cm::SearchRanked{{Mode::Campaign}});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::BadMessage);
    ana->send(cm::CreateRoom{classic_settings()});
    ana->next<sm::Room>();
    ana->send(cm::SearchRanked{{Mode::Classic}});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::AlreadyInRoom);
    ana->sync();
}

TEST(RankedQueue, AWaitingPlayerHearsEverySecondUntilItStops) {
    Ranked f;
    Person ana = f.signed_in(0);
    ana->send(cm::SearchRanked{{Mode::Paint, Mode::Classic}});
    EXPECT_EQ(ana->next<sm::Queue>().status, (protocol::QueueStatus{{Mode::Classic, Mode::Paint}, 0, 1}));
    f.server->server->advance(0.5);
    ana->sync();  // nothing before the second is up
    f.server->server->advance(0.6);
    EXPECT_EQ(ana->next<sm::Queue>().status, (protocol::QueueStatus{{Mode::Classic, Mode::Paint}, 1, 1}));
    f.server->server->advance(1.0);
    EXPECT_EQ(ana->next<sm::Queue>().status->waited_secs, 2u);
    ana->send(cm::StopSearch{});
    EXPECT_EQ(ana->next<sm::Queue>().status, std::nullopt);
    f.server->server->advance(1.0);
    ana->sync();  // out of the queue: no more reports
}

// Claims each redirect's ticket on `at`; the room each lands in.
std::string claim(Person& p, const sm::Redirect& r) {
    p->send(cm::Claim{r.ticket});
    const auto room = p->next<sm::Room>().room;
    EXPECT_TRUE(room.ranked);
    return room.code;
}

TEST(RankedQueue, TwoPlayersMeetOnTheLowestSharedModeAndPlayThreeSecondsLater) {
    Ranked f;
    Person ana = f.signed_in(0), bia = f.signed_in(1), cid = f.signed_in(2);
    ana->send(cm::SearchRanked{{Mode::Classic, Mode::Paint}});
    ana->next<sm::Queue>();
    // Cid's Deathmatch meets nobody; Bia shares Classic with Ana.
    cid->send(cm::SearchRanked{{Mode::Deathmatch}});
    EXPECT_EQ(cid->next<sm::Queue>().status->in_queue, 2u);
    bia->send(cm::SearchRanked{{Mode::Classic}});
    bia->next<sm::Queue>();
    const auto to_ana = ana->next<sm::Redirect>(), to_bia = bia->next<sm::Redirect>();
    EXPECT_EQ(to_ana.mode, Mode::Classic);
    EXPECT_EQ(to_bia.mode, Mode::Classic);
    EXPECT_EQ(to_ana.server, std::nullopt);
    EXPECT_NE(to_ana.ticket, to_bia.ticket);
    EXPECT_GE(to_ana.ticket.size(), 32u);

    // A ticket seats only the account it was made for, and only once.
    cid->send(cm::Claim{to_ana.ticket});
    EXPECT_EQ(cid->next<sm::Error>().error.kind, K::TicketInvalid);
    const std::string code = claim(ana, to_ana);
    EXPECT_EQ(claim(bia, to_bia), code);
    ana->next<sm::Room>();  // Bia came in
    ana->send(cm::Claim{to_ana.ticket});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::AlreadyInRoom);

    Room room;
    for (const Room& r : f.server->server->rooms())
        if (r.code == code) room = r;
    EXPECT_TRUE(room.settings.bots);
    EXPECT_EQ(room.settings.rules, core::default_rules(Mode::Classic));
    EXPECT_EQ(room.settings.map, core::MapChoice(core::map_choice::Random{}));

    f.server->server->advance(2.9);
    EXPECT_EQ(cid->next<sm::Queue>().status->in_queue, 1u);  // Cid still waits alone
    ana->sync();
    f.server->server->advance(0.2);
    EXPECT_EQ(ana->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
    EXPECT_EQ(bia->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
}

TEST(RankedQueue, ALateOrUnclaimedTicketSeatsNobody) {
    Ranked f;
    Person ana = f.signed_in(0), bia = f.signed_in(1);
    ana->send(cm::SearchRanked{{Mode::BattleRoyale}});
    ana->next<sm::Queue>();
    bia->send(cm::SearchRanked{{Mode::BattleRoyale, Mode::GoldRush}});
    bia->next<sm::Queue>();
    const auto to_ana = ana->next<sm::Redirect>(), to_bia = bia->next<sm::Redirect>();
    EXPECT_EQ(to_ana.mode, Mode::BattleRoyale);
    // Ana alone claims: the match starts with her (and bots) on the galeria.
    const std::string code = claim(ana, to_ana);
    f.server->server->advance(3.0);
    const auto playing = ana->next<sm::Room>().room;
    EXPECT_EQ(playing.status, protocol::RoomStatus::Playing);
    EXPECT_EQ(playing.settings.map, core::MapChoice(core::map_choice::Fixed{core::Trick::Galeria}));
    EXPECT_EQ(playing.code, code);
    // Bia's link stays heard while the ticket grows old.
    for (int k = 0; k < 5; ++k) {
        f.server->server->advance(5.5);
        bia->sync();
    }
    bia->send(cm::Claim{to_bia.ticket});
    EXPECT_EQ(bia->next<sm::Error>().error.kind, K::TicketInvalid);
}

TEST(RankedQueue, ARedirectToAnotherServerIsClaimedThereAfterANewHello) {
    auto tickets = std::make_shared<TicketStore>();
    GameServerOptions o;
    o.tickets = tickets;
    o.redirect_to = "wss://127.0.0.1:1/ws";
    Ranked f(o);
    // The second server reads the same accounts and holds the same tickets.
    GameServerOptions o2;
    o2.tickets = tickets;
    o2.accounts = std::make_shared<FileAccounts>(f.file);
    o2.manual_clock = true;
    ServerFixture there(std::move(o2));

    Person ana = f.signed_in(0), bia = f.signed_in(1);
    ana->send(cm::SearchRanked{{Mode::GoldRush}});
    ana->next<sm::Queue>();
    bia->send(cm::SearchRanked{{Mode::GoldRush}});
    bia->next<sm::Queue>();
    const auto to_ana = ana->next<sm::Redirect>();
    EXPECT_EQ(to_ana.server, o.redirect_to);
    EXPECT_EQ(to_ana.mode, Mode::GoldRush);

    Person ana_there = person(there, "", f.made[0].token);
    const std::string code = claim(ana_there, to_ana);
    // The room is there, not here.
    EXPECT_TRUE(f.server->server->rooms().empty());
    ASSERT_EQ(there.server->rooms().size(), 1u);
    EXPECT_EQ(there.server->rooms()[0].code, code);
    EXPECT_EQ(there.server->rooms()[0].settings.mode, Mode::GoldRush);
    there.server->advance(3.0);
    EXPECT_EQ(ana_there->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
}

// Steps the match on, Ana reading everything sent her, until her outcome.
// The seed is the server's own pick, and with nobody at the keys some seeds
// draw round after round past the quarter of an hour of play a thousand
// batches hold: the bound, an hour and a half of play, only stops a match
// that never ends.
std::optional<sm::Outcome> play_until_outcome(ServerFixture& at, Person& ana) {
    for (std::uint64_t batch = 1; batch < 5400; ++batch) {
        at.server->advance_steps(60);
        ana->send(cm::Ping{batch});
        for (;;) {
            protocol::ServerMsg msg = ana->next_msg();
            if (auto* o = std::get_if<sm::Outcome>(&msg)) return *o;
            if (auto* pong = std::get_if<sm::Pong>(&msg); pong && pong->t == batch) break;
        }
    }
    return std::nullopt;
}

// The accounts file, with every presence the server gives friends written
// down.
struct Watched final : AccountStore {
    explicit Watched(std::filesystem::path file) : inner(std::move(file)) {}
    bool available() override { return inner.available(); }
    std::optional<Account> by_token(std::string_view token, std::int64_t now) override {
        return inner.by_token(token, now);
    }
    std::optional<Account> by_id(std::int64_t id) override { return inner.by_id(id); }
    bool nick_taken(std::string_view name) override { return inner.nick_taken(name); }
    std::optional<std::uint32_t> board_position(Mode mode, std::int32_t points) override {
        return inner.board_position(mode, points);
    }
    void presence_changed(std::int64_t, const protocol::Presence& presence) override {
        std::lock_guard lock(mutex);
        seen.push_back(presence);
    }
    std::vector<protocol::Presence> presences() {
        std::lock_guard lock(mutex);
        return seen;
    }
    FileAccounts inner;
    std::mutex mutex;
    std::vector<protocol::Presence> seen;
};

TEST(RankedQueue, ARankedRoomSeatsItsTicketsAloneAndItsCodeIsNoPresence) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    std::vector<DevAccount> made;
    for (const char* nick : {"Ana", "Bia", "Cid"}) made.push_back(*add_dev_account(file, nick, std::time(nullptr)));
    auto store = std::make_shared<Watched>(file);
    GameServerOptions o;
    o.accounts = store;
    o.manual_clock = true;
    ServerFixture f(std::move(o));
    Person ana = person(f, "", made[0].token), bia = person(f, "", made[1].token);
    for (Person* p : {&ana, &bia}) {
        (*p)->send(cm::SearchRanked{{Mode::Classic}});
        (*p)->next<sm::Queue>();
    }
    const auto to_ana = ana->next<sm::Redirect>(), to_bia = bia->next<sm::Redirect>();
    const std::string code = claim(ana, to_ana);
    claim(bia, to_bia);
    ana->next<sm::Room>();

    Person guest = person(f, "Zeca"), cid = person(f, "", made[2].token);
    for (Person* p : {&guest, &cid}) {
        (*p)->send(cm::JoinRoom{code});
        EXPECT_EQ((*p)->next<sm::Error>().error.kind, K::RoomNotFound);
    }
    f.server->advance(3.0);
    EXPECT_EQ(ana->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
    for (const Room& room : f.server->rooms()) EXPECT_EQ(room.members.size(), 2u) << "nobody sat down by the code";
    const auto seen = store->presences();
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [&](const protocol::Presence& p) {
        return std::holds_alternative<protocol::presence::Lobby>(p);
    }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const protocol::Presence& p) {
        return p == protocol::Presence(protocol::presence::Playing{Mode::Classic});
    }));
}

TEST(RankedQueue, TheEndGivesEachPlayerPointsCoinsAndPassByPlaceAndKeepsThem) {
    Ranked f;
    auto accounts = *read_accounts(f.file);
    accounts[0].points[0] = 1790;
    accounts[0].coins = 100;
    accounts[0].pass_xp = 1980;
    accounts[1].points[0] = 5;
    ASSERT_TRUE(write_accounts(f.file, accounts));
    Person ana = f.signed_in(0), bia = f.signed_in(1);
    for (Person* p : {&ana, &bia}) {
        (*p)->send(cm::SearchRanked{{Mode::Classic}});
        (*p)->next<sm::Queue>();
    }
    const auto to_ana = ana->next<sm::Redirect>(), to_bia = bia->next<sm::Redirect>();
    claim(ana, to_ana);
    claim(bia, to_bia);
    ana->next<sm::Room>();
    f.server->server->advance(3.0);
    EXPECT_EQ(ana->next<sm::Room>().room.status, protocol::RoomStatus::Playing);
    // Bia leaves mid-match: she abandons, placed last whatever the match says.
    bia->close();

    const auto outcome = play_until_outcome(*f.server, ana);
    ASSERT_TRUE(outcome.has_value()) << "the match never ended";
    EXPECT_EQ(outcome->mode, Mode::Classic);
    EXPECT_EQ(outcome->points_before, 1790);
    EXPECT_EQ(outcome->points_after, 1815);  // first of two: +25
    EXPECT_EQ(outcome->position, 1);
    EXPECT_EQ(outcome->humans, 2);
    EXPECT_EQ(outcome->protection, std::nullopt);
    EXPECT_EQ(outcome->board_position, 1u);  // over 1800: on the board, alone there
    EXPECT_FALSE(outcome->abandoned);
    EXPECT_EQ(outcome->abandons, 0);
    EXPECT_EQ(outcome->coins, 10u);  // one place above last
    EXPECT_EQ(outcome->balance, 110u);
    ASSERT_TRUE(outcome->pass.has_value());
    EXPECT_EQ(outcome->pass->season, 2);
    EXPECT_EQ(outcome->pass->match_xp, 30u);
    EXPECT_EQ(outcome->pass->xp, 2010u);
    EXPECT_EQ(outcome->pass->level_before, 1);
    EXPECT_EQ(outcome->pass->level, 2);

    const auto kept = *read_accounts(f.file);
    EXPECT_EQ(kept[0].points[0], 1815);
    EXPECT_EQ(kept[0].coins, 110u);
    EXPECT_EQ(kept[0].pass_xp, 2010u);
    // Bia, last and gone: −10 from 5 stops at 0, no coins.
    EXPECT_EQ(kept[1].points[0], 0);
    EXPECT_EQ(kept[1].coins, 0u);
    EXPECT_EQ(kept[1].pass_xp, 30u);
}

// The next T the person hears, past whatever else comes first.
template <typename T>
T skip_to(Person& p) {
    // A match's states come sixty a second: room for a few minutes of them.
    for (int i = 0; i < 50'000; ++i) {
        protocol::ServerMsg msg = p->next_msg();
        if (auto* t = std::get_if<T>(&msg)) return std::move(*t);
    }
    throw std::runtime_error("never came");
}

protocol::RoomSettings squads_settings() {
    protocol::RoomSettings settings;
    settings.mode = Mode::BattleRoyale;
    settings.rules = core::default_rules(Mode::BattleRoyale);
    settings.rules.team_size = 4;
    return settings;
}

TEST(RankedQueue, ASquadRoomQueuesAsOneTeamPlaysTogetherAndComesBackToItsRoom) {
    GameServerOptions o;
    // A battle royale of 32 takes minutes to play out; one of 8 is short.
    o.ranked_rules = core::default_rules(Mode::BattleRoyale);
    o.ranked_rules->slots = 8;
    Ranked f(std::move(o));
    Person ana = f.signed_in(0), bia = f.signed_in(1), cid = f.signed_in(2);
    ana->send(cm::CreateRoom{squads_settings()});
    const std::string squad = ana->next<sm::Room>().room.code;
    bia->send(cm::JoinRoom{squad});
    bia->next<sm::Room>();
    ana->next<sm::Room>();

    // Only its host, once everyone else is ready.
    bia->send(cm::SearchAsTeam{});
    EXPECT_EQ(bia->next<sm::Error>().error.kind, K::NotHost);
    ana->send(cm::SearchAsTeam{});
    EXPECT_EQ(ana->next<sm::Error>().error.kind, K::NotReady);
    bia->send(cm::Ready{true});
    bia->next<sm::Room>();
    ana->next<sm::Room>();
    ana->send(cm::SearchAsTeam{});
    EXPECT_TRUE(ana->next<sm::Room>().room.searching);
    EXPECT_TRUE(bia->next<sm::Room>().room.searching);
    const auto heard = bia->next<sm::Queue>().status;
    ASSERT_TRUE(heard.has_value()) << "every member hears the search";
    EXPECT_EQ(heard->modes, std::vector<Mode>{Mode::BattleRoyale});
    ana->next<sm::Queue>();

    // A member no longer ready stops it, for everyone.
    bia->send(cm::Ready{false});
    for (Person* p : {&ana, &bia}) {
        EXPECT_EQ(skip_to<sm::Queue>(*p).status, std::nullopt);
        EXPECT_FALSE((*p)->next<sm::Room>().room.searching);
    }
    bia->send(cm::Ready{true});
    bia->next<sm::Room>();
    ana->next<sm::Room>();
    ana->send(cm::SearchAsTeam{});
    skip_to<sm::Queue>(ana);
    skip_to<sm::Queue>(bia);

    // The squad is one side: Cid alone makes the second.
    cid->send(cm::SearchRanked{{Mode::BattleRoyale}});
    cid->next<sm::Queue>();
    const auto to_ana = skip_to<sm::Redirect>(ana), to_bia = skip_to<sm::Redirect>(bia);
    const auto to_cid = cid->next<sm::Redirect>();
    EXPECT_EQ(to_ana.mode, Mode::BattleRoyale);
    EXPECT_FALSE(skip_to<sm::Room>(ana).room.searching) << "found: the squad's room waits for its members";
    ana->send(cm::Claim{to_ana.ticket});
    const auto ranked = skip_to<sm::Room>(ana).room;
    ASSERT_TRUE(ranked.ranked);
    EXPECT_EQ(ranked.settings.rules.team_size, 4);
    bia->send(cm::Claim{to_bia.ticket});
    while (!skip_to<sm::Room>(bia).room.ranked) {
    }
    cid->send(cm::Claim{to_cid.ticket});
    const auto full = cid->next<sm::Room>().room;
    ASSERT_EQ(full.members.size(), 3u);
    EXPECT_EQ(full.members[0].team, full.members[1].team) << "Ana and Bia on one team";
    EXPECT_NE(full.members[2].team, full.members[0].team);
    f.server->server->advance(3.0);
    bia->send(cm::BackToRoom{});
    EXPECT_EQ(skip_to<sm::Error>(bia).error.kind, K::MatchInProgress);
    cid->close();

    ASSERT_TRUE(play_until_outcome(*f.server, ana).has_value()) << "the match never ended";
    // Back to the squad's room, ready again to be asked; Ana, still at her
    // results, is not sent it.
    bia->send(cm::BackToRoom{});
    auto back = skip_to<sm::Room>(bia).room;
    while (back.ranked) back = skip_to<sm::Room>(bia).room;
    EXPECT_EQ(back.code, squad);
    EXPECT_EQ(back.members.size(), 2u);
    EXPECT_FALSE(back.members[back.you].ready);
    EXPECT_FALSE(back.searching);
    // Ana leaves from her results: the ranked room and the squad's room,
    // which she was not sent while away.
    ana->send(cm::Leave{});
    for (;;) {
        protocol::ServerMsg msg = ana->next_msg();
        if (std::holds_alternative<sm::Left>(msg)) break;
        if (auto* room = std::get_if<sm::Room>(&msg)) {
            EXPECT_NE(room->room.code, squad);
        }
    }
    const auto alone = skip_to<sm::Room>(bia).room;
    EXPECT_EQ(alone.code, squad);
    EXPECT_EQ(alone.members.size(), 1u);
    EXPECT_EQ(alone.host, 0);
    ana->send(cm::BackToRoom{});
    ana->sync();  // nothing kept any more
}

// A squad sent to play on another server finds its room where it left it:
// the seats there wait past a dropped link's time, and the way back after
// the match is a redirect home whose claim puts each member in its old place.
TEST(RankedQueue, ASquadPlayingOnAnotherServerComesBackToItsRoomAtHome) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    const std::int64_t now = std::time(nullptr);
    std::vector<DevAccount> made;
    for (const char* nick : {"Ana", "Bia", "Cid"}) made.push_back(*add_dev_account(file, nick, now));
    auto tickets = std::make_shared<TicketStore>();
    GameServerOptions o2;
    o2.tickets = tickets;
    o2.accounts = std::make_shared<FileAccounts>(file);
    o2.manual_clock = true;
    o2.ranked_rules = core::default_rules(Mode::BattleRoyale);
    o2.ranked_rules->slots = 8;
    ServerFixture there(std::move(o2));
    GameServerOptions o;
    o.tickets = tickets;
    o.accounts = std::make_shared<FileAccounts>(file);
    o.redirect_to = there.server->url("wss");
    Ranked f(std::move(o));
    ServerFixture& home = *f.server;

    Person ana = person(home, "", made[0].token), bia = person(home, "", made[1].token);
    Person cid = person(home, "", made[2].token);
    ana->send(cm::CreateRoom{squads_settings()});
    const std::string squad = ana->next<sm::Room>().room.code;
    bia->send(cm::JoinRoom{squad});
    bia->next<sm::Room>();
    bia->send(cm::Ready{true});
    skip_to<sm::Room>(bia);
    while (!skip_to<sm::Room>(ana).room.members[1].ready) {
    }
    ana->send(cm::SearchAsTeam{});
    skip_to<sm::Queue>(ana);
    cid->send(cm::SearchRanked{{Mode::BattleRoyale}});
    const auto to_ana = skip_to<sm::Redirect>(ana), to_bia = skip_to<sm::Redirect>(bia);
    const auto to_cid = skip_to<sm::Redirect>(cid);
    ASSERT_EQ(to_ana.server, there.server->url("wss"));

    // Each leaves home for the match's server, as a client does.
    Person ana_there = person(there, "", made[0].token), bia_there = person(there, "", made[1].token);
    Person cid_there = person(there, "", made[2].token);
    for (Person* p : {&ana, &bia, &cid}) (*p)->close();
    EXPECT_TRUE(claim(ana_there, to_ana) == claim(bia_there, to_bia));
    claim(cid_there, to_cid);
    there.server->advance(3.0);
    bia_there->send(cm::BackToRoom{});
    EXPECT_EQ(skip_to<sm::Error>(bia_there).error.kind, K::MatchInProgress);
    // Longer than a dropped link's seat waits, both clocks on (the players
    // there heard from within the idle time): the squad's room is kept.
    std::uint64_t ping = 0;
    for (double waited = 0; waited < kSeatWaitSecs + 5; waited += kIdleSecs / 2) {
        home.server->advance(kIdleSecs / 2);
        there.server->advance(kIdleSecs / 2);
        for (Person* p : {&ana_there, &bia_there, &cid_there}) {
            (*p)->send(cm::Ping{++ping});
            while (skip_to<sm::Pong>(*p).t != ping) {
            }
        }
    }
    ASSERT_EQ(home.server->rooms().size(), 1u);
    EXPECT_EQ(home.server->rooms()[0].members.size(), 2u);
    cid_there->close();
    ASSERT_TRUE(play_until_outcome(there, ana_there).has_value()) << "the match never ended";
    // Now the way back leads home, with a ticket of its own.
    bia_there->send(cm::BackToRoom{});
    const auto bia_home = skip_to<sm::Redirect>(bia_there);
    EXPECT_EQ(bia_home.server, home.server->url("wss"));
    EXPECT_NE(bia_home.ticket, to_bia.ticket);
    ana_there->send(cm::BackToRoom{});
    const auto ana_home = skip_to<sm::Redirect>(ana_there);
    for (const Room& room : there.server->rooms()) EXPECT_EQ(room.members.size(), 1u) << "only Cid's seat is left";
    // A ticket of the way back is its own account's only.
    Person cid_back = person(home, "", made[2].token);
    cid_back->send(cm::Claim{bia_home.ticket});
    EXPECT_EQ(cid_back->next<sm::Error>().error.kind, K::TicketInvalid);

    Person bia_back = person(home, "", made[1].token);
    bia_back->send(cm::Claim{bia_home.ticket});
    auto back = bia_back->next<sm::Room>().room;
    EXPECT_EQ(back.code, squad);
    EXPECT_FALSE(back.ranked);
    ASSERT_EQ(back.members.size(), 2u);
    EXPECT_EQ(back.you, 1) << "in her old place";
    EXPECT_FALSE(back.members[1].ready);
    Person ana_back = person(home, "", made[0].token);
    ana_back->send(cm::Claim{ana_home.ticket});
    back = skip_to<sm::Room>(ana_back).room;
    EXPECT_EQ(back.code, squad);
    EXPECT_EQ(back.you, back.host) << "the host again";
    EXPECT_EQ(skip_to<sm::Room>(bia_back).room.members.size(), 2u);
    // Their new seats are the room's now: one of them leaving is heard.
    bia_back->send(cm::Leave{});
    skip_to<sm::Left>(bia_back);
    EXPECT_EQ(skip_to<sm::Room>(ana_back).room.members.size(), 1u);
}

// The service's store, where one account's first write lands but answers
// with a failure, as a store whose commit went through just before its
// link to the server broke.
struct FlakyStore final : AccountStore {
    FlakyStore(webservice::WebService& service, std::int64_t failing) : inner(service), failing(failing) {}
    bool available() override { return true; }
    std::optional<Account> by_token(std::string_view token, std::int64_t now) override {
        return inner.by_token(token, now);
    }
    std::optional<Account> by_id(std::int64_t id) override { return inner.by_id(id); }
    bool nick_taken(std::string_view name) override { return inner.nick_taken(name); }
    std::optional<std::uint32_t> board_position(Mode mode, std::int32_t points) override {
        return inner.board_position(mode, points);
    }
    std::optional<RankedTotals> record_ranked(const RankedRecord& record) override {
        written.push_back(record);
        auto totals = inner.record_ranked(record);
        if (record.account == failing && !failed) {
            failed = true;
            throw std::runtime_error("the store went away");
        }
        return totals;
    }
    ServiceAccounts inner;
    std::int64_t failing;
    bool failed = false;
    std::vector<RankedRecord> written;
};

TEST(RankedQueue, OnOurWebServiceTheEndReachesItsBoardCoinsAndPassOnceThoughAWriteIsTriedAgain) {
    webservice::WebServiceOptions wo;
    wo.log_requests = false;
    webservice::WebService service(wo);
    const auto ana = *service.add_dev_account("Ana"), bia = *service.add_dev_account("Bia");
    service.grant(ana.id, 100, 0, {}, {}, 2980);
    auto store = std::make_shared<FlakyStore>(service, bia.id);
    GameServerOptions o;
    o.accounts = store;
    o.manual_clock = true;
    Ranked f(std::move(o));
    Person a = person(*f.server, "", ana.token), b = person(*f.server, "", bia.token);
    for (Person* p : {&a, &b}) {
        (*p)->send(cm::SearchRanked{{Mode::Paint}});
        (*p)->next<sm::Queue>();
    }
    const auto to_ana = a->next<sm::Redirect>(), to_bia = b->next<sm::Redirect>();
    claim(a, to_ana);
    claim(b, to_bia);
    f.server->server->advance(3.0);
    b->close();

    const auto outcome = play_until_outcome(*f.server, a);
    ASSERT_TRUE(outcome.has_value()) << "the match never ended";
    EXPECT_EQ(outcome->points_after, 25);
    // The balance as the service holds it: 10 for the place, 150 from the
    // pass's level 3.
    EXPECT_EQ(outcome->balance, 260u);
    EXPECT_EQ(outcome->pass->xp, 3010u);
    EXPECT_EQ(outcome->pass->level_before, 2);
    EXPECT_EQ(outcome->pass->level, 3);

    // The failed write again, a few seconds on: taken once.
    ASSERT_EQ(store->written.size(), 2u);
    f.server->server->advance(6.0);
    ASSERT_EQ(store->written.size(), 3u);
    EXPECT_EQ(store->written[2], store->written[1]) << "Bia's again";
    EXPECT_EQ(store->written[0].account, ana.id);
    EXPECT_EQ(store->written[1].account, bia.id);
    EXPECT_EQ(store->written[0].match, store->written[1].match) << "one key for the match";
    f.server->server->advance(6.0);
    EXPECT_EQ(store->written.size(), 3u) << "nothing left to write";

    const auto kept_ana = *service.player_by_id(ana.id), kept_bia = *service.player_by_id(bia.id);
    EXPECT_EQ(kept_ana.points[3], 25);
    EXPECT_EQ(kept_ana.coins, 260u);
    EXPECT_EQ(kept_ana.pass_xp, 3010u);
    EXPECT_EQ(kept_bia.points[3], 0);
    EXPECT_EQ(kept_bia.coins, 500u) << "last: no coins";
    EXPECT_EQ(kept_bia.pass_xp, 30u) << "once, though written twice";

    // The same match again, straight to the service: nothing more.
    EXPECT_EQ(store->inner.record_ranked(store->written[0]), (RankedTotals{260, 3010}));
    EXPECT_EQ(service.player_by_id(ana.id)->points[3], 25);
}

}  // namespace
}  // namespace kestrova::server
