// The toast in the whole program: a friend's invitation through our game
// server shows over Home and F2 takes the player into the friend's room; the
// chips' labels and sizes by device. Pictures of the toasts when
// KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"
#include "server/server_fixture.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace toast = kestrova::client::invite_toast;
namespace sn = kestrova::protocol::social_notice;
using client::AppState;
using client::Lang;
using client::input::InputKind;
using client::menu::MenuPage;

// The tests drive the whole program through application.update() and read the toast back from its
// entity tree, so what is drawn can be checked apart from what Toasts::queue holds.
class ToastProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    ToastProgram() {
        small_window = "480x270";
        // No check reads a picture; the pictures asked for are drawn.
        no_pictures = true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // The link's handshake and the server's answers come on other threads;
    // a loaded machine can keep them waiting for seconds.
    template <typename Pred>
    bool until(Pred pred) {
        // The steady clock does not jump with the system time, so the 30 seconds are real waiting
        // time. The predicate runs after the update and sees the frame just finished.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            application.update();
            if (pred()) return true;
            // Gives the network threads room to run between updates instead of spinning through
            // them.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Reached only when the deadline passes; the callers wrap the result in ASSERT_TRUE, so a
        // timeout ends the test there.
        return false;
    }
    // Polling the link must not mark it as changed, or every look at it would wake systems that
    // watch for changes.
    client::net::Net& net() { return world().get_resource_mut<client::net::Net>().bypass_change_detection(); }
    // Goes straight to the queue and so leaves OnlineUi::kept_invites alone; the tests that need
    // both use take_notices.
    void push(toast::Toast t) { world().resource_mut<toast::Toasts>()->push(std::move(t)); }

    // The toast's nodes, depth first in the order they were built.
    std::vector<engine::Entity> toast_nodes() {
        std::vector<engine::Entity> out;
        const auto roots = world().query<engine::With<toast::ToastRoot>>().entities();
        // The stack pops from its end, so roots and children go in reversed: children A, B are
        // pushed as B, A, and A comes out first with its whole subtree before B.
        std::vector<engine::Entity> stack(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            const engine::Entity e = stack.back();
            stack.pop_back();
            out.push_back(e);
            // An entity without children may lack the component, so the pointer is tested before
            // the list is read.
            if (const auto* c = world().get<engine::Children>(e))
                for (auto it = c->list.rbegin(); it != c->list.rend(); ++it) stack.push_back(*it);
        }
        return out;
    }
    // An empty result is how the tests read "no toast on screen". For an invitation the order is
    // the message, then the Join label or the hint, then the Dismiss label.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const engine::Entity e : toast_nodes())
            if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        return out;
    }
    // The chips' heights as laid out in UI pixels (the touch layout draws
    // them larger on the screen).
    std::vector<float> chip_heights() {
        std::vector<float> out;
        for (const engine::Entity e : toast_nodes())
            if (world().get<engine::ui::Button>(e)) {
                // Dereferenced without a test, so a toast entity with a Button must carry a Node
                // too.
                const engine::ui::Val h = world().get<engine::ui::Node>(e)->height;
                // The height is compared with the two known sizes; anything else becomes -1, which
                // fails the callers' comparisons instead of being left out.
                out.push_back(h == engine::ui::px(24) ? 24.0f : h == engine::ui::px(15) ? 15.0f : -1.0f);
            }
        return out;
    }
    void set_device(InputKind kind) {
        *world().resource_mut<InputKind>() = kind;
        // Both settings have to move together. This call takes no World, so putting the InputKind
        // resource back would not by itself undo the touch layout.
        client::ui::set_touch_layout(kind == InputKind::Touch);
    }
};

// Ana is this program and Bia a bare protocol client. The invitation travels from Bia through a
// running server to Ana's link, becomes a toast, and F2 sends the join back the same way.
TEST_F(ToastProgram, AFriendsInvitationThroughTheServerIsJoinedWithF2) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    const std::int64_t now = std::time(nullptr);
    auto ana = *kestrova::server::add_dev_account(file, "Ana", now);
    auto bia = *kestrova::server::add_dev_account(file, "Bia", now);
    // The friendship needs both account ids, which exist once the accounts are added, so the file
    // is read back, edited and written before the server opens it.
    auto accounts = *kestrova::server::read_accounts(file);
    // Relies on the file keeping the order of creation, Ana at 0 and Bia at 1. The friendship is
    // entered on both sides.
    accounts[0].friends = {bia.account.id};
    accounts[1].friends = {ana.account.id};
    ASSERT_TRUE(kestrova::server::write_accounts(file, accounts));
    kestrova::server::GameServerOptions o;
    o.accounts = std::make_shared<kestrova::server::FileAccounts>(file);
    kestrova::server::testing::ServerFixture server(std::move(o));
    // Has to be in place before sync_server_link opens the wss connection, whose certificate
    // belongs to this test server.
    env_.set("KESTROVA_CA_FILE", server.ca_file());

    {
        // The braces end the mutable handle on the settings before the link code reads the same
        // resource.
        auto s = world().resource_mut<client::settings::Settings>();
        s->server_url = server.server->url("wss");
        s->account_token = ana.token;
        s->lang = Lang::Pt;
    }
    client::online_menu::sync_server_link(world());
    ASSERT_TRUE(until([&] { return net().state == client::net::Connected; }));

    auto friend_client = kestrova::server::testing::person(server, "", bia.token);
    // The room comes first because InviteFriend names an account and no room: the invitation is to
    // the room its sender is in.
    friend_client->send(kestrova::protocol::client_msg::CreateRoom{kestrova::server::testing::classic_settings()});
    const std::string code = friend_client->next<kestrova::protocol::server_msg::Room>().room.code;
    friend_client->send(kestrova::protocol::client_msg::InviteFriend{ana.account.id});
    ASSERT_TRUE(until([&] { return !texts().empty(); })) << "the invitation shows";
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bia te chamou: Clássico", "Entrar [F2]", "Ignorar [F3]"}));

    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::F2);
    // The room is tested before its code is read, since it stays empty until the server has
    // answered the join.
    ASSERT_TRUE(until([&] { return net().room && net().room->code == code; })) << "F2 joins the friend's room";
    EXPECT_TRUE(world().resource<toast::Toasts>().queue.empty());
    EXPECT_TRUE(texts().empty());
    // Waited for separately, as the menu may turn to the room's page some frames after the link
    // has the room.
    ASSERT_TRUE(until([&] { return world().resource<client::menu::MenuState>().page == MenuPage::Room; }));
    // Hangs up while the server still exists: it is a local of this test and is destroyed before
    // the program in the fixture.
    client::net::net_drop_connection(net());
}

// Walks one invitation's card through the queue, touch and gamepad looks, then clicks a chip and
// ends with a notice.
TEST_F(ToastProgram, HintsAndChipsFollowTheJoinStateAndTheDevice) {
    frames(2);
    push(sn::Invite{1, "Bia", "ABCD", kestrova::core::Mode::Paint});
    // The search page makes the invitation unjoinable, so a hint takes the place of the Join chip
    // while Dismiss stays.
    world().resource_mut<client::menu::MenuState>()->page = MenuPage::RankedSearch;
    world().resource_mut<client::settings::Settings>()->lang = Lang::En;
    frames(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bia invited you: Paint", "Leave the queue to join", "Dismiss [F3]"}));
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::F3);
    frames(3);
    EXPECT_TRUE(texts().empty()) << "F3 still dismisses";

    world().resource_mut<client::menu::MenuState>()->page = MenuPage::Home;
    push(sn::Invite{2, "Bia", "ABCD", kestrova::core::Mode::Paint});
    set_device(InputKind::Touch);
    frames(3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bia invited you: Paint", "Join", "Dismiss"}));
    // The loop below would pass on an empty list, so the count is checked first.
    EXPECT_EQ(chip_heights().size(), 2u);
    for (const float h : chip_heights()) EXPECT_EQ(h, 24) << "touch chips";
    set_device(InputKind::Gamepad);
    frames(3);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bia invited you: Paint", "Join [Y]", "Dismiss [X]"}));
    for (const float h : chip_heights()) EXPECT_EQ(h, 15);
    set_device(InputKind::Keyboard);

    // A click on a chip does what its key does.
    std::vector<engine::Entity> chips;
    for (const engine::Entity e : toast_nodes())
        if (world().get<engine::ui::Button>(e)) chips.push_back(e);
    ASSERT_EQ(chips.size(), 2u);
    // The nodes come in build order, so chip 0 is Join and chip 1 is Dismiss.
    click(chips[1]);
    EXPECT_TRUE(world().resource<toast::Toasts>().queue.empty()) << "Dismiss, clicked";

    // A notice has no chips.
    world().resource_mut<toast::Toasts>()->queue.clear();
    // The catalogue has no such item, so its name is shown as a question mark; the single text
    // also proves that no chip labels were built.
    push(sn::Gift{"Ana", "unknown"});
    frames(2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Ana gave you: ?"}));
}

// A chip held down as its toast changes looks (here its language) keeps its
// card and is taken at the release; a toast replaced under the press goes at
// once, and the release dismisses nothing of the one shown now.
TEST_F(ToastProgram, AChipHeldAsItsToastChangesIsTakenAtTheReleaseUnlessTheToastWasReplaced) {
    frames(2);
    // Each button found overwrites the one before, which leaves the last built, Dismiss. A default
    // Entity means that no chip is shown.
    const auto dismiss_chip = [&] {
        engine::Entity last{};
        for (const engine::Entity e : toast_nodes())
            if (world().get<engine::ui::Button>(e)) last = e;
        return last;
    };
    auto& in = *world().resource_mut<engine::InjectedInput>();
    // The pointer has to be on the chip before the button goes down, and a frame passes so that
    // press and release are seen separately.
    const auto press = [&](engine::Entity chip) {
        point_at(chip);
        engine::inject_mouse_button(in, engine::MouseButton::Left, true);
        frames(1);
    };
    // The pointer stays where the press left it, so the release lands on that spot whatever card
    // is there by then.
    const auto release = [&] {
        engine::inject_mouse_button(in, engine::MouseButton::Left, false);
        frames(2);
    };

    push(sn::Invite{1, "Bia", "ABCD", kestrova::core::Mode::Paint});
    frames(2);
    const engine::Entity chip = dismiss_chip();
    ASSERT_NE(chip, engine::Entity{});
    press(chip);
    // Makes sure that the next line is a real change of language; otherwise the card would have no
    // reason to be redrawn.
    ASSERT_NE(world().resource<client::settings::Settings>().lang, Lang::Es);
    world().resource_mut<client::settings::Settings>()->lang = Lang::Es;
    frames(3);
    // The entity itself must survive: the press belongs to it, and a rebuilt card would have a new
    // chip that nobody pressed.
    EXPECT_TRUE(world().alive(chip)) << "the held chip is kept";
    release();
    EXPECT_TRUE(world().resource<toast::Toasts>().queue.empty()) << "the click was taken";
    EXPECT_TRUE(texts().empty());

    push(sn::Invite{2, "Bia", "ABCD", kestrova::core::Mode::Paint});
    frames(2);
    const engine::Entity first = dismiss_chip();
    ASSERT_NE(first, engine::Entity{});
    press(first);
    // Cleared and refilled with no frame between, so the program never sees an empty queue, just
    // another toast at the front.
    world().resource_mut<toast::Toasts>()->queue.clear();
    push(sn::Invite{3, "Caio", "WXYZ", kestrova::core::Mode::Classic});
    frames(2);
    EXPECT_FALSE(world().alive(first)) << "the toast pressed is gone";
    release();
    // The release falls where the new card may have its own Dismiss, yet it must not count as a
    // click there. The size is asserted before texts().front() needs a card.
    ASSERT_EQ(world().resource<toast::Toasts>().queue.size(), 1u) << "the new toast stays";
    // Spanish, because the language set in the first half is still in force.
    EXPECT_EQ(texts().front(), "Caio te invitó: Clásico");
}

TEST_F(ToastProgram, AnInvitationListedOnTheOpenFriendsPageLeavesItsColumnsUncovered) {
    frames(2);
    // Called directly in place of a server event, so that one invitation reaches both the toast
    // queue and the friends page's list.
    client::invite_toast::take_notices(
        world(), {client::net::NetEvent{client::net::event::Invite{"Bia", "ABCD", kestrova::core::Mode::Paint}}});
    frames(2);
    ASSERT_EQ(world().resource<client::online_menu::OnlineUi>().kept_invites.size(), 1u);
    EXPECT_FALSE(texts().empty()) << "over Home";
    world().resource_mut<client::menu::MenuState>()->page = MenuPage::Friends;
    frames(2);
    EXPECT_TRUE(texts().empty()) << "the page lists it with its own Join and Dismiss";
    EXPECT_EQ(world().resource<toast::Toasts>().queue.size(), 1u) << "kept, and still counting";
    // An invitation the page no longer lists shows its toast there.
    world().resource_mut<client::online_menu::OnlineUi>()->kept_invites.clear();
    frames(2);
    EXPECT_FALSE(texts().empty());
    world().resource_mut<toast::Toasts>()->queue.clear();
    // A friend request is not among kept_invites, so the open page does not hide its toast.
    push(sn::Request{"Caio"});
    frames(2);
    EXPECT_FALSE(texts().empty()) << "a notice shows over the page";
    world().resource_mut<toast::Toasts>()->queue.clear();
    frames(2);
    // Queue and list are both empty by now. This invitation arrives with the page already open, so
    // the toast must stay hidden from its first frame, not just vanish when the page opens.
    client::invite_toast::take_notices(
        world(), {client::net::NetEvent{client::net::event::Invite{"Bia", "WXYZ", kestrova::core::Mode::Paint}}});
    frames(2);
    EXPECT_TRUE(texts().empty());
    world().resource_mut<client::menu::MenuState>()->page = MenuPage::Home;
    frames(2);
    EXPECT_FALSE(texts().empty()) << "back over Home once the page is left";
}

// An invitation over Home (joinable) and over a match (not), with each
// device's labels, and the two notices, in each language, at the window
// the fixture names.
class ToastPictures : public ToastProgram {
protected:
    // Saves 17 pictures per window: in each of three languages three invitations, a gift and
    // coins, making 15, then two invitations over a match.
    void shoot_all(const std::string& prefix) {
        // getenv gives null for an unset variable, which a path cannot be built from, so this may
        // run only with the folder named.
        const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "toasts";
        std::filesystem::create_directories(dir);
        const auto shot = [&](const std::string& name) {
            frames(3);
            engine::render::screenshot(world(), (dir / (prefix + name + ".png")).string());
            // One more frame runs after the request, before the next toast replaces the one being
            // pictured.
            frames(1);
        };
        // Clearing first puts the new toast at the front, the one that is drawn; pushed behind
        // another it would not be seen.
        const auto only = [&](toast::Toast t) {
            world().resource_mut<toast::Toasts>()->queue.clear();
            push(std::move(t));
        };
        const char* langs[] = {"pt", "en", "es"};
        const InputKind devices[] = {InputKind::Keyboard, InputKind::Gamepad, InputKind::Touch};
        const char* device_names[] = {"keys", "pad", "touch"};
        frames(2);
        for (std::size_t l = 0; l < 3; ++l) {
            // The index doubles as the Lang value, so langs must keep the enum's order:
            // Portuguese, English, Spanish.
            world().resource_mut<client::settings::Settings>()->lang = static_cast<Lang>(l);
            for (std::size_t d = 0; d < 3; ++d) {
                set_device(devices[d]);
                only(sn::Invite{1, "Bia", "ABCD", kestrova::core::Mode::Classic});
                shot(std::string(langs[l]) + "-home-invite-" + device_names[d]);
            }
            set_device(InputKind::Keyboard);
            only(sn::Gift{"Ana", "capacete_temporada"});
            shot(std::string(langs[l]) + "-gift");
            only(sn::Coins{50});
            shot(std::string(langs[l]) + "-coins");
        }
        world().resource_mut<client::settings::Settings>()->lang = Lang::Pt;
        client::session::LocalSetup setup;
        setup.mode = kestrova::core::Mode::Classic;
        setup.humans = 1;
        setup.bots = 1;
        // The setup has to be in the world before InGame is entered, since the match is started
        // from it.
        world().insert_resource(setup);
        enter(AppState::InGame);
        frames(30);
        // Indices into devices: 0 is the keyboard and 2 touch.
        for (std::size_t d : {0u, 2u}) {
            set_device(devices[d]);
            only(sn::Invite{1, "Bia", "ABCD", kestrova::core::Mode::Classic});
            shot(std::string("pt-match-invite-") + device_names[d]);
        }
        set_device(InputKind::Keyboard);
    }
};
// Sixteen by nine, three times the 480x270 of the base fixture on each side; the tall fixture
// swaps the two numbers.
class ToastPicturesWide : public ToastPictures {
protected:
    ToastPicturesWide() {
        shot_window = "1440x810";
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
};
class ToastPicturesTall : public ToastPictures {
protected:
    ToastPicturesTall() {
        shot_window = "810x1440";
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
};

// The prefix keeps the two windows' files apart in one folder, as in wide-pt-home-invite-keys.png.
TEST_F(ToastPicturesWide, Screenshots) { shoot_all("wide-"); }
TEST_F(ToastPicturesTall, Screenshots) { shoot_all("tall-"); }

}  // namespace
