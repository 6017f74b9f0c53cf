// Community levels handed to a room and the room maps that come back: the
// hand-over in a room and outside one (the menu, then a room made for it,
// then the code), the list dropped after a failed room, the map's name and
// its place in the cache, and the switch that puts a named draft into a room.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/log.hpp"
#include "client/audio/audio.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/drafts.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online/room_maps.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/session/test_support.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "server/server_fixture.hpp"
#include "support/scoped_switches.hpp"

namespace kestrova::client::room_maps {
namespace {

namespace cm = protocol::client_msg;
using online_menu::OnlineUi;

// Only the crate count varies, and with it the map id. The tests use 70, 60 and 50 for the drafts
// and 40 for the published level, so a match always points to one source.
std::string arena(int crates) {
    return "# kept by the editor\nversao = 1\ntipo = \"arena\"\ncaixotes = " + std::to_string(crates) +
           "\nlayout = '''\n"
           "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
           "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
           "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
}
core::MapId id_of(const std::string& body) { return core::custom_map_id(core::read_custom_map(body).value()).value(); }
// The text after one reading and writing, which is what uploads and room maps carry. Comparing
// against arena() directly would compare with the draft's own text instead.
std::string canonical(const std::string& body) {
    return core::write_custom_map(core::read_custom_map(body).value()).value();
}

// The name is always "Grota", so a test can tell whether a map was named after its own title or
// after a draft. No code stands for an upload, a code for a published level.
net::RoomMap room_map(const std::string& body, std::optional<std::string> code, std::optional<std::string> author) {
    return {id_of(body), canonical(body), "Grota", std::move(code), std::move(author), core::MapKind::Arena};
}

// The module over the resources it reads, without a link: what it sends
// stays in the connection's queue.
struct MapsWorld {
    // There is no Settings resource here, and one test relies on that: the request for a room
    // cannot go through. The drafts get 70, 60 and 50 crates by index.
    MapsWorld() {
        app.init_state(AppState::Menu);
        app.insert_resource(net::Net{});
        app.insert_resource(OnlineUi{});
        app.insert_resource(menu::MenuState{});
        app.insert_resource(custom_meta::CustomMeta{});
        app.insert_resource(maps_cache::MapCache{});
        editor::Drafts drafts;
        for (int i = 0; i < 3; ++i) {
            editor::Draft d;
            d.id = std::uint64_t(i + 1);
            d.name = "Rascunho " + std::to_string(i + 1);
            d.body = arena(70 - 10 * i);
            drafts.list.push_back(std::move(d));
        }
        app.insert_resource(std::move(drafts));
        app.add_plugin(plugin);
    }
    engine::World& w() { return app.world(); }
    // This and the two accessors below bypass change detection, so that a test looking at or
    // setting up a resource does not itself count as a change.
    net::Net& net() { return w().resource_mut<net::Net>().bypass_change_detection(); }
    OnlineUi& ui() { return w().resource_mut<OnlineUi>().bypass_change_detection(); }
    maps_cache::MapCache& cache() { return w().resource_mut<maps_cache::MapCache>().bypass_change_detection(); }
    // The host's seat is left at its default, which is seat 0: you = 0 makes the player the host,
    // you = 1 a guest.
    void in_room(std::size_t members, std::uint8_t you) {
        net().room.emplace();
        net().room->code = "ABCD";
        net().room->settings.mode = core::Mode::Classic;
        net().room->settings.rules = online_menu::room_default_rules(core::Mode::Classic);
        net().room->members.resize(members);
        net().room->you = you;
    }
    // The message is written and one update run, so the module has dealt with the map by the time
    // this returns.
    void arrive(const net::RoomMap& map) {
        w().write_message(net::NetEvent{net::event::MapReady{std::make_shared<const net::RoomMap>(map)}});
        app.update();
    }
    engine::App app;
};

TEST(RoomMaps, InARoomOnlyItsHostHandsTheLevelOver) {
    MapsWorld m;
    // Two members with the player in seat 1, that is, a guest.
    m.in_room(2, 1);
    m.ui().picking_room_map = true;
    send_room_map_list(m.w(), "GRT7");
    EXPECT_TRUE(m.net().queue.empty()) << "a guest sends nothing";
    EXPECT_TRUE(m.ui().picking_room_map) << "and leaves the flag alone";

    m.net().room->you = 0;
    // Some page other than the default one, so that the check below would notice if handing over
    // the level moved the menu.
    m.w().resource_mut<menu::MenuState>()->page = menu::MenuPage::Room;
    send_room_map_list(m.w(), "GRT7");
    ASSERT_EQ(m.net().queue.size(), 1u);
    EXPECT_EQ(m.net().queue.front(), protocol::ClientMsg(cm::RoomLevel{"GRT7"}));
    EXPECT_FALSE(m.ui().picking_room_map);
    EXPECT_EQ(m.w().resource<menu::MenuState>().page, menu::MenuPage::Room) << "the page stays";

    // A guest's list waits for the host's place.
    m.net().queue.clear();
    m.net().room->you = 1;
    // Unlike send_room_map_list, which drops a guest's request, this keeps the code in room_maps
    // and tries again on later updates.
    set_room_maps(m.w(), "K7Q2");
    EXPECT_FALSE(m.ui().create_room_pending) << "in a room: no room to make";
    m.app.update();
    EXPECT_TRUE(m.net().queue.empty());
    // The host's place moves to seat 1 while the player stays put. The next update sees the player
    // as host, sends the stored code and clears it, so it goes out once.
    m.net().room->host = 1;
    m.app.update();
    ASSERT_EQ(m.net().queue.size(), 1u);
    EXPECT_EQ(m.net().queue.front(), protocol::ClientMsg(cm::RoomLevel{"K7Q2"}));
    EXPECT_FALSE(m.ui().room_maps);
}

TEST(RoomMaps, OutsideARoomTheOnlinePageShowsOverHomeAndAFailedRoomDropsTheList) {
    MapsWorld m;
    // Starting from Rules shows that the way back is rebuilt: it ends up holding Home alone, with
    // no trace of the page the player came from.
    m.w().resource_mut<menu::MenuState>()->page = menu::MenuPage::Rules;
    set_room_maps(m.w(), "GRT7");
    const menu::MenuState& menu = m.w().resource<menu::MenuState>();
    EXPECT_EQ(menu.page, menu::MenuPage::Players);
    ASSERT_EQ(menu.back.size(), 1u);
    EXPECT_EQ(menu.back[0].page, menu::MenuPage::Home);
    EXPECT_TRUE(m.ui().create_room_pending);
    EXPECT_EQ(m.ui().room_maps, "GRT7");

    // Without settings the room cannot be asked for; the error shows.
    m.app.update();
    EXPECT_FALSE(m.ui().create_room_pending) << "the menu is back: the room is asked for";
    m.net().last_error = net::reason::Unreachable{};
    // An error alone does not drop the list. It has to be there while no request is out, so the
    // test first checks error with busy, then the same error with busy cleared.
    m.ui().room_busy = true;
    m.app.update();
    EXPECT_EQ(m.ui().room_maps, "GRT7") << "kept while the request is out";
    m.ui().room_busy = false;
    m.app.update();
    EXPECT_FALSE(m.ui().room_maps) << "a later room must not get it";
}

TEST(RoomMaps, ARoomMapIsNamedAndAPublishedOneCached) {
    MapsWorld m;
    // Index 1 is the draft with 60 crates, the same map that arrives next, so the name can be
    // taken from this choice.
    m.ui().map_upload = menu::room_map::Draft{"Rascunho 2", false, 1};
    // An upload of the second draft: named after it, not cached.
    m.arrive(room_map(arena(60), std::nullopt, std::nullopt));
    EXPECT_EQ(m.w().resource<custom_meta::CustomMeta>().names.at(id_of(arena(60))), "Rascunho 2");
    EXPECT_TRUE(m.cache().entries.empty());
    // The upload has come back as the room's map, so the row lets go of the draft and follows the
    // settings again.
    EXPECT_TRUE(std::holds_alternative<menu::room_map::Settings>(m.ui().map_upload));

    // A published level: in front, unplayed, with its kind and key.
    maps_cache::Entry old;
    old.code = "OLD1";
    // An entry already in the cache shows that the new level goes in before it and does not
    // replace it.
    m.cache().entries.push_back(old);
    protocol::Account account;
    account.nick = "ana";
    m.ui().account = account;
    m.arrive(room_map(arena(40), "GRT7", "Ana"));
    ASSERT_EQ(m.cache().entries.size(), 2u);
    const maps_cache::Entry& e = m.cache().entries.front();
    EXPECT_EQ(e.code, "GRT7");
    // The cache key is the map's id in hex, worked out from the map and not from the published
    // code.
    EXPECT_EQ(e.key, core::key_hex(id_of(arena(40))));
    EXPECT_EQ(e.name, "Grota");
    EXPECT_EQ(e.kind, "arena");
    EXPECT_EQ(e.body, canonical(arena(40)));
    EXPECT_EQ(e.played, 0u);
    EXPECT_TRUE(e.mine) << "ASCII case aside, the nickname is the author";
    EXPECT_TRUE(m.cache().dirty);

    // Met again: back in front, its play and rating state kept.
    m.cache().entries.front().played = 1234;
    m.cache().entries.front().ask.dismissed = 2;
    // The order goes from GRT7, OLD1 to OLD1, GRT7. Without the swap the level would be in front
    // already and the move could not be seen.
    std::swap(m.cache().entries[0], m.cache().entries[1]);
    m.arrive(room_map(arena(40), "GRT7", "Ana"));
    // Still two: the second arrival finds the entry it made before and does not add another.
    ASSERT_EQ(m.cache().entries.size(), 2u);
    EXPECT_EQ(m.cache().entries.front().code, "GRT7");
    EXPECT_EQ(m.cache().entries.front().played, 1234u);
    EXPECT_EQ(m.cache().entries.front().ask.dismissed, 2);
}

TEST(RoomMaps, TheAuthorIsTheNicknameOnlyUpToAsciiCase) {
    const net::RoomMap map = room_map(arena(40), "GRT7", "JoÃo");
    struct Case {
        std::optional<std::string_view> nick;
        bool mine;
    };
    // Only A to Z fold. "jOÃO" differs from "JoÃo" in plain letters and matches, while "joão" has
    // a small ã, which is a different character here, so it does not. Being signed out never
    // matches.
    const Case cases[] = {{"jOÃO", true}, {"JOÃo", true}, {"joão", false}, {std::nullopt, false}};
    for (const Case& c : cases)
        EXPECT_EQ(cached_room_map(map, "Grota", c.nick).mine, c.mine) << c.nick.value_or("(signed out)");
    // A map without an author belongs to nobody, whatever the nickname is.
    EXPECT_FALSE(cached_room_map(room_map(arena(40), "GRT7", std::nullopt), "Grota", "Ana").mine);
}

TEST(RoomMaps, TheSwitchPutsTheNamedDraftIntoTheRoomOnceASecondPersonIsThere) {
    testing::ScopedSwitches env;
    // Set before the world is built, since the plugin goes in with the constructor. The name picks
    // the third draft, which has 50 crates.
    env.set("KESTROVA_ROOM_DRAFT", "Rascunho 3");
    MapsWorld m;
    m.in_room(1, 0);
    m.app.update();
    EXPECT_TRUE(m.w().has_resource<AutoDraft>()) << "alone in the room: it waits";
    EXPECT_TRUE(m.net().queue.empty());
    // The player was host all along; the second member is the one condition that was lacking.
    m.net().room->members.resize(2);
    m.app.update();
    EXPECT_FALSE(m.w().has_resource<AutoDraft>()) << "one attempt";
    // back() on an empty queue is undefined, so the test has to stop here if nothing was sent.
    ASSERT_FALSE(m.net().queue.empty());
    EXPECT_EQ(m.net().queue.back(), protocol::ClientMsg(cm::UploadMap{canonical(arena(50))}));

    env.set("KESTROVA_ROOM_DRAFT", "Nenhum");
    MapsWorld none;
    // Two members from the start, so the first update already makes the attempt, and the name
    // matches none of the three drafts.
    none.in_room(2, 0);
    // The capture has to begin before the update, because the message is logged during it.
    log::begin_capture();
    none.app.update();
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("KELMIT_ROOM_DRAFT: não achei o rascunho Nenhum"), std::string::npos) << logged;
    // A failed search uses up the attempt as well, so the message is not logged again on each
    // update.
    EXPECT_FALSE(none.w().has_resource<AutoDraft>());
}

// The whole road against our game server: a level chosen outside a room
// makes one, goes to it by its code and comes back named and cached.
TEST(RoomMaps, ALevelChosenOutsideARoomReachesTheServerAndComesBackCached) {
    server::GameServerOptions o;
    // The server's time moves only when the loop below advances it, not with the wall clock.
    o.manual_clock = true;
    o.levels.push_back({"GRT7", arena(40), "Grota", "Bia"});
    server::testing::ServerFixture server(std::move(o));
    testing::ScopedSwitches env;
    // The client connects over wss, so it needs the fixture's certificate authority to accept the
    // server's certificate.
    env.set("KESTROVA_CA_FILE", server.ca_file());
    kestrova::testing::SessionApp t;
    auto s = t.world().resource_mut<settings::Settings>();
    s->server_url = server.server->url("wss");
    s->player_name = "Ana";
    t.app.add_plugin(net::plugin);
    t.app.add_plugin(online_menu::plugin);
    t.app.add_message<audio::PlaySfx>();
    t.app.init_resource<menu::MenuState>();
    t.app.insert_resource(custom_meta::CustomMeta{});
    t.app.insert_resource(maps_cache::MapCache{});
    t.app.add_plugin(plugin);
    t.build();
    auto& w = t.world();
    // Each turn moves the server by a sixtieth of a second, updates the client and only then tests
    // the condition. The short sleep leaves real time for the network, and after eight seconds it
    // gives up with false, so a lost message fails the test and does not hang it.
    const auto until = [&](auto pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < end) {
            server.server->advance(1.0 / 60);
            t.app.update();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    // Typed in lower case on purpose: the level is published as GRT7, and the cache entry checked
    // below has that spelling.
    set_room_maps(w, "grt7");
    // The id is worked out here from the level's text, so the wait ends only if the server's room
    // names the very same map.
    const core::MapChoice played = core::map_choice::Custom{id_of(arena(40))};
    const net::Net& n = w.resource<net::Net>();
    // The map comes first, then the room that names it.
    ASSERT_TRUE(until([&] {
        return !w.resource<maps_cache::MapCache>().entries.empty() && n.room && n.room->settings.map == played;
    }));
    EXPECT_EQ(w.resource<maps_cache::MapCache>().entries.front().code, "GRT7");
    EXPECT_EQ(w.resource<custom_meta::CustomMeta>().names.at(id_of(arena(40))), "Grota");
    // Handed over, so it cannot be sent a second time to this room or to a later one.
    EXPECT_FALSE(w.resource<OnlineUi>().room_maps);
    // Ends the connection while the server is still running, ahead of the destructors at the end
    // of the test.
    net::net_drop_connection(w.resource_mut<net::Net>().bypass_change_detection());
}

}  // namespace
}  // namespace kestrova::client::room_maps
