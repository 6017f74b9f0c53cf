// This device as a pad of another game, over a link whose two channel ends
// the test holds: the relay's texts go in as events, what the pad writes
// comes out as texts.

#include <gtest/gtest.h>

#include "client/controls.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "client/remote_pad_ui/texts.hpp"
#include "engine/net/channel.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "protocol/pad_messages.hpp"

namespace kestrova::client::remote_pad {
namespace {

namespace net = engine::net;
namespace ps = protocol::pad::pad_server;
namespace pc = protocol::pad::pad_client;
using engine::GamepadButton;
using engine::KeyCode;

struct RelaySide {
    net::Sender<PadLinkEvent> to_pad;
    net::Receiver<std::string> from_pad;

    void open() { (void)to_pad.send(net::WsOpened{}); }
    void say(const protocol::pad::PadServerMsg& m) { (void)to_pad.send(net::WsMessage{protocol::pad::to_json(m)}); }
    void text(std::string t) { (void)to_pad.send(net::WsMessage{std::move(t)}); }
    void close() { (void)to_pad.send(net::WsClosed{}); }
    // Reads the texts back into messages and empties the channel, so each call covers only what is
    // new. The result is dereferenced unchecked, so everything the pad writes must be a valid pad
    // message.
    std::vector<protocol::pad::PadClientMsg> written() {
        std::vector<protocol::pad::PadClientMsg> out;
        for (const std::string& t : from_pad.drain()) out.push_back(*protocol::pad::pad_client_msg_from_json(t).msg);
        return out;
    }
};

// A pad of the game: one frame at a time, keys and a gamepad held by the test.
struct Pad {
    LocalController pad;
    RemotePads host;
    std::vector<std::string> dialled;
    std::vector<RelaySide> links;
    bool refuse = false;
    engine::KeyInput keys;
    engine::Gamepads gamepads;
    // The first player's default keys. The match test changes this copy to add a gamepad.
    controls::SlotControls player = controls::default_bindings()[0];
    double now = 10.0;

    // Puts the device into code entry from the start. Nothing is dialled until four characters
    // have been typed.
    Pad() { use_device_as_pad(host, pad, "localhost:8080"); }

    PadConnect connector() {
        return [this](std::string_view url) -> Result<PadLink, std::string> {
            dialled.emplace_back(url);
            if (refuse) return Err(std::string("endereço inválido"));
            auto [out_tx, out_rx] = net::channel<std::string>();
            auto [ev_tx, ev_rx] = net::channel<PadLinkEvent>();
            links.push_back({std::move(ev_tx), std::move(out_rx)});
            return PadLink{std::move(out_tx), std::move(ev_rx), false};
        };
    }
    void frame(std::vector<engine::KeyboardInput> typed = {}) {
        // The clock moves before the handler runs, so a time computed by a test from now is
        // already 1/60 s old when the frame sees it.
        now += 1.0 / 60;
        LocalPadFrame f;
        f.typed = typed;
        f.keys = &keys;
        f.gamepads = &gamepads;
        f.player = &player;
        f.now = now;
        f.connect = connector();
        local_pad_handler(pad, f);
        // Forgets what was newly pressed in this frame but not what is held down. Without this a
        // held key would count as a fresh press in every frame.
        keys.clear();
        gamepads.clear_frame();
    }
    // All characters arrive in a single frame. They go in as typed text and leave keys untouched,
    // so nothing is held afterwards.
    void type(std::string_view chars) {
        std::vector<engine::KeyboardInput> typed;
        for (char c : chars) typed.push_back({KeyCode::Unidentified, std::string(1, c), engine::ButtonState::Pressed,
                                              std::string(1, c), false});
        frame(std::move(typed));
    }
    void key(const std::string& logical) {
        frame({{KeyCode::Unidentified, logical, engine::ButtonState::Pressed, {}, false}});
    }
    // Works through the held keys, unlike key(), which sends a typed event. The release gets a
    // frame of its own, so two taps of one key are two presses.
    void tap(KeyCode k) {
        keys.press(k);
        frame();
        keys.release(k);
        frame();
    }
    RelaySide& link() { return links.back(); }
    // Null unless the pad is in this state, so a test checks the pointer before reading through
    // it.
    const local_state::CodeEntry* entry() const { return std::get_if<local_state::CodeEntry>(&pad.state); }
    const local_state::Joined* seat() const { return std::get_if<local_state::Joined>(&pad.state); }
    // Typed "AB2C", the link opened, seated in `slot` on the host's `ui`.
    void seated(std::uint64_t slot = 0, std::string ui = "menu", std::size_t seats = 2) {
        // The opening and the seat are both taken by the one frame() below. The final written()
        // throws away the join request, so a test sees only what is sent from the seat.
        type("ab2c");
        link().open();
        protocol::pad::PadView view{ui, false, {}};
        view.slots.resize(seats);
        for (auto& s : view.slots) s.active = true;
        link().say(ps::Joined{slot, "seat-token", view});
        frame();
        link().written();
    }
    // Sends a new view with two slots and runs the frame that takes it, so seats 0 and 1 are
    // published and share the given active flag.
    void host_shows(std::string ui, bool active = true) {
        protocol::pad::PadView view{std::move(ui), false, {}};
        view.slots.resize(2);
        for (auto& s : view.slots) s.active = active;
        link().say(ps::State{view});
        frame();
    }
};

// Keeps the order of sending and leaves out all other kinds of message, so a stray input has to be
// checked for with inputs().
std::vector<std::string> events(const std::vector<protocol::pad::PadClientMsg>& msgs) {
    std::vector<std::string> out;
    for (const auto& m : msgs)
        if (const auto* e = std::get_if<pc::Event>(&m)) out.push_back(e->ev);
    return out;
}

// Pairs each input's bits with its number. A missing number reads as 0, which cannot be mistaken
// for a real one in these tests, where numbers start at 1.
std::vector<std::pair<int, int>> inputs(const std::vector<protocol::pad::PadClientMsg>& msgs) {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : msgs)
        if (const auto* i = std::get_if<pc::Input>(&m)) out.emplace_back(i->b, static_cast<int>(i->s.value_or(0)));
    return out;
}

TEST(LocalPad, TypingTheCodeTakesOnlyCodeCharactersAndConnectsOnTheFourth) {
    Pad p;
    ASSERT_TRUE(p.entry());
    EXPECT_EQ(p.entry()->code, "");
    p.type("ab2");
    EXPECT_EQ(p.entry()->code, "AB2");
    // I, O, 0 and 1 are not code characters, nor are the dash and the space; the three good ones
    // stay as they were.
    p.type("IO01- ");
    EXPECT_EQ(p.entry()->code, "AB2");
    EXPECT_TRUE(p.dialled.empty());
    p.key("Enter");  // three characters: nothing
    EXPECT_TRUE(p.dialled.empty());
    p.type("cd");  // the fourth connects at once; a fifth is dropped
    ASSERT_EQ(p.dialled.size(), 1u);
    EXPECT_EQ(p.dialled[0], "ws://localhost:8080/ws/pad");
    const auto* linking = std::get_if<local_state::Connecting>(&p.pad.state);
    ASSERT_TRUE(linking);
    EXPECT_EQ(linking->code, "AB2C");
    // The join request waits for the link to open. It has no token, since this device has not held
    // a seat yet.
    p.link().open();
    p.frame();
    const auto sent = p.link().written();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<pc::PadJoin>(sent[0]), (pc::PadJoin{"AB2C", std::nullopt}));

    Pad q;
    q.key("Backspace");  // on an empty code
    EXPECT_EQ(q.entry()->code, "");
    q.refuse = true;
    // The dial fails within the frame of the fourth character. The pad returns to code entry with
    // the code kept and the link's text as the error, so the player can correct or retry.
    q.type("WXYZ");
    ASSERT_TRUE(q.entry());
    EXPECT_EQ(q.entry()->code, "WXYZ");
    EXPECT_EQ(q.entry()->error, "endereço inválido");
}

TEST(LocalPad, EscapeLeavesWhileTypingOrConnectingAndSaysLeaveOnlyOnALink) {
    Pad p;
    p.type("ab");
    p.key("Escape");
    EXPECT_TRUE(local_pad_idle(p.pad));

    Pad q;
    q.type("ab2c");
    // Still connecting, as the link never opened, so no join request was written. Leave is then
    // the only message, and it can be read after the pad has dropped the link because the test
    // holds the receiving end.
    q.tap(KeyCode::Escape);
    EXPECT_TRUE(local_pad_idle(q.pad));
    EXPECT_FALSE(q.pad.link);
    const auto sent = q.link().written();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<pc::Leave>(sent[0]));
}

TEST(LocalPad, TheRelaysAnswersMoveTheSeat) {
    Pad p;
    p.type("ab2c");
    p.link().say(ps::Pong{1});           // before "joined": ignored
    p.link().say(ps::HostStatus{false});  // likewise
    protocol::pad::PadView early{"pause", false, {}};
    p.link().say(ps::State{early});  // only the view
    p.frame();
    EXPECT_TRUE(std::holds_alternative<local_state::Connecting>(p.pad.state));
    EXPECT_EQ(p.pad.view, early);

    // A seat past the published ones may act.
    p.link().say(ps::Joined{3, "tok", protocol::pad::PadView{"menu", false, {{}, {}}}});
    p.frame();
    ASSERT_TRUE(p.seat());
    EXPECT_EQ(p.pad.view.ui, "menu");
    // Only two slots were published, so seat 3 has no entry to consult and counts as active. The
    // badge adds one to the seat, giving J4.
    EXPECT_TRUE(p.seat()->active);
    EXPECT_EQ(remote_pad_ui::seat_badge(*p.seat()), "J4 · AB2C");
    EXPECT_EQ(remote_pad_ui::seat_status_line(Lang::Pt, *p.seat()), "Menu · -- ms");

    p.link().say(ps::Pong{static_cast<std::uint64_t>(p.now * 1000) - 40});
    p.frame();
    EXPECT_EQ(p.seat()->ping_ms, 57u);  // 40 ms and the frame's 1/60 s
    EXPECT_EQ(remote_pad_ui::seat_status_line(Lang::En, *p.seat()), "Menu · 57 ms");
    p.link().say(ps::Pong{static_cast<std::uint64_t>(p.now * 1000) + 5000});  // a clock ahead: 0
    p.frame();
    EXPECT_EQ(p.seat()->ping_ms, 0u);

    // Now four slots are published and the one for seat 3 is not active, so the seat stops being
    // active too. While the host is away its reconnecting text takes precedence; the waiting text
    // appears once it is back.
    protocol::pad::PadView idle{"match", false, {{}, {}, {}, {}}};
    p.link().say(ps::State{idle});
    p.link().say(ps::HostStatus{false});
    p.frame();
    EXPECT_FALSE(p.seat()->active);
    EXPECT_EQ(remote_pad_ui::seat_status_line(Lang::Pt, *p.seat()), "Host reconectando… · 0 ms");
    p.link().say(ps::HostStatus{true});
    p.frame();
    EXPECT_EQ(remote_pad_ui::seat_status_line(Lang::Es, *p.seat()), "Esperando partida local · 0 ms");

    p.link().text("{\"t\":\"pong\",\"n\":1} x");  // trailing words: dropped
    p.link().text("not json");
    p.frame();
    EXPECT_TRUE(p.seat());
}

TEST(LocalPad, InTheMenuSeatZeroSendsOneEventPerPressAndNoInput) {
    Pad p;
    p.seated(0);
    // Goes through every menu key, arrows and letters alike. The two directions of a pair give the
    // same event name, and the release frame of each tap sends nothing.
    for (KeyCode k : {KeyCode::ArrowUp, KeyCode::KeyW, KeyCode::ArrowDown, KeyCode::KeyS, KeyCode::ArrowLeft,
                      KeyCode::KeyA, KeyCode::ArrowRight, KeyCode::KeyD, KeyCode::Enter, KeyCode::Space,
                      KeyCode::Backspace, KeyCode::KeyQ, KeyCode::KeyE})
        p.tap(k);
    EXPECT_EQ(events(p.link().written()),
              (std::vector<std::string>{"up", "up", "down", "down", "left", "left", "right", "right", "confirm",
                                        "confirm", "back", "tab_prev", "tab_next"}));
    // Several in one frame go in the table's order; holding sends nothing more.
    p.keys.press(KeyCode::KeyE);
    p.keys.press(KeyCode::ArrowUp);
    p.frame();
    p.frame();
    p.frame();
    const auto held = p.link().written();
    EXPECT_EQ(events(held), (std::vector<std::string>{"up", "tab_next"}));
    EXPECT_TRUE(inputs(held).empty());
    p.keys.release(KeyCode::KeyE);
    p.keys.release(KeyCode::ArrowUp);
    // Once seated, Escape is the host menu's back and no longer leaves the room, as it did while
    // typing or connecting.
    p.tap(KeyCode::Escape);
    EXPECT_EQ(events(p.link().written()), (std::vector<std::string>{"back"}));

    Pad second;
    // The host's menu belongs to seat 0. Seat 1 is active, yet its keys send neither events nor
    // input here.
    second.seated(1);
    second.tap(KeyCode::Escape);
    second.tap(KeyCode::ArrowDown);
    EXPECT_TRUE(second.link().written().empty());
}

TEST(LocalPad, InAMatchTheHeldKeysGoAsNumberedBitsAndLeavingReleasesThem) {
    Pad p;
    p.seated(0, "match");
    p.keys.press(KeyCode::ArrowRight);
    p.frame();
    p.frame();
    p.keys.press(KeyCode::Tab);
    p.frame();
    p.keys.release(KeyCode::Tab);
    p.keys.release(KeyCode::ArrowRight);
    p.frame();
    // Right is 8, Tab adds 64 to make 72, and letting go gives 0. The second frame with the arrow
    // unchanged sends nothing, so the numbers run 1, 2, 3 without a gap.
    EXPECT_EQ(inputs(p.link().written()), (std::vector<std::pair<int, int>>{{8, 1}, {72, 2}, {0, 3}}));

    // The host back in its menu with a key held: one release at once.
    p.keys.press(KeyCode::KeyD);
    p.frame();
    p.host_shows("menu");
    p.frame();
    // The numbers go on from 3. Leaving the match sends 0 although the key is still down, or the
    // host would keep the seat moving; the extra frame shows that it is sent once.
    EXPECT_EQ(inputs(p.link().written()), (std::vector<std::pair<int, int>>{{8, 4}, {0, 5}}));
    p.keys.release(KeyCode::KeyD);

    // A gamepad's pause and the pause key in one frame: two pauses.
    p.host_shows("match");
    // This 0 is a place among the connected gamepads, not an id: the gamepad connected next has id
    // 7 and is still the one read.
    p.player.gamepad = 0;
    p.gamepads.connect(7, "pad");
    p.gamepads.set_button(7, p.player.pad[2], true);
    const auto pause_key = p.player.keys[static_cast<std::size_t>(controls::ControlAction::Pause)];
    ASSERT_TRUE(pause_key);
    p.keys.press(*pause_key);
    p.frame();
    // Key and gamepad are read separately and not merged, so pressing both in one frame pauses
    // twice.
    EXPECT_EQ(events(p.link().written()), (std::vector<std::string>{"pause", "pause"}));
    p.keys.release(*pause_key);
    p.gamepads.set_button(7, p.player.pad[2], false);
    p.frame();

    // The left stick with its hysteresis; the D-pad takes over from it.
    p.gamepads.set_axis(7, engine::GamepadAxis::LeftStickX, 0.5f);
    p.frame();
    EXPECT_EQ(p.pad.stick_bits, 8);
    p.gamepads.set_axis(7, engine::GamepadAxis::LeftStickX, 0.25f);
    p.frame();
    EXPECT_EQ(p.pad.stick_bits, 8);
    p.gamepads.set_axis(7, engine::GamepadAxis::LeftStickX, 0.2f);
    p.frame();
    EXPECT_EQ(p.pad.stick_bits, 0);
    p.gamepads.set_axis(7, engine::GamepadAxis::LeftStickY, 0.9f);  // up on the stick is up here
    p.frame();
    EXPECT_EQ(p.pad.stick_bits, 1);
    // The stick is still pushed up at 0.9, but any D-pad direction silences it. The last input is
    // therefore 4 alone and not 4 with the stick's 1.
    p.gamepads.set_button(7, GamepadButton::DPadLeft, true);
    p.frame();
    EXPECT_EQ(p.pad.stick_bits, 0);
    const auto moves = inputs(p.link().written());
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().first, 4);
}

TEST(LocalPad, ALostLinkKeepsTheSeatsTokenAndAnErrorForgetsIt) {
    Pad p;
    p.seated(0);
    // A lost link is not a refusal: code and token are both kept, so Enter alone can ask for the
    // same seat again.
    p.link().close();
    p.frame();
    ASSERT_TRUE(p.entry());
    EXPECT_EQ(p.entry()->code, "AB2C");
    EXPECT_EQ(p.entry()->error, "lost");
    EXPECT_EQ(p.pad.token, "seat-token");
    p.key("Enter");  // four unchanged characters: again, with the seat's token
    ASSERT_EQ(p.dialled.size(), 2u);
    p.link().open();
    p.frame();
    const auto rejoin = p.link().written();
    ASSERT_EQ(rejoin.size(), 1u);
    EXPECT_EQ(std::get<pc::PadJoin>(rejoin[0]).token, "seat-token");

    // An error from the relay makes the token useless, so it is forgotten along with the link. The
    // Joined queued behind it in the same frame must not seat the pad after all.
    p.link().say(ps::Err{"not_found"});
    p.link().say(ps::Joined{0, "late", {}});  // after the error: not taken
    p.frame();
    ASSERT_TRUE(p.entry());
    EXPECT_EQ(p.entry()->error, "not_found");
    EXPECT_FALSE(p.pad.token);
    EXPECT_FALSE(p.pad.link);
    // Editing the code also clears the old error, which belonged to the code as it was before.
    p.key("Backspace");
    EXPECT_EQ(p.entry()->code, "AB2");
    EXPECT_FALSE(p.entry()->error);
}

TEST(LocalPad, BecomingAPadClosesThisDevicesOwnPairing) {
    Pad p;
    p.seated(0);
    // Set by hand, as if this device were also taking in pads. It cannot be host and pad at once,
    // so the call below closes that side.
    p.host.modal_open = p.host.accepting = true;
    use_device_as_pad(p.host, p.pad, "https://games.example:8443");
    EXPECT_FALSE(p.host.modal_open);
    EXPECT_FALSE(p.host.accepting);
    EXPECT_TRUE(p.entry());
    EXPECT_FALSE(p.pad.token);
    // Nothing new has been dialled yet, so link() is still the old one, and the seat held on it
    // was given up with a Leave.
    const auto left = p.link().written();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<pc::Leave>(left[0]));
    // The new server setting counts from the next dial: https gives wss, and the port 8443 is
    // kept.
    p.type("wxyz");
    EXPECT_EQ(p.dialled.back(), "wss://games.example:8443/ws/pad");
}

}  // namespace
}  // namespace kestrova::client::remote_pad
