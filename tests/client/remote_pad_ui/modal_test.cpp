// The pairing modal's actions, navigation, geometry, words and QR cache,
// over the pads' record alone.

#include <gtest/gtest.h>

#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/remote_pad_ui/texts.hpp"
#include "engine/net/channel.hpp"

namespace kestrova::client::remote_pad_ui {
namespace {

using remote_pad::RemotePads;
using K = PadUiAction::Kind;
using N = input::NavAction;
namespace net = engine::net;

// A record with a link whose written texts the test reads.
struct Pads {
    // The record under test. Its link holds the other ends of the two channels below.
    RemotePads pads;
    std::pair<net::Sender<std::string>, net::Receiver<std::string>> out = net::channel<std::string>();
    std::pair<net::Sender<remote_pad::PadLinkEvent>, net::Receiver<remote_pad::PadLinkEvent>> in =
        net::channel<remote_pad::PadLinkEvent>();
    // A reference into out, so out has to be declared first, and a copied Pads would still read
    // the channel of the one it was copied from.
    net::Receiver<std::string>& written = out.second;
    Pads() {
        // The sender is copied, but the receiver is moved into the link, so in.second must not be
        // read afterwards. in.first stays here and keeps a sending end alive as long as the
        // record.
        pads.link = remote_pad::PadLink{out.first, std::move(in.second), false};
        // Both flags start raised, as with a pairing in progress. The closing test relies on it to
        // see them fall.
        pads.modal_open = pads.accepting = true;
    }
};

// Walks one record through listing, moving, confirming and kicking. The steps build on each other:
// each expected cursor starts from where the previous call left it, so a step put in between
// shifts the numbers after it.
TEST(PadModal, ActionListNavigationAndKicks) {
    Pads p;
    RemotePads& pads = p.pads;
    EXPECT_EQ(pad_modal_actions(pads), (std::vector<PadUiAction>{{K::UseThisDevice, 0}, {K::Close, 0}}));
    pads.seats[0].connected = pads.seats[1].connected = true;
    // The order fixes what a cursor number means: kicks by seat, then this device, then Disconnect
    // all, then Close. With two connected seats Close is index 4.
    const std::vector<PadUiAction> five = {{K::Kick, 0}, {K::Kick, 1}, {K::UseThisDevice, 0}, {K::KickAll, 0}, {K::Close, 0}};
    EXPECT_EQ(pad_modal_actions(pads), five);

    const std::vector<N> up{N::Up}, down{N::Down}, left{N::Left}, right{N::Right};
    navigate_modal(pads, up);
    EXPECT_EQ(pads.modal_cursor, 4u) << "up from the first wraps to Close";
    navigate_modal(pads, down);
    EXPECT_EQ(pads.modal_cursor, 0u) << "down from Close wraps to the first";
    // Right and left step through the same list as down and up: 0 to 1, to 2, and back to 1.
    navigate_modal(pads, right);
    navigate_modal(pads, right);
    navigate_modal(pads, left);
    EXPECT_EQ(pads.modal_cursor, 1u);
    EXPECT_TRUE(pads.modal_dirty);

    // Confirm queues the focused action; down and back in one frame moves, then closes.
    const std::vector<N> confirm_back{N::Confirm, N::Back, N::Down};
    // The calls return commands instead of carrying them out, so seat 1 is still connected after
    // its Kick is confirmed. The command carries the action focused at that moment, index 1.
    EXPECT_EQ(navigate_modal(pads, confirm_back),
              (std::vector<ModalCommand>{{ModalCommand::Kind::Apply, {K::Kick, 1}}, {ModalCommand::Kind::Close, {}}}));
    EXPECT_EQ(pads.modal_cursor, 1u) << "nothing after back is read";
    const std::vector<N> down_back{N::Down, N::Back};
    // The move made before Back still counts: the cursor goes from 1 to 2 although the same call
    // closes the modal.
    EXPECT_EQ(navigate_modal(pads, down_back), (std::vector<ModalCommand>{{ModalCommand::Kind::Close, {}}}));
    EXPECT_EQ(pads.modal_cursor, 2u);

    // Kicking the last connected seats drops KickAll; a cursor past the end comes back to Close.
    pads.seats[1].press_latch = 3;
    // Given a value other than zero so the check below can tell a kept field from a reset one,
    // next to the press latch that must be cleared.
    pads.seats[1].emote_index = 2;
    kick_pad_slot(pads, 1);
    kick_pad_slot(pads, 0);
    // Draining gives the messages in the order of the kicks and empties the channel, so the check
    // on seat 4 below sees just what its own kick writes.
    EXPECT_EQ(p.written.drain(), (std::vector<std::string>{R"({"slot":1,"t":"kick"})", R"({"slot":0,"t":"kick"})"}));
    EXPECT_EQ(pads.seats[1].press_latch, 0);
    EXPECT_EQ(pads.seats[1].emote_index, 2) << "the emote slot stays";
    pads.modal_cursor = 4;
    navigate_modal(pads, down);
    EXPECT_EQ(pads.modal_cursor, 0u) << "pulled back to Close, then one down";

    // The record has seats 0 to 3, so 4 is the first number past the end. It must be ignored
    // before a seat is indexed or a message written.
    kick_pad_slot(pads, 4);
    EXPECT_TRUE(p.written.drain().empty()) << "seat 4 is nobody's";
}

// Disconnect all needs a connected seat, while a reserved one brings its own Kick alone. That
// leaves three entries, with Close at index 2.
TEST(PadModal, AReservedSeatIsKickedButBringsNoDisconnectAll) {
    Pads p;
    p.pads.seats[2].reserved = true;
    EXPECT_EQ(pad_modal_actions(p.pads),
              (std::vector<PadUiAction>{{K::Kick, 2}, {K::UseThisDevice, 0}, {K::Close, 0}}));
}

// Each case records a list, puts the cursor on an action, changes the seats and follows again. The
// actions are compared instead of the indexes, since the same button moves: with seats 0 and 1
// connected "Use this device" is index 2, and once seat 0 leaves it is index 1.
TEST(PadModal, TheFocusFollowsItsButtonAndAJoiningPadFindsItOnClose) {
    using remote_pad::PadSeat;
    const auto seated = [](PadSeat s, bool connected, bool reserved) {
        s.connected = connected;
        s.reserved = reserved;
        return s;
    };
    struct Case {
        const char* what;
        std::array<std::pair<bool, bool>, 4> before;  // per seat: connected, reserved
        PadUiAction focused;                          // the cursor's action before
        std::array<std::pair<bool, bool>, 4> after;
        PadUiAction expected;
    };
    const std::pair<bool, bool> off{false, false}, on{true, false}, kept{false, true};
    // A newly taken seat sends the focus to Close, so a press already on its way cannot land on a
    // button that has just slid under the cursor. A leaving pad keeps the focus on its button, or
    // on Close if the button is gone. A kept seat that reconnects counts as the same pad, so the
    // focus stays.
    const Case cases[] = {
        {"a pad joins under Use this device", {off, off, off, off}, {K::UseThisDevice, 0}, {on, off, off, off},
         {K::Close, 0}},
        {"a second pad joins under the first one's Kick", {on, off, off, off}, {K::Kick, 0}, {on, on, off, off},
         {K::Close, 0}},
        {"seat 0 joins before the focused Kick 1", {off, on, off, off}, {K::Kick, 1}, {on, on, off, off},
         {K::Close, 0}},
        {"a pad leaves from before the focus", {on, on, off, off}, {K::UseThisDevice, 0}, {off, on, off, off},
         {K::UseThisDevice, 0}},
        {"the last pad leaves under Disconnect all", {on, off, off, off}, {K::KickAll, 0}, {kept, off, off, off},
         {K::Close, 0}},
        {"a kept seat comes back", {off, kept, off, off}, {K::UseThisDevice, 0}, {off, on, off, off},
         {K::UseThisDevice, 0}},
    };
    for (const Case& c : cases) {
        Pads p;
        RemotePads& pads = p.pads;
        for (std::size_t k = 0; k < 4; ++k) pads.seats[k] = seated({}, c.before[k].first, c.before[k].second);
        // A new focus for each case, so its first call counts as an opening and not as a change
        // from the previous case's seats.
        ModalFocus focus;
        // This first call records the list to compare with and may place the cursor itself, so the
        // case's own cursor is set after it.
        follow_modal_focus(pads, focus);
        const auto before = pad_modal_actions(pads);
        // The focused action must be in the list before the change. If it were absent, find would
        // give the end and the cursor would lie one past Close.
        pads.modal_cursor = static_cast<std::uint64_t>(std::ranges::find(before, c.focused) - before.begin());
        for (std::size_t k = 0; k < 4; ++k) pads.seats[k] = seated({}, c.after[k].first, c.after[k].second);
        follow_modal_focus(pads, focus);
        const auto after = pad_modal_actions(pads);
        // The cursor may lie past the end of a shortened list. It is read here as its last entry,
        // Close, the way navigate_modal treats it.
        const std::size_t at = std::min<std::size_t>(pads.modal_cursor, after.size() - 1);
        EXPECT_EQ(after[at], c.expected) << c.what;
    }

    // Opened over a seated pad, the modal starts on Close; over none, on
    // the first button; closed, it forgets its list.
    Pads p;
    // A reserved seat is enough to count as seated when the modal opens. The list is Kick 2, this
    // device, Close, so the cursor goes to 2.
    p.pads.seats[2].reserved = true;
    ModalFocus focus;
    follow_modal_focus(p.pads, focus);
    EXPECT_EQ(pad_modal_actions(p.pads)[p.pads.modal_cursor], (PadUiAction{K::Close, 0}));
    EXPECT_TRUE(p.pads.modal_dirty);
    // Emptying the list on close makes the next opening start afresh instead of being compared
    // with seats from an earlier one.
    p.pads.modal_open = false;
    follow_modal_focus(p.pads, focus);
    EXPECT_TRUE(focus.actions.empty());
    Pads empty;
    ModalFocus fresh;
    follow_modal_focus(empty.pads, fresh);
    EXPECT_EQ(empty.pads.modal_cursor, 0u);
}

// Both closes are drained together, so the single message proves that the second one wrote
// nothing.
TEST(PadModal, ClosingStopsAdmissionOnce) {
    Pads p;
    close_pairing(p.pads);
    EXPECT_FALSE(p.pads.modal_open || p.pads.accepting);
    close_pairing(p.pads);
    EXPECT_EQ(p.written.drain(), (std::vector<std::string>{R"({"open":false,"t":"host_accept"})"}));
}

// Narrow begins below 430. There the panel is the width less 20 and both boxes are 20 less again:
// 429 gives 409 and 389, and 320 gives 300 and 280. From 430 on the panel stays at 410, as 480
// shows, the QR box is 150 and the pads column has no fixed width.
TEST(PadModal, NarrowCanvasesStackTheBoxes) {
    struct Case {
        std::uint32_t width;
        bool narrow;
        float panel, qr;
        std::optional<float> pads;
    };
    const Case cases[] = {
        {429, true, 409, 389, 389},
        {430, false, 410, 150, std::nullopt},
        {480, false, 410, 150, std::nullopt},
        {320, true, 300, 280, 280},
    };
    for (const auto& c : cases) {
        const PairingLayout l = pairing_layout(c.width);
        EXPECT_EQ(l.narrow, c.narrow) << c.width;
        EXPECT_EQ(l.panel, c.panel) << c.width;
        EXPECT_EQ(l.qr_box, c.qr) << c.width;
        EXPECT_EQ(l.pads_column, c.pads) << c.width;
    }
}

TEST(PadModal, WordsInTheThreeLanguages) {
    struct Case {
        PadText text;
        std::string_view pt, en, es;
    };
    const Case cases[] = {
        {PadText::Title, "CONTROLES DE CELULAR", "PHONE CONTROLLERS", "MANDOS MÓVILES"},
        {PadText::ScanOrType, "Aponte a câmera ou digite o código", "Scan QR or type the code",
         "Escanea el QR o escribe el código"},
        {PadText::SeatOpen, "Livre", "Open", "Libre"},
        {PadText::UseThisDevice, "Usar este aparelho como controle", "Use this device as controller",
         "Usar este dispositivo como mando"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_text(Lang::Pt, c.text), c.pt);
        EXPECT_EQ(pad_text(Lang::En, c.text), c.en);
        EXPECT_EQ(pad_text(Lang::Es, c.text), c.es);
    }
    // Labels count from one while slots count from zero, and seat 0 alone carries the menu mark,
    // in the word of the language. Slot 3 is plain "J4".
    EXPECT_EQ(seat_label(Lang::Pt, 0), "J1 (Menu)");
    EXPECT_EQ(seat_label(Lang::Es, 0), "J1 (Menú)");
    EXPECT_EQ(seat_label(Lang::En, 3), "J4");
    // A relay's refusal is its code; the link's own failures are words with
    // the way to try again.
    EXPECT_EQ(status_line(Lang::Pt, remote_pad::host_state::Failed{"busy"}), "Erro (busy)");
    EXPECT_EQ(status_line(Lang::Es, remote_pad::host_state::Failed{"busy"}), "Error (busy)");
    EXPECT_EQ(status_line(Lang::En, remote_pad::host_state::Failed{"unreachable"}),
              "Could not connect to the server. Close and open again to try once more.");
    EXPECT_EQ(status_line(Lang::Pt, remote_pad::host_state::Failed{"lost"}),
              "A conexão caiu. Feche e abra de novo para tentar outra vez.");
    EXPECT_EQ(status_line(Lang::Pt, remote_pad::host_state::Connecting{}), "Abrindo sessão…");
    EXPECT_EQ(status_line(Lang::En, remote_pad::host_state::Reconnecting{"ABCD", "u"}), "Reconnecting…");
}

// qr_image_cached keeps its text and picture in the RemotePads record, so one record is used
// throughout and the maker counts how often a picture is really built.
TEST(PadModal, TheQrImageIsMadeOncePerText) {
    struct Made {
        std::uint32_t count = 0, side = 0;
    } made;
    // The lambda captures nothing and reaches the counter through the context pointer, so made has
    // to outlive each call made with maker.
    const QrMaker maker{[](void* c, std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t>&& rgba) {
                            auto& m = *static_cast<Made*>(c);
                            EXPECT_EQ(rgba.size(), std::size_t(w) * h * 4);
                            m.side = w;
                            // Counting up gives each picture its own id, so equal ids below mean
                            // the cached picture was reused.
                            return engine::gpu::ImageId{++m.count};
                        },
                        &made};
    RemotePads pads;
    const QrCached first = qr_image_cached("http://h:8080/c/ABCD", pads, maker);
    const QrCached again = qr_image_cached("http://h:8080/c/ABCD", pads, maker);
    EXPECT_EQ(made.count, 1u);
    // 25 modules and a quiet zone of 4 on each side make 25 + 2 * 4 = 33, at one pixel a module.
    EXPECT_EQ(made.side, 33u) << "version 2, 25 modules, and the quiet zone";
    EXPECT_EQ(first.image, again.image);
    EXPECT_FALSE(again.replaced);
    const QrCached other = qr_image_cached("http://h:8080/c/WXYZ", pads, maker);
    EXPECT_EQ(made.count, 2u);
    // The cache does not remove the old picture itself. The caller gets its id in replaced and has
    // to free it, while a hit leaves replaced empty.
    EXPECT_EQ(other.replaced, *first.image) << "the old picture is handed back for removal";
    // A text too long for a symbol gives no picture and must leave the cached text alone, so text
    // and picture still belong together.
    const QrCached too_long = qr_image_cached(std::string(135, 'x'), pads, maker);
    EXPECT_FALSE(too_long.image);
    EXPECT_EQ(pads.qr_text, "http://h:8080/c/WXYZ") << "the cache keeps the last symbol";
}

}  // namespace
}  // namespace kestrova::client::remote_pad_ui
