// The whole program, headless, hosting phone pads on our own relay run in
// this process: Home's phone button opens the pairing modal, its QR code
// (read back by zbarimg from a picture of the window) is the pad address,
// phone stand-ins join by the code, steer the modal, the menus and two
// miners, and the host's link to the relay is cut and comes back with the
// same room, or stays away and fails.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/hosting.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "pad_relay/cut_proxy.hpp"
#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace eui = engine::ui;
using menu::EntryKind;
using menu::MenuPage;
using engine::KeyCode;

class PadProgram : public testing::HeadlessProgramTest {
protected:
    PadProgram() { small_window = "640x360"; }
    void SetUp() override {
        server_ = std::make_unique<peer::Server>(peer::ServerOptions{});
        // The host pings on the program's clock, which a test moves one step a
        // frame: a loaded machine's slow frames must not read as a silent host.
        pad_relay::PadRelayOptions options;
        options.read_timeout = std::chrono::seconds(120);
        relay_ = std::make_unique<pad_relay::PadRelay>(options);
        pad_relay::mount_pad_relay(*server_, *relay_);
        const std::string url = server_->url("ws", "/ws/pad");
        relay_url_ = url;
        const std::size_t colon = url.rfind(':');
        relay_port_ = static_cast<std::uint16_t>(std::stoi(url.substr(colon + 1)));
        proxy_ = std::make_unique<pad_relay::CutProxy>("127.0.0.1", relay_port_);
        proxy_port_ = proxy_->port();
        env_.set("KESTROVA_PAD_PROBE", "");
        env_.unset("KELMIT_PUBLIC_URL");
        env_.unset("KESTROVA_PUBLIC_URL");
        HeadlessProgramTest::SetUp();
        // The game server's address as KELMIT_SERVER would set it (the data
        // folder's fixture clears that switch).
        world().resource_mut<settings::Settings>()->server_url = "ws://127.0.0.1:" + std::to_string(proxy_port_);
        world().resource_mut<settings::Settings>()->lang = Lang::Pt;
        // Of the window only the QR code's picture is read, and a
        // screenshot draws its frame: the others draw nothing.
        if (!testing::pictures_asked())
            world().resource_mut<engine::render::RenderContext>().bypass_change_detection().draw = false;
        application.update();
    }
    void TearDown() override {
        phones_.clear();
        // The program's link goes before the relay that serves it.
        world().resource_mut<RemotePads>()->link.reset();
        proxy_.reset();
        relay_.reset();
        server_.reset();
    }

    const RemotePads& pads() { return world().resource<RemotePads>(); }
    // Frames until `seen` holds, the network's threads given real time.
    bool frames_until(const std::function<bool()>& seen, int seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            application.update();
            if (seen()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    void texts_under(engine::Entity e, std::vector<std::string>& out) {
        if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) texts_under(k, out);
    }
    std::vector<std::string> modal_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<remote_pad_ui::PadModalRoot>>().entities())
            texts_under(root, out);
        return out;
    }
    bool modal_shows(const std::string& text) {
        const auto all = modal_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The colour of the modal's text node that reads `text`.
    std::optional<engine::render::Color> colour_of(const std::string& text) {
        std::optional<engine::render::Color> out;
        world().query<const engine::text::Text, const engine::text::TextColor>().each(
            [&](const engine::text::Text& t, const engine::text::TextColor& c) {
                if (t.value == text) out = c.color;
            });
        return out;
    }
    void tap(KeyCode key) {
        engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), key);
        application.update();
        application.update();
    }
    void select(EntryKind kind) {
        const auto& state = world().resource<menu::MenuState>();
        const auto list = menu::page_rows(world()).entries;
        const auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.kind == kind; });
        ASSERT_NE(at, list.end()) << int(kind);
        (void)state;
        world().resource_mut<menu::MenuState>()->selected = std::size_t(at - list.begin());
        application.update();
    }
    std::string code() {
        const std::string* c = shown_code(pads().state);
        return c ? *c : std::string();
    }
    pad_relay::PadPhone& phone() {
        phones_.push_back(std::make_unique<pad_relay::PadPhone>(relay_url_));
        return *phones_.back();
    }
    // The QR code in a picture of the window, as zbarimg reads it.
    std::string qr_in_window() {
        testing::ScratchDir dir;
        const auto file = dir.path() / "window.png";
        engine::render::screenshot(world(), file.string());
        application.update();
        application.update();
        const std::string command = "zbarimg --raw -q " + file.string() + " 2>/dev/null";
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            ::pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    void step_clock(double seconds, int frames) {
        auto clock = world().resource_mut<engine::Clock>();
        const engine::Clock saved = *clock;
        clock->manual_delta = engine::Duration::from_secs_f64(seconds);
        clock->max_delta = std::max(clock->max_delta, clock->manual_delta);
        for (int i = 0; i < frames; ++i) application.update();
        *world().resource_mut<engine::Clock>() = saved;
    }

    std::unique_ptr<peer::Server> server_;
    std::unique_ptr<pad_relay::PadRelay> relay_;
    std::unique_ptr<pad_relay::CutProxy> proxy_;
    std::string relay_url_;
    std::uint16_t relay_port_ = 0, proxy_port_ = 0;
    std::vector<std::unique_ptr<pad_relay::PadPhone>> phones_;
};

TEST_F(PadProgram, HostingFromHomePhonesSteerTheMenusAndTheMatchAndTheRoomOutlivesACut) {
    // Home's phone button: the modal at once, then the room.
    ASSERT_EQ(world().resource<menu::MenuState>().page, MenuPage::Home);
    select(EntryKind::PhoneControllers);
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Enter);
    application.update();
    application.update();
    EXPECT_TRUE(pads().modal_open);
    EXPECT_TRUE(modal_shows("CONTROLES DE CELULAR"));
    // The room may already be open: "host_open" leaves with the dial.
    if (std::holds_alternative<host_state::Connecting>(pads().state)) {
        EXPECT_TRUE(modal_shows("Conectando…"));
        EXPECT_TRUE(modal_shows("----"));
        EXPECT_TRUE(modal_shows("Abrindo sessão…"));
    }
    ASSERT_TRUE(frames_until([&] { return !code().empty(); }));
    const std::string room = code();
    const std::string address = "http://127.0.0.1:" + std::to_string(proxy_port_) + "/c/" + room;
    application.update();
    EXPECT_TRUE(modal_shows(room));
    EXPECT_TRUE(modal_shows(address));
    EXPECT_TRUE(modal_shows("Aponte a câmera ou digite o código"));
    EXPECT_EQ(qr_in_window(), address);

    // Two phones take seats 0 and 1: connected in gold, two people.
    world().resource_mut<session::LocalSetup>()->humans = 1;
    auto& p0 = phone();
    p0.join(room);
    ASSERT_TRUE(frames_until([&] { return pads().seats[0].connected; }));
    application.update();
    EXPECT_TRUE(modal_shows("Conectado"));
    EXPECT_EQ(colour_of("Conectado"), engine::render::srgb(1.0f, 212.0f / 255, 76.0f / 255, 1));
    auto& p1 = phone();
    p1.join(room);
    ASSERT_TRUE(frames_until([&] { return pads().seats[1].connected; }));
    EXPECT_EQ(world().resource<session::LocalSetup>().humans, 2);

    // Phone 0 steers the modal. Each phone that joined found the focus on
    // Close: its first confirm closes the pairing and kicks nobody.
    EXPECT_EQ(pads().modal_cursor, 4u) << "Close, after Kick 0, Kick 1, Use this device, Disconnect all";
    p0.event("confirm");
    ASSERT_TRUE(frames_until([&] { return !pads().modal_open; }));
    EXPECT_EQ(world().resource<input::InputKind>(), input::InputKind::Gamepad) << "seat 0's phone is a pad";
    EXPECT_TRUE(pads().seats[0].connected && pads().seats[1].connected) << "nobody kicked";
    EXPECT_EQ(world().resource<remote_pad::LocalController>().state, LocalPadState(local_state::Idle{}))
        << "and this device is no pad";
    ASSERT_TRUE(frames_until([&] {
        const auto rooms = relay_->rooms();
        return rooms.size() == 1 && !rooms[0].accepting;
    }));
    application.update();
    EXPECT_TRUE(modal_texts().empty());

    // Phone 0 walks New match down to Start.
    {
        auto state = world().resource_mut<menu::MenuState>();
        state->back.clear();
        state->page = MenuPage::Home;
        menu::push_menu_page(*state, MenuPage::NewMatch, 0);
    }
    application.update();
    const auto rows = menu::page_rows(world()).entries;
    const auto start_at = std::find_if(rows.begin(), rows.end(), [](const auto& e) { return e.kind == EntryKind::Start; });
    ASSERT_NE(start_at, rows.end());
    for (int i = 0; i < 20 && world().resource<menu::MenuState>().selected != std::size_t(start_at - rows.begin()); ++i) {
        const std::size_t before = world().resource<menu::MenuState>().selected;
        p0.event("down");
        // A second "down" sent while the first is still on its way would
        // walk past Start.
        frames_until([&] { return world().resource<menu::MenuState>().selected != before; });
    }
    ASSERT_EQ(world().resource<menu::MenuState>().selected, std::size_t(start_at - rows.begin()));
    p0.event("confirm");
    ASSERT_TRUE(frames_until([&] { return world().has_resource<session::Match>(); }));
    ASSERT_EQ(world().resource<session::Match>().local_players, 2u);
    // Past the countdown.
    step_clock(0.25, 24);

    // Phone 0 holds right: player 1 walks right; phone 1 taps the bomb.
    const std::int32_t x0 = world().resource<session::Match>().game.players[0].x;
    p0.hold(8);
    ASSERT_TRUE(frames_until([&] { return world().resource<session::Match>().game.players[0].x > x0 + 64; }));
    p0.hold(0);
    p1.tap(16);
    ASSERT_TRUE(frames_until([&] {
        const auto& bombs = world().resource<session::Match>().game.bombs;
        return std::any_of(bombs.begin(), bombs.end(), [](const auto& b) { return b.owner == 1; });
    }));
    // Slot 1's dynamite buzzes phone 1. The cue crosses the host's link
    // thread and the relay's, which a few round trips do not bound on a
    // loaded machine; no frame runs meanwhile, so nothing else buzzes.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         p1.haptics().empty() && std::chrono::steady_clock::now() < end;)
        p1.sync();
    EXPECT_EQ(p1.haptics(), (std::vector<protocol::pad::HapticKind>{protocol::pad::HapticKind::Bomb}));
    p1.event("pause");
    ASSERT_TRUE(frames_until([&] { return world().resource<session::Match>().game.paused; }));
    EXPECT_EQ(world().resource<session::Match>().game.paused_by, 1);
    engine::set_next_state(world(), AppState::Menu);
    application.update();
    application.update();

    // The relay cut: the room's code stays while it is tried again, and comes back.
    const HostLinkState hosted = pads().state;
    start_pad_hosting(*world().resource_mut<RemotePads>(), world().resource<settings::Settings>().server_url);
    proxy_->cut();
    proxy_.reset();
    ASSERT_TRUE(frames_until([&] { return std::holds_alternative<host_state::Reconnecting>(pads().state); }));
    application.update();
    EXPECT_TRUE(modal_shows("Reconectando…"));
    EXPECT_TRUE(modal_shows(room));
    proxy_ = std::make_unique<pad_relay::CutProxy>("127.0.0.1", relay_port_, proxy_port_);
    ASSERT_TRUE(frames_until([&] { return std::holds_alternative<host_state::Hosted>(pads().state); }));
    EXPECT_EQ(pads().state, hosted) << "the same room";

    // Gone longer than 15 s: the error.
    proxy_->cut();
    proxy_.reset();
    ASSERT_TRUE(frames_until([&] { return std::holds_alternative<host_state::Reconnecting>(pads().state); }));
    step_clock(1.0, 17);
    application.update();
    EXPECT_EQ(pads().state, HostLinkState(host_state::Failed{"lost"}));
    EXPECT_TRUE(modal_shows("A conexão caiu. Feche e abra de novo para tentar outra vez."));
    EXPECT_TRUE(modal_shows("Sem conexão")) << "in the QR code's place";
    EXPECT_FALSE(modal_shows("Conectando…"));
    EXPECT_TRUE(modal_shows("----"));

    // Opened again with nothing at the address: out of reach, said so, and
    // the box no longer claims to connect.
    remote_pad_ui::close_pairing(*world().resource_mut<RemotePads>());
    application.update();
    start_pad_hosting(*world().resource_mut<RemotePads>(), world().resource<settings::Settings>().server_url);
    ASSERT_TRUE(frames_until([&] { return std::holds_alternative<host_state::Failed>(pads().state); }));
    application.update();
    EXPECT_EQ(pads().state, HostLinkState(host_state::Failed{"unreachable"}));
    EXPECT_TRUE(modal_shows("Não foi possível conectar ao servidor. Feche e abra de novo para tentar outra vez."));
    EXPECT_TRUE(modal_shows("Sem conexão"));
    EXPECT_FALSE(modal_shows("Conectando…"));
}

}  // namespace
}  // namespace kestrova::client::remote_pad
