// The whole program, headless, as the pad of another game: our relay runs in
// this process and a scripted host holds the room. The menu's "use as
// controller" row opens the local pad screen; the code typed on the keyboard
// seats this device, its keys reach the host as menu events and as input
// bits, and "Desconectar" leaves the room.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/page_rows.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace hs = protocol::pad::host_server;
namespace hc = protocol::pad::host_client;
using engine::KeyCode;

// Joins three parties in one process: the program under test, stepped by application.update(), the
// relay mounted on a local server, and the scripted host. Messages between them cross real
// connections, so their arrival is waited for, not counted in frames.
class LocalPadProgram : public testing::HeadlessProgramTest {
protected:
    void SetUp() override {
        server_ = std::make_unique<peer::Server>(peer::ServerOptions{});
        pad_relay::PadRelayOptions options;
        // Far longer than the 20 s that frames_until may wait, so a quiet connection does not run
        // out of time in the middle of a check.
        options.read_timeout = std::chrono::seconds(120);
        relay_ = std::make_unique<pad_relay::PadRelay>(options);
        pad_relay::mount_pad_relay(*server_, *relay_);
        // No check reads a picture.
        no_pictures = true;
        HeadlessProgramTest::SetUp();
        const std::string url = server_->url("ws", "/ws/pad");
        // Cuts the 7 characters of /ws/pad from the end, leaving scheme, host and port. The pad
        // code adds that path itself when it dials.
        world().resource_mut<settings::Settings>()->server_url = url.substr(0, url.size() - 7);
        world().resource_mut<settings::Settings>()->lang = Lang::Pt;
        host_ = std::make_unique<pad_relay::ScriptedHost>(url);
        // The room must exist before a test types its code. A fatal failure here makes the
        // framework skip the test body.
        ASSERT_TRUE(std::holds_alternative<hs::Hosted>(host_->open()));
        application.update();
    }
    void TearDown() override {
        // The pad's link goes first, while the relay and server behind it still exist; then the
        // host, the relay, and last the server that the relay is mounted on.
        world().resource_mut<LocalController>()->link.reset();
        host_.reset();
        relay_.reset();
        server_.reset();
    }
    const LocalController& pad() { return world().resource<LocalController>(); }
    // Steps the program until the condition holds or 20 s of real time have passed, and returns
    // false in that case. The condition is looked at after each update, and the short sleep leaves
    // the relay time to answer.
    bool frames_until(const std::function<bool()>& seen) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            application.update();
            if (seen()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Walks the tree depth first and appends to out. An entity without text is still searched
    // below, so labels nested in boxes are found.
    void texts_under(engine::Entity e, std::vector<std::string>& out) {
        if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) texts_under(k, out);
    }
    // Gives an empty list once the pad screen is gone, which is how the tests see that it has
    // closed.
    std::vector<std::string> screen_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<remote_pad_ui::LocalPadRoot>>().entities())
            texts_under(root, out);
        return out;
    }
    // Compares whole texts, so a label that merely contains the wanted words does not count.
    bool shows(const std::string& text) {
        const auto all = screen_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The borders of the four code boxes, gold where the next character goes.
    std::vector<bool> gold_boxes() {
        std::vector<bool> out;
        const auto gold = engine::render::srgb(1.0f, 212.0f / 255, 76.0f / 255, 1);
        const std::function<void(engine::Entity)> walk = [&](engine::Entity e) {
            const auto* n = world().get<engine::ui::Node>(e);
            const auto* b = world().get<engine::ui::BorderColor>(e);
            // The code boxes are known only by their border and their width of 30 px. Any other
            // bordered node of that width on this screen would add an entry and upset the
            // comparisons.
            if (n && b && n->width == engine::ui::px(30)) out.push_back(b->color == gold);
            if (const auto* c = world().get<engine::Children>(e))
                for (const engine::Entity k : c->list) walk(k);
        };
        for (const engine::Entity root : world().query<engine::With<remote_pad_ui::LocalPadRoot>>().entities())
            walk(root);
        return out;
    }
    void type(char c) {
        // The key code says nothing here; the character is carried by the text alone, as the code
        // entry reads it.
        engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Unidentified,
                               std::string(1, c));
        application.update();
        application.update();
    }
    // Home's Options row, chosen as a player does.
    void open_options() {
        // Finds the row by its kind, so the test does not depend on where Options stands in the
        // list.
        const auto list = menu::page_rows(world()).entries;
        const auto at = std::find_if(list.begin(), list.end(),
                                     [](const menu::MenuEntry& e) { return e.kind == menu::EntryKind::Options; });
        ASSERT_NE(at, list.end());
        world().resource_mut<menu::MenuState>()->selected = std::size_t(at - list.begin());
        application.update();
        engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Enter);
        for (int i = 0; i < 4; ++i) application.update();
        ASSERT_EQ(world().resource<menu::MenuState>().page, menu::MenuPage::Options);
    }
    // Looks for the label in the button's whole subtree. Without a match it returns the empty
    // entity, which the caller must check; with several, the last one visited wins.
    engine::Entity button_reading(const std::string& label) {
        engine::Entity found{};
        world().query<const engine::ui::Button>().each([&](engine::Entity e, const engine::ui::Button&) {
            std::vector<std::string> inside;
            texts_under(e, inside);
            if (std::find(inside.begin(), inside.end(), label) != inside.end()) found = e;
        });
        return found;
    }

    // Members are destroyed in reverse, so host, relay and server also go in the right order if
    // TearDown has not reset them.
    std::unique_ptr<peer::Server> server_;
    std::unique_ptr<pad_relay::PadRelay> relay_;
    std::unique_ptr<pad_relay::ScriptedHost> host_;
};

TEST_F(LocalPadProgram, TheCodeSeatsThisDeviceItsKeysReachTheHostAndDisconnectLeaves) {
    // The settings' row, as Options and Controls run it.
    const auto& hooks = world().resource<menu::Hooks>();
    // The hook table is indexed by the row's kind. Calling the action directly does what choosing
    // the row does, without first walking the menu to it.
    const auto use = hooks.actions[static_cast<std::size_t>(menu::EntryKind::UseAsController)];
    ASSERT_TRUE(use);
    menu::MenuEntry row;
    row.kind = menu::EntryKind::UseAsController;
    ASSERT_TRUE(use(world(), row, 0, true));
    application.update();
    EXPECT_TRUE(shows("MODO CONTROLE"));
    EXPECT_TRUE(shows("Digite o código de 4 letras da tela:"));
    EXPECT_EQ(gold_boxes(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(world().resource<input::NavClaims>().has(input::NavClaim::LinkedPad));

    const std::string code = host_->code();
    ASSERT_EQ(code.size(), 4u);
    // Typed in lower case to show that the entry raises it to the code's capitals. The cast to
    // unsigned char is needed because tolower must not be given a negative value.
    for (std::size_t i = 0; i < 3; ++i) type(static_cast<char>(std::tolower(static_cast<unsigned char>(code[i]))));
    EXPECT_EQ(gold_boxes(), (std::vector<bool>{false, false, false, true}));
    type(code[3]);
    // The relay may answer during the two updates inside type(), so either the connecting text or
    // the finished seat is right here.
    EXPECT_TRUE(shows("Conectando em " + code + "…") || std::holds_alternative<local_state::Joined>(pad().state));
    ASSERT_TRUE(frames_until([&] { return std::holds_alternative<local_state::Joined>(pad().state); }));
    // Seats count from 0 on the wire and from 1 on the screen, so slot 0 is shown as J1 below.
    EXPECT_EQ(host_->next<hs::PadJoined>().slot, 0u);
    application.update();
    EXPECT_TRUE(shows("J1 · " + code));
    EXPECT_TRUE(shows("Menu · -- ms"));

    // The host's menu: a press is one event.
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::ArrowDown);
    application.update();
    EXPECT_EQ(host_->next<hs::Event>().ev, "down");

    // The host's match: the held arrow is the seat's input.
    protocol::pad::PadView match{"match", false, {}};
    // One published slot is enough, as this device sits in seat 0; it is marked active so that the
    // seat may play.
    match.slots.resize(1);
    match.slots[0].active = true;
    host_->send(hc::State{match});
    // The new view travels from host to relay to pad, so the arrow must not be pressed before it
    // has arrived; until then it would count as a menu move.
    ASSERT_TRUE(frames_until([&] {
        const auto* seat = std::get_if<local_state::Joined>(&pad().state);
        return seat && seat->screen == "match";
    }));
    EXPECT_TRUE(shows("Partida ativa · -- ms") || !shows("Menu · -- ms"));
    engine::inject_key(*world().resource_mut<engine::InjectedInput>(), KeyCode::ArrowRight, true);
    application.update();
    const hs::Input held = host_->next<hs::Input>();
    // Bit 8 is the right arrow. The number is 1 although a menu event went before it, because
    // events do not use up input numbers.
    EXPECT_EQ(held.b, 8);
    EXPECT_EQ(held.s, 1u);
    engine::inject_key(*world().resource_mut<engine::InjectedInput>(), KeyCode::ArrowRight, false);
    application.update();
    EXPECT_EQ(host_->next<hs::Input>().b, 0);

    // Another language rebuilds the screen at once.
    world().resource_mut<settings::Settings>()->lang = Lang::En;
    application.update();
    EXPECT_TRUE(shows("CONTROLLER MODE"));
    EXPECT_TRUE(shows("Disconnect"));

    // The pointer's button leaves the room; the screen and the claim go.
    const engine::Entity leave = button_reading("Disconnect");
    ASSERT_NE(leave, engine::Entity{});
    world().trigger(leave, engine::ui::Activate{});
    application.update();
    application.update();
    EXPECT_TRUE(local_pad_idle(pad()));
    EXPECT_TRUE(screen_texts().empty());
    EXPECT_FALSE(world().resource<input::NavClaims>().has(input::NavClaim::LinkedPad));
    // The leaving also reached the host through the relay, so the seat was given up there and not
    // just on this screen.
    EXPECT_EQ(host_->next<hs::PadLeft>().slot, 0u);
}

TEST_F(LocalPadProgram, TheEscapeThatLeavesPadModeIsNotAlsoThePagesBack) {
    open_options();
    // Shows first that Escape does leave Options when no pad screen is open. Without this, the
    // page staying put at the end would prove nothing.
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Escape);
    for (int i = 0; i < 4; ++i) application.update();
    ASSERT_NE(world().resource<menu::MenuState>().page, menu::MenuPage::Options);  // Escape is the page's back
    open_options();
    menu::MenuEntry row;
    row.kind = menu::EntryKind::UseAsController;
    ASSERT_TRUE(world().resource<menu::Hooks>().actions[static_cast<std::size_t>(row.kind)](world(), row, 0, true));
    application.update();
    // With one character in the code, Escape still leaves the pad mode as a whole instead of only
    // clearing the entry.
    type('k');
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Escape);
    application.update();
    application.update();
    EXPECT_TRUE(local_pad_idle(pad()));
    EXPECT_TRUE(screen_texts().empty());
    // One Escape may do one thing only: it closed the pad screen, so the page under it must still
    // be Options.
    EXPECT_EQ(world().resource<menu::MenuState>().page, menu::MenuPage::Options);
    // The claim is checked after a further update, so it may be given up later than the screen
    // without failing the test.
    application.update();
    EXPECT_FALSE(world().resource<input::NavClaims>().has(input::NavClaim::LinkedPad));
}

}  // namespace
}  // namespace kestrova::client::remote_pad
