// The host's room map row: the list of choices, where it stands, stepping
// (drafts and the community only shown, built-in choices sent) and the
// confirm that uploads a draft's map or refuses it, or opens the level browser.
#include "client/online/room_map_picker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comp/neighbours.hpp"
#include "client/editor/drafts.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::online_menu {
namespace {

namespace cm = protocol::client_msg;
using Kind = RoomMapEntry::Kind;

// The crate count is what sets one map apart from the next here: the layout is fixed, so arena(70)
// and arena(60) read as two maps with two ids. The kind goes into the text as it stands, which
// lets a case ask for "br" in place of the default.
std::string arena(int crates, const char* kind = "arena") {
    return std::string("# a draft as the editor keeps it\nversao = 1\ntipo = \"") + kind + "\"\ncaixotes = " +
           std::to_string(crates) +
           "\nlayout = '''\n"
           "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
           "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
           "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
}

// Both value() calls demand success, so pass only text that reads as a map; the deliberately
// broken body further down never comes through here.
core::MapId id_of(const std::string& body) { return core::custom_map_id(core::read_custom_map(body).value()).value(); }

struct PickerWorld {
    // By default this is a Classic room of two with two drafts. Nobody sets a seat, so the player
    // starts out as the host, and the tests make a guest by setting you to 1.
    explicit PickerWorld(core::Mode mode = core::Mode::Classic, std::size_t drafts = 2) {
        net::Net n;
        n.room.emplace();
        n.room->code = "ABCD";
        n.room->settings.mode = mode;
        n.room->settings.rules = room_default_rules(mode);
        // The first built-in choice, index 0 of the list. Expected positions below count from it:
        // one step back wraps to the last entry, one step on gives Trick(1).
        n.room->settings.map = core::map_choice::Fixed{};
        n.room->members.resize(2);
        app.insert_resource(std::move(n));
        app.insert_resource(OnlineUi{});
        app.insert_resource(session::LocalSetup{});
        editor::Drafts d;
        for (std::size_t i = 0; i < drafts; ++i)
        {
            editor::Draft draft;
            draft.id = i + 1;
            draft.name = "Rascunho " + std::to_string(i + 1);
            // Crates go 70, 60, 50, so each draft has its own map id and a room's map matches one
            // draft at most.
            draft.body = arena(70 - int(i) * 10);
            d.list.push_back(std::move(draft));
        }
        app.insert_resource(std::move(d));
    }
    engine::World& w() { return app.world(); }
    net::Net& net() { return *w().resource_mut<net::Net>(); }
    // What the row shows: "room", "community" or the draft's "name/index/br".
    std::string shown() {
        const menu::RoomMapChoice& c = w().resource<OnlineUi>().map_upload;
        if (std::holds_alternative<menu::room_map::Community>(c)) return "community";
        // The index is the draft's place in the list, counted from 0, so the second draft reads
        // "Rascunho 2/1". The "/br" ending appears only when the choice itself carries the battle
        // royale flag.
        if (const auto* d = std::get_if<menu::room_map::Draft>(&c))
            return d->name + "/" + std::to_string(d->index) + (d->battle_royale ? "/br" : "");
        // The remaining case is Settings: the row has no choice of its own and follows the map in
        // the room's settings.
        return "room";
    }
    editor::Drafts& drafts() { return *w().resource_mut<editor::Drafts>(); }
    engine::App app;
};

TEST(RoomMapPicker, TheListAndStepsPastItsEnds) {
    PickerWorld r;
    const auto entries = room_map_entries(core::Mode::Classic, &r.drafts());
    ASSERT_EQ(entries.size(), 13u) << "nine arenas, Random, the community, two drafts";
    // Indices 0 to 8 are the arenas, 9 is Random, 10 the community, and 11 and 12 the drafts. A
    // new built-in arena shifts all the numbers after it.
    EXPECT_EQ(entries[9].pick, core::MapChoice{core::map_choice::Random{}});
    EXPECT_EQ(entries[10].kind, Kind::Community);
    EXPECT_TRUE((entries[12] == RoomMapEntry{Kind::Draft, {}, 1}));
    EXPECT_EQ(room_map_entries(core::Mode::Classic, nullptr).size(), 11u) << "no drafts loaded, no draft entries";

    // From index 0 a step of -1 wraps round to 12, the second draft.
    choose_room_map(r.w(), -1, false);
    EXPECT_EQ(r.shown(), "Rascunho 2/1");
    EXPECT_TRUE(r.net().queue.empty()) << "showing a draft sends nothing";

    // Dropping the row's own choice makes the next step start from the room's map again. That map
    // is Random at index 9, so one step on lands on the community at 10.
    r.w().resource_mut<OnlineUi>()->map_upload = menu::room_map::Settings{};
    r.net().room->settings.map = core::map_choice::Random{};
    choose_room_map(r.w(), 1, false);
    EXPECT_EQ(r.shown(), "community");
    EXPECT_TRUE(r.net().queue.empty());
}

TEST(RoomMapPicker, BattleRoyaleHasGaleriaAndTheCommunityOnly) {
    PickerWorld r(core::Mode::BattleRoyale);
    // The world holds two drafts and still none is listed: this mode gives one built-in map and
    // the community.
    EXPECT_EQ(room_map_entries(core::Mode::BattleRoyale, &r.drafts()).size(), 2u);
    choose_room_map(r.w(), 1, false);
    EXPECT_EQ(r.shown(), "community");
    // From index 1 of two entries the step wraps to 0, the map the room already has.
    choose_room_map(r.w(), 1, false);
    EXPECT_EQ(r.shown(), "room");
    EXPECT_TRUE(r.net().queue.empty()) << "back on galeria, unchanged: nothing resent";
}

// Confirm on the community entry opens the level browser for the room: the
// browser opens as it does for a local match (which clears the flag), then
// learns that it picks for the room.
struct BrowserCalls {
    // Both hooks below capture nothing, so they record into this resource through the world they
    // are given. One shared list also keeps the order of the calls.
    std::vector<std::string> calls;
};

TEST(RoomMapPicker, ConfirmOnTheCommunityOpensTheBrowserPickingForTheRoom) {
    PickerWorld r(core::Mode::BattleRoyale);
    r.w().init_resource<BrowserCalls>();
    r.w().init_resource<menu::Hooks>().open_community_maps = [](engine::World& w, core::Mode mode) {
        w.resource_mut<BrowserCalls>()->calls.push_back(mode == core::Mode::BattleRoyale ? "open br" : "open");
        // Clearing the flag here makes the order matter: if the picker set it before opening the
        // browser, it would end up false and the level would not be picked for the room.
        w.resource_mut<OnlineUi>()->picking_room_map = false;
    };
    r.w().init_resource<comp::Neighbours>().refresh_explore_state = [](engine::World& w) {
        // The text records the flag as it stands at the moment of the call, so "refresh picking"
        // proves that the flag was set between the two hooks.
        w.resource_mut<BrowserCalls>()->calls.push_back(w.resource<OnlineUi>().picking_room_map ? "refresh picking"
                                                                                                : "refresh");
    };
    r.w().resource_mut<OnlineUi>()->map_upload = menu::room_map::Community{};
    // On this entry a confirm acts on what is shown and the step of 1 is not taken.
    choose_room_map(r.w(), 1, true);
    EXPECT_TRUE(r.w().resource<OnlineUi>().picking_room_map);
    EXPECT_EQ(r.w().resource<BrowserCalls>().calls, (std::vector<std::string>{"open br", "refresh picking"}));
    EXPECT_TRUE(r.net().queue.empty());
    EXPECT_EQ(r.shown(), "community") << "the row still shows the community until a level comes back";
}

TEST(RoomMapPicker, ABuiltInChoiceIsSentAndRemembered) {
    PickerWorld r;
    // Set beforehand so that the check at the end can see the change of map take the readiness
    // away.
    r.net().room->members[1].ready = true;
    choose_room_map(r.w(), 1, true);  // confirm on a built-in choice steps on
    const core::MapChoice next = core::map_choice::Fixed{core::Trick(1)};
    ASSERT_EQ(r.net().queue.size(), 1u);
    // get_if gives null for any other kind of message, so the assertion has to come before the
    // pointer is used.
    const auto* sent = std::get_if<cm::UpdateSettings>(&r.net().queue.back());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->settings.map, next);
    EXPECT_EQ(r.w().resource<session::LocalSetup>().maps.at(core::Mode::Classic), next);
    EXPECT_FALSE(r.net().room->members[1].ready);

    r.net().room->you = 1;  // a guest
    choose_room_map(r.w(), 1, false);
    // The host's seat is given back so that the next attempt is stopped by the room's status
    // alone.
    r.net().room->you = 0;
    r.net().room->status = protocol::RoomStatus::Playing;
    choose_room_map(r.w(), 1, false);
    EXPECT_EQ(r.net().queue.size(), 1u) << "a guest or a room in play changes nothing";
}

TEST(RoomMapPicker, TheRoomsDraftIsFoundAndUploadedAgain) {
    PickerWorld r(core::Mode::Classic, 3);
    const std::string third = r.drafts().list[2].body;
    r.net().room->settings.map = core::map_choice::Custom{id_of(third)};
    const auto entries = room_map_entries(core::Mode::Classic, &r.drafts());
    // Eleven fixed entries put the third draft at 11 + 2 = 13. The row has no choice of its own
    // here, so the place is found by comparing the room's map id with those of the drafts.
    EXPECT_EQ(current_room_map_entry(entries, {}, r.net().room->settings, &r.drafts()), 13u);

    choose_room_map(r.w(), 1, true);
    EXPECT_TRUE(r.net().queue.empty()) << "the draft already is the room's map";
    // Stepping 13 to 12 and back to 13 leaves the row with an explicit draft choice. That is the
    // difference from the confirm above: the room's map is the same, yet this time the confirm
    // uploads.
    choose_room_map(r.w(), -1, false);
    choose_room_map(r.w(), 1, false);
    EXPECT_TRUE(r.net().queue.empty()) << "stepping between drafts sends nothing";
    choose_room_map(r.w(), 1, true);
    ASSERT_EQ(r.net().queue.size(), 1u);
    const auto* up = std::get_if<cm::UploadMap>(&r.net().queue.back());
    ASSERT_TRUE(up);
    const std::string canonical = core::write_custom_map(core::read_custom_map(third).value()).value();
    EXPECT_EQ(up->body, canonical);
    EXPECT_NE(up->body, third) << "the canonical text, not the draft's own";

    // No draft has 5 crates, so no id matches and the place falls back to the community entry.
    r.net().room->settings.map = core::map_choice::Custom{id_of(arena(5))};
    EXPECT_EQ(entries[current_room_map_entry(entries, {}, r.net().room->settings, &r.drafts())].kind, Kind::Community)
        << "a map no draft has";
}

TEST(RoomMapPicker, ADraftThatCannotGoUpIsRefusedHere) {
    struct Case {
        std::string body;
        protocol::ServerErrorKind error;
        bool battle_royale;
    };
    // The first body reads well but its kind does not fit a Classic room; the second has a number
    // for a layout and cannot be read as a map at all. Each failure has its own error.
    const Case cases[] = {{arena(40, "br"), protocol::ServerErrorKind::MapNotAllowed, true},
                          {"layout = 3", protocol::ServerErrorKind::BadMap, false}};
    for (const Case& c : cases) {
        PickerWorld r(core::Mode::Classic, 1);
        // The body is swapped before the step, because the choice made by the step carries the
        // flag checked below.
        r.drafts().list[0].body = c.body;
        // With one draft the list has 12 entries, so stepping back from 0 lands on that draft at
        // 11.
        choose_room_map(r.w(), -1, false);
        const auto* shown = std::get_if<menu::room_map::Draft>(&r.w().resource<OnlineUi>().map_upload);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->battle_royale, c.battle_royale);
        choose_room_map(r.w(), 1, true);
        EXPECT_TRUE(r.net().queue.empty());
        EXPECT_EQ(r.net().last_error, net::DisconnectReason{net::reason::Server{{.kind = c.error}}});
        // rfind with position 0 tests for a prefix, so "Rascunho 1/0/br" and "Rascunho 1/0" both
        // pass.
        EXPECT_EQ(r.shown().rfind("Rascunho 1/0", 0), 0u) << "the row still shows the draft";
    }
}

}  // namespace
}  // namespace kestrova::client::online_menu
