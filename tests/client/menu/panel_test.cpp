// The standard entry list: the window of rows around the selection, which
// map a map row names, the slot strip, the room map's label, and the rows the
// panel builder makes for each row class.
#include "client/menu/panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "client/menu/draw.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/map_label.hpp"
#include "client/menu/row_text.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/select.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/text/text.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace menu = kestrova::client::menu;
namespace tx = kestrova::engine::text;
using menu::EntryKind;
using menu::MenuPage;
using namespace widget_test;

// The window holds 12 rows, or 16 on the leaderboard, and starts half a window above the selection
// unless an end of the list is in the way.
TEST(PanelWindow, KeepsTheSelectionInTheMiddleOfTwelveRows) {
    struct Case {
        MenuPage page;
        std::size_t n, selected;
        bool touch;
        menu::PanelWindow want;
    };
    // The wanted values are first row, row count, more above and more below. Row 20 starts at 20 -
    // 6 = 14, row 2 is held at 0, and row 29 is held at 30 - 12 = 18. The leaderboard starts at 20
    // - 8 = 12. Options and touch show the full list.
    const Case cases[] = {
        {MenuPage::Rules, 30, 20, false, {14, 12, true, true}},
        {MenuPage::Rules, 30, 2, false, {0, 12, false, true}},
        {MenuPage::Rules, 30, 29, false, {18, 12, true, false}},
        {MenuPage::Rules, 12, 11, false, {0, 12, false, false}},
        {MenuPage::Leaderboard, 30, 20, false, {12, 16, true, true}},
        {MenuPage::Options, 30, 20, false, {0, 30, false, false}},
        {MenuPage::Rules, 30, 20, true, {0, 30, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu::panel_window(c.page, c.n, c.selected, c.touch), c.want)
            << static_cast<int>(c.page) << " n=" << c.n << " selected=" << c.selected;
}

TEST(EntryMapPick, ChecksTheMapAgainstTheRegistryAndTheMode) {
    using core::map_choice::Custom;
    using core::map_choice::Fixed;
    using core::map_choice::Random;
    // The default arena is what the lookup falls back to whenever a chosen map cannot be used.
    const core::MapChoice first = Fixed{};
    const auto map_choice = menu::entry(EntryKind::MapChoice);
    const auto room_map = menu::entry(EntryKind::RoomMap);

    // One net is changed step by step, so each check depends on the settings left by those before
    // it.
    client::net::Net net;
    EXPECT_EQ(menu::entry_map_pick(room_map, {}, nullptr), first) << "no room";
    net.room.emplace();
    core::MapId unknown;
    unknown.bytes[0] = 0x5a;
    net.room->settings.map = Custom{unknown};
    EXPECT_EQ(menu::entry_map_pick(room_map, {}, &net), first) << "an unregistered map";
    net.room->settings.mode = core::Mode::BattleRoyale;
    net.room->settings.map = Fixed{core::Trick::Cristal};
    EXPECT_EQ(menu::entry_map_pick(room_map, {}, &net), first) << "battle royale plays no trick arena";
    // The random choice names no arena, so it passes in battle royale where a fixed one is
    // refused.
    net.room->settings.map = Random{};
    EXPECT_EQ(menu::entry_map_pick(room_map, {}, &net), core::MapChoice(Random{}));

    // From here the map comes from the local set-up, which remembers one choice per mode and needs
    // no net.
    client::session::LocalSetup setup;
    EXPECT_EQ(menu::entry_map_pick(map_choice, setup, nullptr), first) << "nothing remembered";
    setup.maps[core::Mode::Classic] = Fixed{core::Trick::Paiol};
    EXPECT_EQ(menu::entry_map_pick(map_choice, setup, nullptr), core::MapChoice(Fixed{core::Trick::Paiol}));
    setup.maps[core::Mode::Classic] = Custom{unknown};
    EXPECT_EQ(menu::entry_map_pick(map_choice, setup, nullptr), first);
    // The community flag overrides the remembered map, so the unusable id stored just above no
    // longer matters and the answer is random.
    setup.community = true;
    EXPECT_EQ(menu::entry_map_pick(map_choice, setup, nullptr), core::MapChoice(Random{}));
    setup.community = false;
    setup.mode = core::Mode::BattleRoyale;
    // A local battle royale has no map to name and gives no value, unlike the room row, which
    // falls back to the first arena. The last check gives no value for another reason: Bots is not
    // a map row.
    EXPECT_EQ(menu::entry_map_pick(map_choice, setup, nullptr), std::nullopt);
    EXPECT_EQ(menu::entry_map_pick(menu::entry(EntryKind::Bots), setup, nullptr), std::nullopt);
}

TEST(SlotStrip, PeopleThenBotsThenEmptyPlaces) {
    using K = menu::SlotLook::Kind;
    // People are numbered from 1, bots share one label, and a place without either shows a dash.
    const auto two_and_one = menu::slot_strip(2, 1);
    EXPECT_EQ(two_and_one, (std::array<menu::SlotLook, 4>{
                               {{K::Person, "1"}, {K::Person, "2"}, {K::Bot, "CPU"}, {K::Empty, "-"}}}));
    // Four people and three bots are more than the four places hold. People are placed first, so
    // no bot is shown.
    const auto four = menu::slot_strip(4, 3);
    for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(four[j].kind, K::Person) << j;
}

TEST(AccountRowPayloads, InEntryOrder) {
    EXPECT_TRUE(menu::account_row_payloads({menu::entry(EntryKind::Play)}).empty());
    // The Quit row between the two account rows must be skipped without leaving a hole, and the
    // payloads must keep the order of the rows.
    const std::vector<menu::MenuEntry> rows{menu::row_entry(EntryKind::AccountRow, 13, 0),
                                            menu::entry(EntryKind::Quit),
                                            menu::row_entry(EntryKind::AccountRow, 16, 4)};
    EXPECT_EQ(menu::account_row_payloads(rows), (std::vector<menu::RowPayload>{{13, 0}, {16, 4}}));
}

TEST(RoomMapLabel, NamesTheRoomsMap) {
    using menu::Lang;
    kestrova::protocol::RoomSettings br;
    // A fixed arena is stored on purpose: in battle royale the label must ignore it and say that
    // the map is generated.
    br.mode = core::Mode::BattleRoyale;
    br.map = core::map_choice::Fixed{core::Trick::Termal};
    kestrova::protocol::RoomSettings lost;
    // This id is not registered, so the label falls back to the name of the default arena, as the
    // map lookup does.
    core::MapId unknown;
    unknown.bytes[3] = 9;
    lost.map = core::map_choice::Custom{unknown};
    kestrova::protocol::RoomSettings classic;
    classic.map = core::map_choice::Fixed{};
    struct Case {
        Lang lang;
        menu::RoomMapChoice choice;
        const kestrova::protocol::RoomSettings* settings;
        std::string want;
    };
    // The draft cases sit on the length limit: 14 characters are kept whole, while 15 are cut to
    // 13 plus the ellipsis, which makes 14 again. The community and draft choices replace the map
    // in the settings, so the classic room's own arena does not appear.
    const Case cases[] = {
        {Lang::En, menu::room_map::Settings{}, &br, "Generated"},
        {Lang::En, menu::room_map::Settings{}, &lost,
         std::string(menu::arena_name(Lang::En, core::map_choice::Fixed{}))},
        {Lang::Es, menu::room_map::Community{}, &classic, "Comunidad..."},
        {Lang::En, menu::room_map::Draft{"Fourteen chars", false}, &classic, "Draft: Fourteen chars"},
        {Lang::En, menu::room_map::Draft{"Fifteen chars!!", false}, &classic, "Draft: Fifteen chars…"},
        {Lang::Pt, menu::room_map::Draft{"Mina", true}, &classic, "Rascunho: Mina (BR não vai para sala)"},
    };
    for (const Case& c : cases) EXPECT_EQ(menu::room_map_label(c.lang, c.choice, *c.settings), c.want);
}

// The panel of a page built into a bare world.
class PanelBuild : public WidgetWorld {
  protected:
    // Builds the panel from the fixture's members and returns its root. The build record points
    // into those members, so they have to outlive the build. A test must set net, edit, setup or
    // b.editing before the call, since they are read here.
    engine::Entity build_page(MenuPage page, std::vector<menu::MenuEntry> rows, std::size_t selected) {
        entries = std::move(rows);
        // A test may build more than once, and texts left from an earlier call would no longer
        // line up with the entries by index.
        row_texts.clear();
        menu::PageContext context;
        context.settings = &settings;
        context.edit = edit;
        // Having a net at all makes this page one opened from a room, and the list read-only
        // further down. Without one the panel gets a null pointer and edits the local rules.
        context.net = net ? &*net : nullptr;
        context.from_room = net.has_value();
        for (const auto& e : entries)
            row_texts.push_back(menu::menu_row_text(e, settings, setup, capture, context, page, 0));
        b.page = page;
        b.entries = &entries;
        b.row_texts = &row_texts;
        b.selected = selected;
        b.settings = &settings;
        b.setup = &setup;
        b.net = context.net;
        b.assets = &assets;
        b.capture = &capture;
        b.context = context;
        b.list.read_only = net.has_value();
        return build([&](engine::ChildSpawner& p) { menu::build_menu_panel(p, b); });
    }
    // Row nodes by their entry index.
    std::vector<std::size_t> rows() {
        // The order in which a query visits entities is not something to rely on, so the indexes
        // are sorted before they are compared.
        std::vector<std::size_t> out;
        world.query<const ui::Selectable>().each([&](const ui::Selectable& r) { out.push_back(r.index); });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Returns a default entity when no row has this index, so callers ask only for rows they have
    // just built.
    engine::Entity row(std::size_t index) {
        engine::Entity found{};
        world.query<const ui::Selectable>().each([&](engine::Entity e, const ui::Selectable& r) {
            if (r.index == index) found = e;
        });
        return found;
    }
    // The arrows under a node: buttons other than the node itself.
    int buttons_under(engine::Entity e) {
        // Only descendants are counted. A row that is itself a button therefore gives 0 unless it
        // holds arrows.
        int n = 0;
        for (const engine::Entity k : kids(e)) n += world.has<eui::Button>(k) + buttons_under(k);
        return n;
    }
    // The switch pictures under a node (18 × 10).
    std::vector<const eui::ImageNode*> switches(engine::Entity e) {
        // The size is the only mark of a switch picture, so a change to its dimensions must be
        // made here too or the tests will find none.
        std::vector<const eui::ImageNode*> out;
        for (const engine::Entity k : kids(e)) {
            const auto* n = world.get<eui::Node>(k);
            if (n && px(n->width) == 18 && px(n->height) == 10) out.push_back(world.get<eui::ImageNode>(k));
            for (const auto* s : switches(k)) out.push_back(s);
        }
        return out;
    }

    // The build record keeps the addresses of these two lists, which is why they are members and
    // not locals of the build function.
    std::vector<menu::MenuEntry> entries;
    std::vector<menu::MenuRowText> row_texts;
    client::settings::Settings settings;
    client::session::LocalSetup setup;
    std::optional<menu::BindCapture> capture;
    std::optional<client::net::Net> net;
    // Not owned: the test that sets it keeps the edit alive for as long as it builds with it. Null
    // means that nothing is being typed.
    const client::text_input::TextEdit* edit = nullptr;
    menu::PageBuild b;
};

TEST_F(PanelBuild, BuildsTheWindowWithEllipsisLines) {
    const auto root = build_page(MenuPage::Rules, std::vector(30, menu::entry(EntryKind::Respawn)), 20);
    // Selection 20 of 30 gives the window starting at 14, so the expected row indexes are 14 to
    // 25.
    std::vector<std::size_t> want(12);
    std::iota(want.begin(), want.end(), 14);
    EXPECT_EQ(rows(), want);
    const auto all = texts(root);
    // The first text being an ellipsis places one above the rows. A count of two then accounts for
    // the other, for the rows cut off below.
    EXPECT_EQ(all.front(), "…");
    EXPECT_EQ(std::count(all.begin(), all.end(), "…"), 2);
}

TEST_F(PanelBuild, SectionIsOnlyItsHeader) {
    const auto root = build_page(MenuPage::Options,
                                 {menu::indexed(EntryKind::Section, 1), menu::entry(EntryKind::Language)}, 1);
    // The header has no selectable node, so the only index found is 1. Indexes still count the
    // section, which keeps them in step with the entry list.
    EXPECT_EQ(rows(), std::vector<std::size_t>{1});
    const auto section = kids(root).at(0);
    EXPECT_EQ(buttons_under(section), 0);
    EXPECT_EQ(texts(section), std::vector<std::string>{"Audio"});
}

TEST_F(PanelBuild, SwitchesAreButtonsAndPlainSteppersHaveArrows) {
    build_page(MenuPage::Rules, {menu::entry(EntryKind::SuddenDeath), menu::entry(EntryKind::Respawn)}, 0);
    // The switch row is pressed as a whole, so the button is on the row itself and none may be
    // nested in it. The stepper is the reverse: a plain row with one arrow for each direction.
    const auto on_off = row(0), plain = row(1);
    EXPECT_TRUE(world.has<eui::Button>(on_off));
    EXPECT_EQ(buttons_under(on_off), 0) << "no arrows beside a switch";
    ASSERT_EQ(switches(on_off).size(), 1u);
    EXPECT_EQ(switches(on_off)[0]->color.a, 1);
    EXPECT_FALSE(world.has<eui::Button>(plain)) << "outside touch a stepper steps by its arrows";
    EXPECT_EQ(buttons_under(plain), 2);
    EXPECT_TRUE(switches(plain).empty());
}

TEST_F(PanelBuild, RoomRulesSeenByAGuestOnlyRead) {
    net.emplace();
    net->room.emplace();
    // The host is player 0 and this client is player 1, which makes it a guest. The net has to be
    // filled before the page is built.
    net->room->host = 0;
    net->room->you = 1;
    build_page(MenuPage::Rules, {menu::entry(EntryKind::SuddenDeath), menu::entry(EntryKind::Respawn)}, 0);
    ASSERT_EQ(switches(row(0)).size(), 1u);
    // Half opacity shows a switch that can be read but not changed. The stepper loses both arrows
    // for the same reason, so a guest has nothing to press.
    EXPECT_FLOAT_EQ(switches(row(0))[0]->color.a, 0.5f);
    EXPECT_EQ(buttons_under(row(1)), 0);
}

TEST_F(PanelBuild, OnlyTheFieldBeingTypedIntoHasACaretSpan) {
    kestrova::client::text_input::TextEdit edit;
    edit.field = kestrova::client::text_input::TextField::PlayerName;
    // The page without typing is built first and must yield no caret, which shows that the one
    // found in the second pass comes from the edit.
    for (const bool typing : {false, true}) {
        b.editing = typing;
        this->edit = typing ? &edit : nullptr;
        const auto root = build_page(MenuPage::Options, {menu::entry(EntryKind::NameField)}, 0);
        std::vector<std::string> carets;
        // A lambda cannot name itself, so it is passed to itself as an argument in order to
        // recurse. The walk starts at the root just built and leaves out the panel of the earlier
        // pass.
        auto walk = [&](auto&& self, engine::Entity e) -> void {
            if (const auto* span = world.get<tx::TextSpan>(e)) {
                carets.push_back(span->value);
                EXPECT_TRUE(world.has<kestrova::client::ui::Caret>(e));
                EXPECT_TRUE(world.has<tx::Text>(world.parent_of(e))) << "the caret follows the typed text inline";
            }
            for (const engine::Entity k : kids(e)) self(self, k);
        };
        walk(walk, root);
        EXPECT_EQ(carets, typing ? std::vector<std::string>{"_"} : std::vector<std::string>{}) << typing;
    }
}

TEST_F(PanelBuild, SlotStripBeforeThePeopleRow) {
    setup.humans = 2;
    setup.bots = 1;
    const auto root = build_page(MenuPage::NewMatch, {menu::entry(EntryKind::Humans)}, 0);
    // The strip is the first child of the root, ahead of the row it belongs to, and it repeats the
    // two people and one bot of the set-up.
    const auto strip = kids(root).at(0);
    EXPECT_EQ(texts(strip), (std::vector<std::string>{"1", "2", "CPU", "-"}));
}

}  // namespace
