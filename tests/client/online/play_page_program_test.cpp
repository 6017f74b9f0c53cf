// The online play page in the whole program, headless: what a player with
// and without an account sees, where the arrows take the selection and the
// hint under the page, the join card while a code is typed, the pointer on
// the column's buttons, and no selection drawn on touch; and, when
// KESTROVA_RENDER_SHOTS names a folder, pictures of the page in its states
// at three window sizes and in three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "client/friends_menu/friends_menu.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
namespace pr = protocol::presence;
using namespace kestrova::client::menu;
using client::Lang;
using engine::KeyCode;

// Seven friends covering each presence: two offline and five online, of whom two are in lobbies
// (one with places, one full), one is playing and two are just online. The tests expect texts such
// as "5 Online" and "2 offline" counted from this list, so change them together.
protocol::FriendsView friends_view() {
    protocol::FriendsView v;
    v.friends = {{11, "ZeDaPicareta", pr::Offline{}, false},
                 {12, "BiaBrasa", pr::Lobby{"QWER", core::Mode::GoldRush, 2, 4}, false},
                 {13, "UmNomeMuitoMuitoComprido30chr", pr::Online{}, false},
                 {14, "GabiPavio", pr::Playing{core::Mode::Paint}, false},
                 {15, "Tonho", pr::Lobby{"ZXCV", core::Mode::Classic, 4, 4}, false},
                 {16, "MaluMineiro", pr::Online{}, false},
                 {17, "Duda", pr::Offline{}, false}};
    return v;
}

// Runs the program without a window and reads the page back from the world: the texts drawn under
// the menu's roots, the entries behind the selection, and the pulse and caret components. Tests
// set up state by writing resources, then let frames pass before they look.
class OnlinePageProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // Set in the constructor because gtest runs it before SetUp.
    OnlinePageProgram() { no_pictures = true; }
    // The touch layout is set through a function that takes no world, so it would outlast this
    // program and change the layout in later tests of the same process.
    void TearDown() override {
        client::ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    engine::World& w() { return world(); }
    // Goes straight to the page by writing the menu state, with Home on the back stack as if the
    // player had come from there. The account is set before the frames run, so the page is drawn
    // for the right player; having a token at all is what makes the tests' player signed in.
    void open(bool signed_in, Lang lang = Lang::En) {
        auto s = w().resource_mut<client::settings::Settings>();
        s->lang = lang;
        if (signed_in)
            s->account_token = "t";
        else
            s->account_token.reset();
        auto st = w().resource_mut<MenuState>();
        st->back = {{MenuPage::Home, 0, 0}};
        st->page = MenuPage::Players;
        st->selected = 0;
        settle();
    }
    // A change to a resource shows in the drawn entities only after the systems have run, so a few
    // frames pass before anything is checked.
    void settle() {
        for (int i = 0; i < 4; ++i) application.update();
    }
    // One frame takes the injected key, then four more let the page follow the new selection.
    void tap(KeyCode k) {
        engine::inject_key_tap(engine::injected_input(w()), k);
        application.update();
        settle();
    }
    // Walks the tree depth first, an entity's own text before its children's. Each string is the
    // full value of one text component.
    std::vector<std::string> texts_under(engine::Entity e) {
        std::vector<std::string> out;
        if (const auto* t = w().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = w().get<engine::Children>(e))
            for (const engine::Entity k : c->list)
                for (auto& s : texts_under(k)) out.push_back(std::move(s));
        return out;
    }
    // Compares whole texts, not parts: a label inside a longer sentence does not count, and a text
    // split over several entities must be looked up piece by piece.
    long count(const std::string& text) {
        long n = 0;
        for (const engine::Entity root : w().query<engine::With<MenuRoot>>().entities())
            for (const auto& s : texts_under(root)) n += s == text;
        return n;
    }
    bool shows(const std::string& text) { return count(text) > 0; }
    // Works out the list again from the current menu state, so the indexes match the page as it is
    // now and not as it was before a key.
    std::vector<MenuEntry> entries() {
        const MenuState& st = w().resource<MenuState>();
        return page_entries(st.page, st.arg, core::Mode::Classic, page_context(w(), st), false);
    }
    // at() throws when the selection lies beyond the list, so a bad index fails the test instead
    // of reading past the end.
    EntryKind selected_kind() { return entries().at(w().resource<MenuState>().selected).kind; }
    // Finds the first drawn selectable whose index leads to an entry of this kind. The index is
    // checked against the list before use. If nothing matches, the test is marked failed but goes
    // on, and the caller gets the null entity.
    engine::Entity item(EntryKind kind) {
        const auto list = entries();
        engine::Entity found = engine::Entity::null();
        w().query<const client::ui::Selectable>().each([&](engine::Entity e, const client::ui::Selectable& r) {
            if (found.is_null() && r.index < list.size() && list[r.index].kind == kind) found = e;
        });
        EXPECT_FALSE(found.is_null()) << int(kind);
        return found;
    }
    std::size_t pulses() { return w().query<const client::ui::Pulse>().entities().size(); }
};

TEST_F(OnlinePageProgram, SignedOutTheCardsTheNameRowAndTheSignInColumn) {
    open(false);
    for (const char* t : {"Create room", "Join with code", "Type code", "Your name", "Friends", "Sign in or sign up",
                          "Creates a private room: share the code with friends"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_EQ(count("Create room"), 2) << "the title and the button";
    EXPECT_EQ(pulses(), 1u) << "the selected card pulses";
    // The entries are CreateRoom, CodeField, NameField and SignIn, but the arrows follow the
    // picture and not that order: right from the code card jumps over the name row to the column.
    tap(KeyCode::ArrowRight);
    EXPECT_EQ(selected_kind(), EntryKind::CodeField);
    EXPECT_TRUE(shows("Type the 4-letter code a friend gave you"));
    tap(KeyCode::ArrowRight);
    EXPECT_EQ(selected_kind(), EntryKind::SignIn);
    EXPECT_FALSE(shows("Type the 4-letter code a friend gave you")) << "no hint on the sign-in button";
    tap(KeyCode::ArrowLeft);
    tap(KeyCode::ArrowDown);
    EXPECT_EQ(selected_kind(), EntryKind::NameField);
    EXPECT_TRUE(shows("How others see you (without an account)"));
    // Up from the name row goes to the create card even though the selection came down from the
    // code card.
    tap(KeyCode::ArrowUp);
    EXPECT_EQ(selected_kind(), EntryKind::CreateRoom);
}

TEST_F(OnlinePageProgram, SignedInTheFriendsColumn) {
    open(true);
    EXPECT_TRUE(shows("Loading…")) << "before the friends list";
    // The list is written straight into the page's state, so no server is needed to leave the
    // loading text behind.
    w().resource_mut<client::online_menu::OnlineUi>()->friends = friends_view();
    settle();
    for (const char* t : {"Friends now", "5 Online", "BiaBrasa", "MaluMineiro", "GabiPavio", "Classic · 4/4 (full)",
                          "2 offline", "All friends"})
        EXPECT_TRUE(shows(t)) << t;
    // Fifteen letters and the ellipsis make the 16.
    EXPECT_TRUE(shows("UmNomeMuitoMuit…")) << "a nickname cut to 16";
    EXPECT_FALSE(shows("ZeDaPicareta")) << "offline friends are only counted";
    EXPECT_FALSE(shows("Your name")) << "no name row with an account";
    // Create card, code card, then the column. Its first row is BiaBrasa, the one friend whose
    // lobby has a free place (2 of 4).
    tap(KeyCode::ArrowRight);
    tap(KeyCode::ArrowRight);
    EXPECT_EQ(selected_kind(), EntryKind::MemberRow) << "the first row of the column";
    EXPECT_FALSE(shows("Creates a private room: share the code with friends"));
    tap(KeyCode::ArrowLeft);
    EXPECT_EQ(selected_kind(), EntryKind::CodeField) << "left from the row's first button";
    tap(KeyCode::ArrowRight);
    // The other online friends are plain rows that cannot be selected, so one step down from the
    // only selectable row reaches the button for all friends.
    tap(KeyCode::ArrowDown);
    EXPECT_EQ(selected_kind(), EntryKind::Friends);
    tap(KeyCode::Enter);
    EXPECT_EQ(w().resource<MenuState>().page, MenuPage::Friends);
}

TEST_F(OnlinePageProgram, TheJoinCardWhileACodeIsTyped) {
    open(false);
    // A code kept from before fills the boxes, but without an edit the card still offers to type
    // one.
    w().resource_mut<client::online_menu::OnlineUi>()->room_code = "XY";
    settle();
    EXPECT_TRUE(shows("X"));
    EXPECT_TRUE(shows("Type code"));
    tap(KeyCode::ArrowRight);
    tap(KeyCode::Enter);
    // Fatal on purpose: the next line dereferences the edit, which exists only if Enter opened the
    // field.
    ASSERT_TRUE(w().resource<MenuState>().edit);
    // Two letters put the caret in the third box, and there must be exactly one.
    w().resource_mut<MenuState>()->edit->buffer = "AB";
    settle();
    EXPECT_TRUE(shows("Join room"));
    EXPECT_TRUE(shows("A"));
    EXPECT_FALSE(shows("Type code"));
    EXPECT_EQ(w().query<const client::ui::Caret>().entities().size(), 1u) << "the cursor in the third box";
}

TEST_F(OnlinePageProgram, ThePointerOnTheColumnsButtons) {
    open(false);
    // Goes through the entity's place on the screen, so this also covers the link from a drawn
    // button to its menu entry, which the key tests do not.
    click(item(EntryKind::SignIn));
    EXPECT_EQ(w().resource<MenuState>().page, MenuPage::SignIn);
}

TEST_F(OnlinePageProgram, NothingDrawnSelectedOnTouch) {
    // Both the input kind and the layout are switched before the page opens, so no frame draws it
    // with a selection first.
    w().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    open(false);
    EXPECT_EQ(pulses(), 0u);
    EXPECT_TRUE(shows("Sign in or sign up"));
}

// Pictures for looking at by eye.
class OnlinePageShots : public kestrova::testing::DataFolderTest {};

TEST_F(OnlinePageShots, Screenshots) {
    // Without the variable the test is skipped, not passed, so a normal run writes no pictures.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "online_page";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    const Screen screens[] = {{"1440x810", false, "wide"}, {"390x844", false, "narrow"}, {"810x1440", true, "tall"}};
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    for (const Screen& screen : screens) {
        // The environment is set before the program is built, and each window size gets a fresh
        // program.
        env_.set("KESTROVA_WINDOW", screen.window);
        // Unset explicitly when not wanted, so a value from an earlier round or from the caller's
        // shell cannot turn a mouse layout into a touch one.
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        // Twenty frames let the page and its animations settle before the picture is asked for;
        // two more run before the caller changes the state again. A name looks like
        // "signed-out-pt-wide.png".
        const auto shoot = [&](const std::string& name) {
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            for (int i = 0; i < 2; ++i) program.update();
        };
        // Also closes the edit, since the typing picture leaves one open and it would show in the
        // next picture.
        const auto open = [&](std::size_t selected) {
            auto st = w.resource_mut<MenuState>();
            st->back = {{MenuPage::Home, 0, 0}};
            st->page = MenuPage::Players;
            st->selected = selected;
            st->edit.reset();
        };
        // Four pictures in each of three languages and three windows, 36 in all. The index l picks
        // both the language and its tag, so the order of langs and of the tags must agree.
        for (std::size_t l = 0; l < 3; ++l) {
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = langs[l];
            w.resource_mut<client::settings::Settings>()->account_token.reset();
            // Wears a catalogue item so the player's own miner is not the default one. Index 3
            // needs at least four items in the catalogue.
            w.resource_mut<client::settings::Settings>()->looks.skin =
                std::string(protocol::cosmetic_catalogue()[3].key);
            {
                // The round before ended signed in with friends and an invitation; without
                // clearing them the signed-out and loading pictures would show old data.
                auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                ui->friends.reset();
                ui->kept_invites.clear();
                ui->room_code.clear();
            }
            open(0);
            shoot("signed-out-" + tag);
            open(1);
            client::text_input::TextEdit typing;
            typing.buffer = "AB";
            typing.opened = true;
            typing.field = client::text_input::TextField::RoomCode;
            w.resource_mut<MenuState>()->edit = typing;
            shoot("typing-" + tag);
            // A token with the friends list still unset is the loading state, so this comes before
            // the list is filled in.
            w.resource_mut<client::settings::Settings>()->account_token = "t";
            open(0);
            shoot("loading-" + tag);
            // Frames have already run, so the invitation is stamped with the program's present
            // time and not with 0.
            const float now = w.resource<engine::Time>().elapsed_secs();
            {
                auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                ui->friends = friends_view();
                ui->kept_invites = {{3, "LuaDinamite", "ABCD", core::Mode::BattleRoyale, now}};
            }
            // Entry 2 is the invitation, the first row of the column after the two cards.
            open(2);
            shoot("signed-in-" + tag);
        }
    }
}

}  // namespace
