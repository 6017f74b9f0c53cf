// The phone's pad page in headless Chromium (Debian's `chromium`) at a
// phone's 390 × 844, against our relay in process and a scripted host: a
// harness injected into the page the test serves pushes the stick right,
// the bomb and the first emote, and the host receives them; the page's DOM
// has no detonate button while the seat has no detonator. Pictures of its
// screens in the three languages when KESTROVA_RENDER_SHOTS names a folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"
#include "protocol/pad_messages.hpp"
#include "support/pad_page.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::pad_relay {
namespace {

namespace pad = protocol::pad;
namespace hc = protocol::pad::host_client;
namespace hs = protocol::pad::host_server;

bool have_chromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

pad::PadView view(std::string ui, std::vector<pad::PadSlotView> seats) {
    pad::PadView v{std::move(ui), false, std::move(seats)};
    static const char* const kSeatColours[] = {"#d64040", "#3d78db", "#45ab4f", "#a854c7"};
    while (v.slots.size() < 4) v.slots.push_back({false, kSeatColours[v.slots.size()], false, true, false, false, {}});
    return v;
}
pad::PadSlotView seat(bool active, std::string colour) { return {active, std::move(colour), false, true, false, false, {}}; }


// Holds the page's load event (and so Chromium's dump or picture) for a
// while: the page joins and follows its host meanwhile.
const char* kHold = "/t/hold";
// Pushes the stick right, then the bomb, then the second emote.
const char* kHarness = R"(
(function () {
  const when = (test, then) => { const id = setInterval(() => { if (test()) { clearInterval(id); then(); } }, 30); };
  const at = (el, type, x, y) => el.dispatchEvent(new PointerEvent(type, {bubbles: true, pointerId: 7, clientX: x, clientY: y}));
  when(() => document.querySelector('.stick') && document.querySelectorAll('.emote').length >= 2, () => {
    const stick = document.querySelector('.stick').getBoundingClientRect();
    at(document.querySelector('.stick'), 'pointerdown', stick.right - 4, stick.top + stick.height / 2);
    setTimeout(() => {
      const bomb = document.querySelector('.act.bomb');
      bomb.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true, pointerId: 8}));
      setTimeout(() => document.querySelectorAll('.emote')[1].dispatchEvent(
          new PointerEvent('pointerdown', {bubbles: true, pointerId: 9})), 200);
    }, 200);
  });
})();
)";

class PadPageBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_chromium()) GTEST_SKIP() << "no chromium";
        mount_pad_relay(server_, relay_);
        // The page as the relay serves it, with the test's hold and, on asking, its harness.
        server_.route_prefix("GET", "/t/c/", [](const peer::HttpRequest& r) {
            peer::HttpReply page;
            page.headers.push_back({"Content-Type", "text/html; charset=utf-8"});
            page.body = kestrova::testing::pad_page_for_browser(
                r.target.find("harness") != std::string::npos ? "/t/harness.js" : "", kHold);
            return page;
        });
        server_.route("GET", kHold, [](const peer::HttpRequest&) {
            peer::HttpReply r;
            r.delay = std::chrono::milliseconds(2500);
            r.headers.push_back({"Content-Type", "image/gif"});
            return r;
        });
        server_.route("GET", "/t/harness.js", [](const peer::HttpRequest&) {
            peer::HttpReply r;
            r.headers.push_back({"Content-Type", "text/javascript"});
            r.body = kHarness;
            return r;
        });
        base_ = server_.url("http", "");
        host_ = std::make_unique<ScriptedHost>(server_.url("ws", "/ws/pad"));
        ASSERT_TRUE(std::holds_alternative<hs::Hosted>(host_->open()));
    }
    void TearDown() override { host_.reset(); }
    // Chromium at a phone's size on `path`, in `lang`: its DOM once loaded,
    // or a picture of it.
    std::string browse(const std::string& path, const std::string& lang, const std::string& picture = {}) {
        std::string command = "timeout 60 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                              "--no-first-run --user-data-dir=" + (dir_.path() / "profile").string() +
                              " --accept-lang=" + lang + " --window-size=390,844";
        command += picture.empty() ? " --dump-dom" : " --screenshot=" + picture;
        command += " '" + base_ + path + "' 2>/dev/null";
        return run(command);
    }
    // Every text the host received, "in" and "ev", in order; pongs left out.
    std::vector<std::string> heard(std::size_t at_least) {
        std::vector<std::string> out;
        while (out.size() < at_least) {
            const pad::HostServerMsg m = host_->next_msg();
            if (std::holds_alternative<hs::Input>(m) || std::holds_alternative<hs::Event>(m))
                out.push_back(pad::to_json(m));
        }
        return out;
    }

    peer::Server server_;
    PadRelay relay_;
    kestrova::testing::ScratchDir dir_;
    std::string base_;
    std::unique_ptr<ScriptedHost> host_;
};

TEST_F(PadPageBrowser, APhoneJoinsPlaysAndShowsNoDetonatorWithoutOne) {
    pad::PadSlotView me = seat(true, "#d64040");
    me.can_emote = true;
    me.emotes = {"emote_oi", "emote_gg", "emote_ops", "emote_risada"};
    host_->send(hc::State{view("match", {me})});
    host_->sync();
    const std::string dom = browse("/t/c/" + host_->code() + "?harness", "en-US");
    EXPECT_NE(dom.find("J1 · " + host_->code()), std::string::npos) << dom.substr(0, 600);
    EXPECT_NE(dom.find("Match active"), std::string::npos);
    EXPECT_NE(dom.find("act bomb"), std::string::npos);
    EXPECT_EQ(dom.find("act detonate"), std::string::npos) << "no detonate button without a detonator";
    EXPECT_TRUE(std::holds_alternative<hs::PadJoined>(host_->next_msg()));
    EXPECT_EQ(heard(3), (std::vector<std::string>{R"({"b":8,"s":1,"slot":0,"t":"in"})",
                                                  R"({"b":24,"s":2,"slot":0,"t":"in"})",
                                                  R"({"arg":1,"ev":"emote","slot":0,"t":"ev"})"}));
}

// Pictures of the page's screens for looking at beside the game's touch
// controls, in the three languages.
TEST_F(PadPageBrowser, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "pad_page";
    std::filesystem::create_directories(dir);
    pad::PadSlotView me = seat(true, "#d64040");
    me.can_emote = true;
    me.emotes = {"emote_oi", "emote_gg", "emote_ops", "emote_risada"};
    struct Lng {
        const char* code;
        const char* name;
    };
    for (const Lng l : {Lng{"pt-BR", "pt"}, Lng{"en-US", "en"}, Lng{"es-ES", "es"}}) {
        const std::string p = (dir / l.name).string() + "-";
        const std::string room = "/t/c/" + host_->code();
        browse("/c", l.code, p + "code-entry.png");
        browse("/c/" + host_->code(), l.code, p + "connecting.png");
        host_->send(hc::State{view("menu", {seat(true, "#d64040")})});
        host_->sync();
        browse(room, l.code, p + "menu-seat0.png");
        {
            PadPhone first(server_.url("ws", "/ws/pad"));
            first.join(host_->code());
            browse(room, l.code, p + "menu-seat1.png");
        }
        pad::PadSlotView det = me;
        det.detonator = true;
        host_->send(hc::State{view("match", {det})});
        host_->sync();
        browse(room, l.code, p + "match-detonator-emotes.png");
        pad::PadSlotView plain = seat(true, "#3d78db");
        host_->send(hc::State{view("match", {plain})});
        host_->sync();
        browse(room, l.code, p + "match-plain.png");
        pad::PadSlotView holding = me;
        holding.holding = true;
        host_->send(hc::State{view("match", {holding})});
        host_->sync();
        browse(room, l.code, p + "match-holding.png");
        pad::PadSlotView dead = seat(true, "#f48e24");
        dead.alive = false;
        dead.detonator = true;
        host_->send(hc::State{view("match", {dead})});
        host_->sync();
        browse(room, l.code, p + "match-dead.png");
        host_->send(hc::State{view("pause", {seat(true, "#d64040")})});
        host_->sync();
        browse(room, l.code, p + "pause.png");
        // The host gone while the phone sits: cut halfway through the hold.
        std::thread cut([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            host_->cut();
        });
        browse(room, l.code, p + "host-reconnecting.png");
        cut.join();
        host_ = std::make_unique<ScriptedHost>(server_.url("ws", "/ws/pad"));
        ASSERT_TRUE(std::holds_alternative<hs::Hosted>(host_->open()));
    }
}

}  // namespace
}  // namespace kestrova::pad_relay
