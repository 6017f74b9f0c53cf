// The room page in the whole program, headless, over room views as the
// server sends them: what the host, a guest and a ranked room's player see,
// the page following a guest who gets ready, the pointer on the Ready button
// and the name row; and, when KESTROVA_RENDER_SHOTS names a folder, pictures
// of the page in its states at three window sizes and in three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/app/app.hpp"
#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/net/net.hpp"
#include "client/online/lobby/scroll.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/select.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
namespace net = kestrova::client::net;
using namespace kestrova::client::menu;
using client::Lang;

// Connected unless a test says otherwise, since a default-made view is not relied on for that.
protocol::MemberView member(std::string name, bool ready = false) {
    protocol::MemberView m;
    m.name = std::move(name);
    m.ready = ready;
    m.connected = true;
    return m;
}

// `you` is the index of the viewing player in `members`; 0 is the host in these tests and 1 or
// more a guest. Bots are off, so a lone host is told that someone is missing. The rules belong to
// the mode: a test that changes the mode has to replace both.
protocol::RoomView room_of(std::vector<protocol::MemberView> members, std::uint8_t you = 0) {
    protocol::RoomView r;
    r.code = "ABCD";
    r.settings.mode = core::Mode::Classic;
    r.settings.rules = client::online_menu::room_default_rules(core::Mode::Classic);
    r.settings.bots = false;
    r.members = std::move(members);
    r.you = you;
    return r;
}

// Shows a room by writing the server's view into Net and opening the Room page, then checks the
// page by the texts found in its entity tree. Buttons are found by matching the entity's index
// against the same entry list the page is made from.
class LobbyProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    LobbyProgram() {
        // Set in the constructor, which gtest runs before SetUp, so the flag is already there when
        // the fixture is set up.
        no_pictures = true;
    }
    engine::World& w() { return world(); }
    // Changes made through this reference are not flagged, so the page does not learn of them by
    // itself. After changing the room, take resource_mut<net::Net>() once without the bypass, as
    // show() does.
    net::Net& net() { return w().resource_mut<net::Net>().bypass_change_detection(); }
    // Also resets the selection to the first row and the way back to Home and Players. A test that
    // wants another row selected must set it after this call and settle again.
    void show(protocol::RoomView room, Lang lang = Lang::Pt) {
        w().resource_mut<client::settings::Settings>()->lang = lang;
        net().room = std::move(room);
        w().resource_mut<net::Net>();  // changed: the page's key reads it
        auto st = w().resource_mut<MenuState>();
        st->back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
        st->page = MenuPage::Room;
        st->selected = 0;
        settle();
    }
    // Several frames, not one, so that the change is noticed, the page rebuilt and the result laid
    // out before anything is read.
    void settle() {
        for (int i = 0; i < 6; ++i) application.update();
    }
    // Depth first: an entity's own text comes before those of its children. An entity with neither
    // Text nor Children adds nothing.
    std::vector<std::string> texts_under(engine::Entity e) {
        std::vector<std::string> out;
        if (const auto* t = w().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = w().get<engine::Children>(e))
            for (const engine::Entity k : c->list)
                for (auto& s : texts_under(k)) out.push_back(std::move(s));
        return out;
    }
    std::vector<std::string> page_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : w().query<engine::With<MenuRoot>>().entities())
            for (auto& s : texts_under(root)) out.push_back(std::move(s));
        return out;
    }
    bool shows(const std::string& text) { return count(text) > 0; }
    // Compares whole strings, not parts: "Estou pronto" does not count as "Pronto", and a hint
    // that contains "listo" is not counted with the "listo" labels. An EXPECT_FALSE on shows()
    // therefore rules out just that exact wording.
    long count(const std::string& text) {
        const auto all = page_texts();
        return std::count(all.begin(), all.end(), text);
    }
    // Worked out anew from the live state at each call, because the rows depend on the room and on
    // who is looking. A position in this list is the same number as Selectable::index and
    // MenuState::selected.
    std::vector<MenuEntry> entries() {
        const MenuState& st = w().resource<MenuState>();
        return page_entries(st.page, st.arg, core::Mode::Classic, page_context(w(), st), false);
    }
    // A missing button fails the test but does not stop it, and the null entity is returned;
    // assert on it before use where that matters. The entity is good only until the page is
    // rebuilt, so ask for it again rather than keeping it.
    engine::Entity button(EntryKind kind) {
        const auto list = entries();
        engine::Entity found = engine::Entity::null();
        w().query<const client::ui::Selectable>().each([&](engine::Entity e, const client::ui::Selectable& r) {
            if (r.index < list.size() && list[r.index].kind == kind) found = e;
        });
        EXPECT_FALSE(found.is_null()) << int(kind);
        return found;
    }
    // at() throws when the selection lies past the list, which fails the test instead of reading
    // outside it.
    EntryKind selected_kind() { return entries().at(w().resource<MenuState>().selected).kind; }
};

TEST_F(LobbyProgram, WhatTheHostAGuestAndARankedPlayerSee) {
    // One member of four places, with the room's code spread out letter by letter.
    show(room_of({member("Ana")}));
    EXPECT_TRUE(shows("A B C D"));
    EXPECT_TRUE(shows("1/4"));
    EXPECT_TRUE(shows("Começar"));
    EXPECT_TRUE(shows("Falta alguém: chame um amigo ou ligue os bots")) << "alone with bots off";
    EXPECT_TRUE(shows("Compartilhar convite"));
    EXPECT_TRUE(shows("Sair da sala"));

    protocol::RoomView guest = room_of({member("Ana"), member("Bia")}, 1);
    // show() selects row 0, which for a guest is the Ready button; the hint about Enter below
    // depends on that.
    show(guest);
    EXPECT_FALSE(shows("Começar")) << "a guest has no Start";
    EXPECT_TRUE(shows("Estou pronto"));
    EXPECT_TRUE(shows("aguardando"));
    guest.members[1].ready = true;
    show(guest);
    EXPECT_TRUE(shows("Pronto"));
    EXPECT_TRUE(shows("Enter: não estou pronto")) << "the Ready button is selected";
    // With the selection off the Ready button, the hint gives way to the message about waiting for
    // the host.
    w().resource_mut<MenuState>()->selected = 1;
    settle();
    EXPECT_TRUE(shows("Esperando o anfitrião começar"));

    protocol::RoomView ranked = room_of({member("Ana"), member("Bia"), member("Caio"), member("Duda")}, 2);
    ranked.ranked = true;
    net().found_mode = 0;
    // The match is put 1.2 s in the past, and the page is expected to show 2 as the seconds left.
    // Both found fields are written before show(), which flags Net as changed and runs the frames.
    net().found_at = net().now - 1.2;
    show(ranked, Lang::En);
    EXPECT_TRUE(shows("Match found"));
    EXPECT_TRUE(shows("Starts in"));
    EXPECT_TRUE(shows("2"));
    EXPECT_TRUE(shows("Leave (counts as abandoning)"));
    EXPECT_TRUE(shows("Leaving a ranked match counts as abandoning: last place"));
    EXPECT_FALSE(shows("Share invitation")) << "no share buttons in a ranked room";
    EXPECT_FALSE(shows("I'm ready"));
    // None of the four was made with ready set, so the labels come from the room being ranked and
    // not from the members' own flags.
    EXPECT_EQ(count("ready"), 4)
        << "every member ready, the host too";
}

TEST_F(LobbyProgram, TheHostsPageFollowsAGuestGettingReady) {
    // Bia is the one waited for: Caio is ready, and the host's own unset flag is not counted.
    protocol::RoomView room = room_of({member("Ana"), member("Bia"), member("Caio", true)});
    show(room, Lang::Es);
    EXPECT_TRUE(shows("Esperando a que 1 esté listo"));
    EXPECT_EQ(count("listo"), 1);
    room.members[1].ready = true;
    // Written straight into Net and not through show(), which would open the page afresh; here the
    // page already open has to notice the new view.
    net().room = room;  // the server's next view
    w().resource_mut<net::Net>();
    settle();
    EXPECT_FALSE(shows("Esperando a que 1 esté listo"));
    EXPECT_EQ(count("listo"), 2);
}

// The card follows what the host's row shows and the room map's name, each
// of which may change without a new room view.
TEST_F(LobbyProgram, TheCardFollowsTheShownChoiceAndTheRoomMapsName) {
    show(room_of({member("Ana"), member("Bia")}));
    EXPECT_FALSE(shows("Comunidade..."));
    // Net is left alone here. A page that watched only the room view would go on showing the old
    // text.
    w().resource_mut<client::online_menu::OnlineUi>()->map_upload = room_map::Community{};
    settle();
    EXPECT_TRUE(shows("Comunidade..."));
    w().resource_mut<client::online_menu::OnlineUi>()->map_upload = room_map::Draft{"Grota funda", false, 0};
    settle();
    EXPECT_TRUE(shows("Rascunho: Grota funda"));
}

TEST_F(LobbyProgram, ThePointerOnTheReadyButtonAndTheNameRow) {
    show(room_of({member("Ana"), member("Bia")}, 1));
    w().resource_mut<client::settings::Settings>()->player_name = "Bia";
    // The select sound comes with a change of selection, so pointing at Ready has to start from
    // another row.
    w().resource_mut<MenuState>()->selected = 1;  // away from Ready
    settle();
    ASSERT_FALSE(button(EntryKind::Ready).is_null());
    // The pointer selects once it has moved since the page was built; each
    // move rebuilds the page, so the button is looked up again.
    engine::inject_cursor(*w().resource_mut<engine::InjectedInput>(), {1, 1});
    application.update();
    // Reads off the sounds made so far, so that those gathered below come from pointing at the
    // button.
    for ([[maybe_unused]] const auto& m : w().read_messages<client::audio::PlaySfx>()) {
    }
    point_at(button(EntryKind::Ready));
    EXPECT_EQ(selected_kind(), EntryKind::Ready);
    std::vector<std::uint32_t> sounds;
    for (const auto& m : w().read_messages<client::audio::PlaySfx>()) sounds.push_back(m.id);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 17u), sounds.end()) << "the select sound";
    click(button(EntryKind::Ready));
    ASSERT_FALSE(net().queue.empty());
    // The click's message is looked for in the queue, where it waits while the link is not
    // welcomed.
    EXPECT_EQ(net().queue.back(), protocol::ClientMsg{protocol::client_msg::Ready{true}}) << "a click gets ready";

    // The click lands on a row, and the opened field is then seen in MenuState::edit.
    click(button(EntryKind::NameField));
    const auto& edit = w().resource<MenuState>().edit;
    ASSERT_TRUE(edit.has_value()) << "the name field opened";
    EXPECT_EQ(edit->field, client::text_input::TextField::PlayerName);
}

// The narrow touch window stacks the whole page in one column over the
// action bar: a battle royale host's card runs past it, so the column
// scrolls to the row the keys select and back.
class TallLobby : public kestrova::testing::DataFolderTest {};

TEST_F(TallLobby, TheColumnScrollsToTheSelectedRowAndBack) {
    // The window and touch switches are set before the program is built so that it starts with
    // them; this is why the test builds its own program.
    env_.set("KESTROVA_WINDOW", "405x720");
    env_.set("KESTROVA_TOUCH", "1");
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    program.update();
    auto& w = program.world();
    protocol::RoomView room = room_of({}, 0);
    room.settings.mode = core::Mode::BattleRoyale;
    room.settings.rules = client::online_menu::room_default_rules(core::Mode::BattleRoyale);
    room.settings.rules.team_size = 2;
    for (int i = 0; i < 3; ++i) room.members.push_back(member("Mineiro " + std::to_string(i + 1)));
    // Taken without the bypass, so this one write both sets the room and flags the change.
    w.resource_mut<net::Net>()->room = room;
    {
        auto st = w.resource_mut<MenuState>();
        st->back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
        st->page = MenuPage::Room;
        st->selected = 0;
    }
    const auto settle = [&] {
        for (int i = 0; i < 8; ++i) program.update();
    };
    settle();
    const auto list = page_entries(MenuPage::Room, 0, core::Mode::Classic, page_context(w, w.resource<MenuState>()),
                                   false);
    // The list's size stands for "not found". The two assertions below stop the test there, before
    // such a value could be used as a selection.
    std::size_t first = list.size(), rules = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (first == list.size() && list[i].kind == EntryKind::RoomMode) first = i;
        if (list[i].kind == EntryKind::Rules) rules = i;
    }
    ASSERT_LT(rules, list.size());
    ASSERT_LT(first, list.size());
    // Whether row `index` of the column lies whole inside it.
    const auto whole = [&](std::size_t index) {
        // The optionals stay empty when the column or the row has no laid-out node. That case
        // returns false but also records a failure, so an ASSERT_FALSE on this result can't pass
        // merely because the row is missing.
        std::optional<engine::ui::ComputedNode> column, row;
        w.query<const client::lobby::RoomColumn, const engine::ui::ComputedNode>().each(
            [&](const client::lobby::RoomColumn&, const engine::ui::ComputedNode& c) { column = c; });
        w.query<const client::ui::Selectable, const engine::ui::ComputedNode>().each(
            [&](const client::ui::Selectable& s, const engine::ui::ComputedNode& c) {
                // A node of no height is passed over, as it would count as lying inside wherever
                // it fell within the column.
                if (s.index == index && c.height > 0) row = c;
            });
        EXPECT_TRUE(column && row) << index;
        if (!column || !row) return false;
        // Only the vertical edges count, and touching is allowed: in a column from 100 to 500, a
        // row 40 high fits at 460 and not at 461.
        return row->y >= column->y && row->y + row->height <= column->y + column->height;
    };
    // The starting condition: if the row were already in view, the checks after the selection
    // moves would prove nothing about scrolling.
    ASSERT_FALSE(whole(rules)) << "the card runs past the action bar in this window";
    w.resource_mut<MenuState>()->selected = rules;
    settle();
    EXPECT_TRUE(whole(rules));
    // Shows that the row came into view by scrolling and not through a changed layout.
    EXPECT_GT(w.resource<kestrova::client::touch::ScrollDrag>().offset, 0);
    w.resource_mut<MenuState>()->selected = first;
    settle();
    EXPECT_TRUE(whole(first)) << "back up to the mode row";
}

// Pictures for looking at by eye: the host, a guest, a dropped member, a
// ranked room and a 16-member battle royale, wide, at 800 × 600 and as the
// narrow portrait touch layout, in the three languages.
class LobbyShots : public kestrova::testing::DataFolderTest {};

// Compares no pixels: it writes the pictures and leaves the judging to whoever looks at them.
// Without the folder it is skipped, so an ordinary run does not pay for three programs and their
// drawing.
TEST_F(LobbyShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "lobby";
    std::filesystem::create_directories(dir);
    // The third name is long on purpose of layout: it shows how a member's row copes with little
    // width.
    protocol::RoomView host = room_of({member("Ana"), member("Bia", true), member("Caio Henrique Albuquerque")});
    host.settings.bots = true;
    host.settings.map = core::map_choice::Fixed{core::Trick(3)};
    // Takes the key from the catalogue by position, which needs at least six cosmetics in it.
    host.members[1].looks.skin = std::string(protocol::cosmetic_catalogue()[5].key);
    protocol::RoomView guest = room_of({member("Ana"), member("Bia")}, 1);
    // Copied after the host's room is complete, so bots, map and skin are the same and only the
    // connection differs.
    protocol::RoomView dropped = host;
    dropped.members[2].connected = false;
    protocol::RoomView ranked = room_of({member("Ana"), member("Bia"), member("Caio"), member("Duda")}, 1);
    ranked.ranked = true;
    // Gives the four members the values 150, 600, 1050 and 1500, so that their badges differ.
    for (std::size_t i = 0; i < 4; ++i)
        ranked.members[i].rank = protocol::RankBadge{std::int32_t(450 * i + 150), std::nullopt};
    protocol::RoomView royale = room_of({}, 0);
    royale.settings.mode = core::Mode::BattleRoyale;
    royale.settings.rules = client::online_menu::room_default_rules(core::Mode::BattleRoyale);
    royale.settings.rules.team_size = 2;
    royale.settings.bots = true;
    for (int i = 0; i < 16; ++i) {
        // Every third member from the first is ready, six of the sixteen; i / 2 puts them in
        // pairs, teams 0 to 7, in line with the team size of 2.
        protocol::MemberView m = member("Mineiro " + std::to_string(i + 1), i % 3 == 0);
        m.team = std::uint8_t(i / 2);
        royale.members.push_back(m);
    }
    royale.members[5].connected = false;
    protocol::RoomView royale_host = royale;
    // Keeps members 0 to 2: a full team 0 and a team 1 with one place open. The dropped member 5
    // goes with the rest.
    royale_host.members.resize(3);
    protocol::RoomView royale_guest = royale_host;
    royale_guest.you = 2;
    struct Shot {
        const char* name;
        // Points at a room declared above, which has to outlive the loop; the room is copied into
        // Net for each picture, so several shots can share one.
        const protocol::RoomView* room;
        Lang lang;
        bool draft = false;
        bool rules = false;  // the Rules row selected, at the column's end when narrow
    };
    const Shot shots[] = {{"host-pt", &host, Lang::Pt},       {"host-en", &host, Lang::En},
                          {"guest-es", &guest, Lang::Es},     {"dropped-en", &dropped, Lang::En},
                          {"ranked-pt", &ranked, Lang::Pt},   {"ranked-es", &ranked, Lang::Es},
                          {"royale16-en", &royale, Lang::En}, {"royale16-pt", &royale, Lang::Pt},
                          {"royale-host-es", &royale_host, Lang::Es}, {"royale-guest-pt", &royale_guest, Lang::Pt},
                          {"guest-en", &guest, Lang::En}, {"draft-pt", &host, Lang::Pt, true},
                          {"draft-en", &host, Lang::En, true},
                          {"royale-host-rules-es", &royale_host, Lang::Es, false, true}};
    // One program is built per window, and the shots run through it in turn. Whatever one shot
    // sets must therefore be set again or cleared by the next. Fourteen shots in three windows
    // make 42 files.
    for (const auto& [window, touch, suffix] :
         {std::tuple{"1440x810", false, "wide"}, std::tuple{"800x600", false, "800"},
          std::tuple{"810x1440", true, "tall"}}) {
        env_.set("KESTROVA_WINDOW", window);
        if (touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // draw_no_pictures is not called here, unlike in TallLobby, because this test needs the
        // page drawn.
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        for (const Shot& shot : shots) {
            w.resource_mut<client::settings::Settings>()->lang = shot.lang;
            auto& n = w.resource_mut<net::Net>().bypass_change_detection();
            n.room = *shot.room;
            // Put back to kNoMode for ordinary rooms, or the found match of a ranked shot would
            // carry over into the next one.
            n.found_mode = shot.room->ranked ? 0 : net::kNoMode;
            // Counted back from the present, so each ranked picture starts from the same point of
            // the countdown however long the earlier shots took.
            n.found_at = n.now - 1.2;
            w.resource_mut<net::Net>();
            // The empty choice clears the draft left by an earlier shot.
            w.resource_mut<client::online_menu::OnlineUi>()->map_upload =
                shot.draft ? RoomMapChoice{room_map::Draft{"Minha caverna", false}} : RoomMapChoice{};
            auto st = w.resource_mut<MenuState>();
            st->back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
            st->page = MenuPage::Room;
            st->selected = 0;
            if (shot.rules) {
                // Looked up after the room is in place, since the rows depend on it. If there is
                // no Rules row, the selection stays at 0.
                const auto list = page_entries(MenuPage::Room, 0, core::Mode::Classic, page_context(w, *st), false);
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (list[i].kind == EntryKind::Rules) st->selected = i;
            }
            // Time for the rebuilt page to settle, scrolling included, before the picture is asked
            // for.
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (std::string(shot.name) + "-" + suffix + ".png")).string());
            // The request is carried out by the frames that follow, so they must run before the
            // next shot changes the page.
            for (int i = 0; i < 2; ++i) program.update();
        }
    }
}

}  // namespace
