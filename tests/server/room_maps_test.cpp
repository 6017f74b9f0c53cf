// A room's player-made map: the host's upload or a community level by its
// code, handed to every member before the room that names it, and played.

#include <gtest/gtest.h>

#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "match_fixture.hpp"

namespace kestrova::server {
namespace {

using namespace testing;
using K = protocol::ServerErrorKind;

// A classic arena, with a comment the canonical text leaves out.
const std::string kArena =
    "# a comment\nversao = 1\ntipo = \"arena\"\ncaixotes = 75\nlayout = '''\n"
    "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
    "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
    "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
// A tiny battle-royale text. The refusal table expects MapNotAllowed for it, a different kind from
// the BadMap that a text which is no map gets.
const std::string kBr = "versao = 1\ntipo = \"br\"\ntema = \"galeria\"\ncaixotes = 65\nlayout = '''\n###\n#1#\n###\n'''\n";

// Reads the text and writes it back, so what the parsed map does not hold, such as the first
// line's comment, drops out.
std::string canonical(const std::string& text) { return core::write_custom_map(core::read_custom_map(text).value()).value(); }
// The id comes from the parsed map, not from the raw text, so the tests can work out the key they
// expect without asking the server.
core::MapId id_of(const std::string& text) { return core::custom_map_id(core::read_custom_map(text).value()).value(); }

// One level in the catalogue, given as code, text, name and author. The code is in capitals, so a
// request for "grt7" has to be matched without regard to case.
GameServerOptions with_level() {
    GameServerOptions o = manual_clock();
    o.levels.push_back({"GRT7", kArena, "Grota", "Ana"});
    return o;
}

// The order of the reads carries the check: each member takes the map data first and the room view
// second, so a room that arrived ahead of its map would not fit.
TEST(RoomMaps, AnUploadReachesEveryMemberBeforeTheRoomAndIsPlayed) {
    Table t(classic_to_one_win());
    t.ana->send(cm::UploadMap{kArena});
    const core::MapId id = id_of(kArena);
    for (Member* p : {&t.ana, &t.bia}) {
        const auto map = (*p)->next<sm::MapData>();
        EXPECT_EQ(map.key, id);
        EXPECT_EQ(map.body, canonical(kArena)) << "the canonical text, not the one sent";
        EXPECT_EQ(map.code, std::nullopt);
        EXPECT_EQ(map.author, std::nullopt) << "signed out: no nickname to give";
        const auto view = (*p)->next<sm::Room>().room;
        // The settings carry only the id, and the body travels apart in the map data; the two are
        // tied by the same key.
        EXPECT_EQ(view.settings.map, core::MapChoice(core::map_choice::Custom{id}));
        EXPECT_FALSE(view.members[1].ready) << "a new map clears the guests' ready";
    }

    // A newcomer hears the map before the room that names it.
    Person cid = person(t.f, "Cid");
    // Cid's join also sends Ana and Bia a fresh view, read below so that their later reads stay in
    // step. He then leaves, because a guest who has not readied would hold up the start.
    cid->send(cm::JoinRoom{t.code});
    EXPECT_EQ(cid->next<sm::MapData>().key, id);
    EXPECT_EQ(cid->next<sm::Room>().room.members.size(), 3u);
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();
    cid->send(cm::Leave{});
    cid->next<sm::Left>();
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();

    // The upload cleared Bia's ready, so she has to give it again before the host can start.
    t.bia->send(cm::Ready{true});
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();
    t.start();
    EXPECT_EQ(t.server_game().map_choice, core::MapChoice(core::map_choice::Custom{id}));
}

TEST(RoomMaps, ACommunityLevelComesByItsCodeInAnyCase) {
    Table t(classic_to_one_win(), with_level());
    t.ana->send(cm::RoomLevel{"grt7"});
    for (Member* p : {&t.ana, &t.bia}) {
        const auto map = (*p)->next<sm::MapData>();
        EXPECT_EQ(map.key, id_of(kArena));
        EXPECT_EQ(map.code, "GRT7");
        EXPECT_EQ(map.name, "Grota");
        EXPECT_EQ(map.author, "Ana");
        (*p)->next<sm::Room>();
    }
    // A later choice of a built-in arena leaves the map behind: a newcomer
    // is not sent it.
    protocol::RoomSettings fixed = classic_to_one_win();
    // These settings name a built-in map and replace the custom choice. Cid, who joins after this,
    // is then expected to get the room view with no map data to read first.
    t.ana->send(cm::UpdateSettings{fixed});
    t.ana->next<sm::Room>();
    t.bia->next<sm::Room>();
    Person cid = person(t.f, "Cid");
    cid->send(cm::JoinRoom{t.code});
    EXPECT_EQ(cid->next<sm::Room>().room.settings.map, fixed.map);
}

TEST(RoomMaps, WhatTheRoomCannotTakeIsRefusedAndChangesNothing) {
    Table t(classic_to_one_win(), with_level());
    Person eve = person(t.f, "Eve");
    protocol::RoomSettings br = classic_settings();
    br.mode = core::Mode::BattleRoyale;
    Person dan = person(t.f, "Dan");
    dan->send(cm::CreateRoom{br});
    dan->next<sm::Room>();
    // Each case holds its client by reference, so the people above must outlive the table. Dan
    // hosts a battle royale, Eve is in no room, and Bia is a guest at Ana's table.
    struct Case {
        const char* what;
        ScriptedClient& who;
        protocol::ClientMsg msg;
        K refused;
    };
    // The oversized text is the valid arena followed by 65 * 1024 = 66,560 '#' characters, which
    // read as one more comment line; the length alone, above 65,536 bytes, is what is wrong with
    // it.
    const Case cases[] = {
        {"outside a room", *eve.client, cm::UploadMap{kArena}, K::NotInRoom},
        {"a guest's upload", *t.bia.person.client, cm::UploadMap{kArena}, K::NotHost},
        {"a guest's level", *t.bia.person.client, cm::RoomLevel{"GRT7"}, K::NotHost},
        {"a text that is no map", *t.ana.person.client, cm::UploadMap{"tipo = "}, K::BadMap},
        {"past 64 KiB", *t.ana.person.client, cm::UploadMap{kArena + std::string(65 * 1024, '#')}, K::BadMap},
        {"a battle-royale draft", *t.ana.person.client, cm::UploadMap{kBr}, K::MapNotAllowed},
        {"an unknown code", *t.ana.person.client, cm::RoomLevel{"ZZZZ"}, K::MapNotFound},
        {"an arena in a battle royale", *dan.client, cm::UploadMap{kArena}, K::BadMap},
    };
    for (const Case& c : cases) {
        c.who.send(c.msg);
        EXPECT_EQ(c.who.next<sm::Error>().error.kind, c.refused) << c.what;
        c.who.sync();
    }
    // A map could be left behind in two places, the room's own copy and the choice in its
    // settings. Both are checked, for Ana's room and for Dan's.
    for (const Room& room : t.f.server->rooms()) {
        EXPECT_FALSE(room.map) << room.code;
        EXPECT_FALSE(std::holds_alternative<core::map_choice::Custom>(room.settings.map)) << room.code;
    }
}

}  // namespace
}  // namespace kestrova::server
