// Rooms by code: made, joined, refused, set up by their host and left, each
// change sent whole to every member with its own `you`.

#include <gtest/gtest.h>

#include <functional>

#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"
#include "server_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
namespace cm = protocol::client_msg;
namespace sm = protocol::server_msg;
using K = protocol::ServerErrorKind;

// Takes one room view from the person's messages. Every change sends a view to each member, so a
// test must call this once per member per change, or a later read gets a stale view.
protocol::RoomView room_of(Person& p) { return p->next<sm::Room>().room; }

TEST(Rooms, AreMadeAndJoinedByTheirCodeInAnyCase) {
    ServerFixture f;
    Person ana = person(f, "Ana");
    Person bia = person(f, "Bia");
    ana->send(cm::CreateRoom{classic_settings()});
    const auto made = room_of(ana);
    ASSERT_EQ(made.code.size(), 4u);
    // Normalising leaves the code as it is, so the server hands out codes already in the form that
    // a typed one is brought to.
    EXPECT_EQ(protocol::normalize_code(made.code), made.code) << "from the codes' own alphabet";
    EXPECT_EQ(made.host, 0);
    EXPECT_EQ(made.you, 0);
    ASSERT_EQ(made.members.size(), 1u);
    EXPECT_EQ(made.members[0].name, "Ana");
    EXPECT_TRUE(made.members[0].connected);
    EXPECT_EQ(made.settings, protocol::normalize_room_settings(classic_settings()));

    std::string lower = made.code;
    // The cast matters because std::tolower is undefined for a negative char. Digits pass through
    // unchanged, so a code like "GRT7" would become "grt7".
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    bia->send(cm::JoinRoom{lower});
    for (Person* p : {&ana, &bia}) {
        const auto view = room_of(*p);
        EXPECT_EQ(view.code, made.code);
        ASSERT_EQ(view.members.size(), 2u);
        EXPECT_EQ(view.members[1].name, "Bia");
        EXPECT_FALSE(view.members[1].ready);
        // Both members get the same room except for `you`, the reader's own index in the member
        // list: 0 for Ana, who made it, and 1 for Bia. The host's index is 0 in both views.
        EXPECT_EQ(view.you, p == &ana ? 0 : 1);
        EXPECT_EQ(view.host, 0);
    }
    const auto held = f.server->rooms();
    ASSERT_EQ(held.size(), 1u);
    // The server's own record ties each member to the seat given in the welcome, in the same order
    // as the members of the view.
    EXPECT_EQ(held[0].members[0].seat, ana.welcome.seat);
    EXPECT_EQ(held[0].members[1].seat, bia.welcome.seat);
}

// A table over one crowded server: a full Classic room of four, a fifth
// person, a person whose name was refused, and a room limit of two.
TEST(Rooms, RefuseWhatTheRoomOrTheServerCannotTake) {
    GameServerOptions o;
    // The table below reaches this limit on purpose: the full Classic room is the first and Eve's
    // is the second, so Fay's is refused.
    o.max_rooms = 2;
    ServerFixture f(std::move(o));
    // The cases below keep references into this vector, so it must not grow once they are built.
    std::vector<Person> room;
    for (const char* name : {"Ana", "Bia", "Cid", "Dan"}) room.push_back(person(f, name));
    room[0]->send(cm::CreateRoom{classic_settings()});
    const std::string code = room_of(room[0]).code;
    for (std::size_t i = 1; i < room.size(); ++i) {
        room[i]->send(cm::JoinRoom{code});
        // The join of person i is announced to i + 1 members: 2, then 3, then 4 views. Reading
        // them all here leaves the next message of each person to be the answer to their own case.
        for (std::size_t k = 0; k <= i; ++k) room_of(room[k]);
    }
    Person eve = person(f, "Eve");
    Person fay = person(f, "Fay");
    Person nameless = person(f, "@#");

    protocol::RoomSettings campaign = classic_settings();
    campaign.mode = core::Mode::Campaign;
    // `who` is a reference, so the cases act on the same connections that were set up above, and
    // what one case does to a person still holds in the next.
    struct Case {
        const char* what;
        Person& who;
        protocol::ClientMsg msg;
        std::optional<K> refused;  // none: the room view answers
    };
    // The order counts. Eve must be in no room for her refusals, so the case where she makes one
    // comes after them, and Fay's comes last because only then are there two rooms. No guest has
    // sent ready, which is why the host's start is refused.
    const Case cases[] = {
        {"an unknown code", eve, cm::JoinRoom{"ZZZZ"}, K::RoomNotFound},
        {"a code that cannot be one", eve, cm::JoinRoom{"A1"}, K::RoomNotFound},
        {"a fifth person in Classic", eve, cm::JoinRoom{code}, K::RoomFull},
        {"a guest's settings", room[1], cm::UpdateSettings{classic_settings()}, K::NotHost},
        {"a guest's start", room[1], cm::Start{}, K::NotHost},
        {"a start with guests not ready", room[0], cm::Start{}, K::NotReady},
        {"a second room for a member", room[0], cm::CreateRoom{classic_settings()}, K::AlreadyInRoom},
        {"a join by a member", room[2], cm::JoinRoom{code}, K::AlreadyInRoom},
        {"a refused name", nameless, cm::CreateRoom{classic_settings()}, K::BadName},
        {"ready outside a room", eve, cm::Ready{true}, K::NotInRoom},
        {"a campaign room with no run", eve, cm::CreateRoom{campaign}, K::BadCampaign},
        {"the second room", eve, cm::CreateRoom{classic_settings()}, std::nullopt},
        {"a room past the limit", fay, cm::CreateRoom{classic_settings()}, K::TooManyRooms},
    };
    for (const Case& c : cases) {
        c.who->send(c.msg);
        if (c.refused) {
            EXPECT_EQ(c.who->next<sm::Error>().error.kind, *c.refused) << c.what;
        } else {
            room_of(c.who);
        }
        c.who->sync();
    }
    // The two rooms are the Classic one and Eve's; none of the refused requests left a room
    // behind.
    EXPECT_EQ(f.server->rooms().size(), 2u);
}

TEST(Rooms, TheHostsChangesClearReadyAndTheHostPassesOn) {
    ServerFixture f;
    Person ana = person(f, "Ana");
    Person bia = person(f, "Bia");
    Person cid = person(f, "Cid");
    ana->send(cm::CreateRoom{classic_settings()});
    const std::string code = room_of(ana).code;
    for (Person* p : {&bia, &cid}) {
        (*p)->send(cm::JoinRoom{code});
        room_of(ana);
        // Bia is a member already when Cid joins, so she has a view to read then. On her own join
        // the last line of the loop reads hers.
        if (p == &cid) room_of(bia);
        room_of(*p);
    }
    bia->send(cm::Ready{true});
    // Bia joined second, so she is member 1 in every view, whoever reads it.
    for (Person* p : {&ana, &bia, &cid}) EXPECT_TRUE(room_of(*p).members[1].ready);

    // The host's own ready is undone for it alone.
    ana->send(cm::Ready{true});
    EXPECT_FALSE(room_of(ana).members[0].ready);

    protocol::RoomSettings br = classic_settings();
    br.mode = core::Mode::BattleRoyale;
    // Three slots do not divide into squads of two, so these are settings for the rules to adjust,
    // and the view is compared with the normalised form rather than with what was sent.
    br.rules.slots = 3;
    br.rules.team_size = 2;
    ana->send(cm::UpdateSettings{br});
    for (Person* p : {&ana, &bia, &cid}) {
        const auto view = room_of(*p);
        EXPECT_FALSE(view.members[1].ready) << "a change of settings clears the guests' ready";
        EXPECT_EQ(view.settings, protocol::normalize_room_settings(br)) << "kept as the rules normalise them";
    }

    // Two squads of two in four slots: team 1 exists, team 2 does not.
    bia->send(cm::SetTeam{1});
    // Teams count from 0, so with two squads the valid numbers are 0 and 1. A change that is
    // accepted goes to all three members.
    for (Person* p : {&ana, &bia, &cid}) EXPECT_EQ(room_of(*p).members[1].team, 1);
    // The refusal comes as a view and not as an error, and Bia alone reads one. Ana's and Cid's
    // next reads are for Ana's leaving.
    bia->send(cm::SetTeam{2});
    EXPECT_EQ(room_of(bia).members[1].team, 1) << "refused: the view puts it back, for the one who asked";
    bia->sync();

    // The one who leaves gets Left, and those who stay get a new view.
    ana->send(cm::Leave{});
    ana->next<sm::Left>();
    for (Person* p : {&bia, &cid}) {
        const auto view = room_of(*p);
        ASSERT_EQ(view.members.size(), 2u);
        // `host` is an index into the member list, which shifts when someone leaves, so the check
        // goes by the name found there.
        EXPECT_EQ(view.members[view.host].name, "Bia") << "the next member hosts";
    }
    cid->send(cm::Leave{});
    cid->next<sm::Left>();
    EXPECT_EQ(room_of(bia).members.size(), 1u);
    bia->send(cm::Leave{});
    bia->next<sm::Left>();
    bia->sync();
    EXPECT_TRUE(f.server->rooms().empty()) << "the last to leave closes the room";
}

TEST(Rooms, ARefusedNameWaitsForAGoodOne) {
    ServerFixture f;
    // A blank name does not keep the person from connecting; it is making a room that gets
    // refused.
    Person nameless = person(f, "  ");
    nameless->send(cm::CreateRoom{classic_settings()});
    EXPECT_EQ(nameless->next<sm::Error>().error.kind, K::BadName);
    nameless->send(cm::SetName{"@#"});
    EXPECT_EQ(nameless->next<sm::Error>().error.kind, K::BadName);
    // Outside a room a good name brings no view, so the next message read is the one for the room
    // made just after it.
    nameless->send(cm::SetName{"Bia"});
    nameless->send(cm::CreateRoom{classic_settings()});
    const auto view = room_of(nameless);
    EXPECT_EQ(view.members[0].name, "Bia");
    // Inside a room the same request changes the member's entry and is answered with a view.
    nameless->send(cm::SetName{"Bia Nova"});
    EXPECT_EQ(room_of(nameless).members[0].name, "Bia Nova") << "renamed inside the room";
}

// A battle royale's room takes as many people as it has slots.
TEST(Rooms, ABattleRoyaleTakesItsSlotsAndASmallerRoomPutsNobodyOut) {
    ServerFixture f;
    protocol::RoomSettings br = classic_settings();
    br.mode = core::Mode::BattleRoyale;
    // Six slots and squads of one, with seven people made below: six fill the room and the seventh
    // is the one too many.
    br.rules.slots = 6;
    br.rules.team_size = 1;
    std::vector<Person> people;
    for (int i = 0; i < 7; ++i) people.push_back(person(f, "Miner " + std::to_string(i + 1)));
    people[0]->send(cm::CreateRoom{br});
    const std::string code = room_of(people[0]).code;
    for (std::size_t i = 1; i < 6; ++i) {
        people[i]->send(cm::JoinRoom{code});
        // As each person joins, all members so far read their view, so the seventh person's error
        // and the host's answer below are not mixed up with older messages.
        for (std::size_t k = 0; k <= i; ++k) room_of(people[k]);
    }
    people[6]->send(cm::JoinRoom{code});
    EXPECT_EQ(people[6]->next<sm::Error>().error.kind, K::RoomFull);
    // Classic takes four, so a switch with six inside is refused to the host with the same kind
    // that a late joiner gets.
    people[0]->send(cm::UpdateSettings{classic_settings()});
    EXPECT_EQ(people[0]->next<sm::Error>().error.kind, K::RoomFull) << "six people do not fit in Classic";
}

}  // namespace
}  // namespace kestrova::server
