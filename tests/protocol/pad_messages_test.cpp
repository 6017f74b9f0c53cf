// The pad relay's messages: the strict readers of the four families, and
// the written bytes, which the host compares to skip an unchanged state.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "protocol/pad_messages.hpp"

namespace kestrova::protocol::pad {
namespace {

namespace hs = host_server;
namespace ps = pad_server;
namespace hc = host_client;
namespace pc = pad_client;

// A row: the text, and the message it reads as (none: refused).
template <typename Msg>
struct Row {
    // Handed to the reader as it stands, and printed with the reader's error when the row fails.
    std::string_view text;
    // Holds the family's variant, so a match needs the right kind of message as well as equal
    // fields.
    std::optional<Msg> want;
};

// To be read, a message has to be one object with nothing but white space around it, carry one tag
// of this family, have its required members, and keep each value within its member's type and
// range. Many rows sit just inside or just outside such a limit, so a reader that becomes looser
// shows up as a row that is accepted where none was wanted.
TEST(PadMessages, HostReadsTheRelayStrictly) {
    // A seat's values are slot, connected and reserved. The text that reads as this message lists
    // the members of its two seats in different orders.
    const hs::Hosted hosted{"K7MP", "ab12", {{0, true, false}, {1, false, true}}};
    // PadJoined takes the full 64-bit range: 2^64 - 1 is read, and one more is refused rather than
    // wrapped to 0. The s of an input ends at 2^32 - 1 in the same way. The row with trailing line
    // ends joins an ordinary literal to the raw one, since escapes inside a raw literal would stay
    // backslashes and letters. Repeats count only for members the message lists, so x may come
    // twice.
    const Row<HostServerMsg> rows[] = {
        // "t" may stand anywhere
        {R"({"slot":2,"t":"pad_joined"})", hs::PadJoined{2}},
        {R"({"t":"pad_joined","slot":2})", hs::PadJoined{2}},
        {R"( {"slot":18446744073709551615,"t":"pad_joined"} )" "\r\n\t", hs::PadJoined{18446744073709551615ull}},
        {R"({"slot":18446744073709551616,"t":"pad_joined"})", std::nullopt},
        // "b" is 0 to 255, integers only
        {R"({"t":"in","slot":0,"b":255,"s":7})", hs::Input{0, 255, 7}},
        {R"({"t":"in","slot":0,"b":300,"s":7})", std::nullopt},
        {R"({"t":"in","slot":0,"b":1.0,"s":7})", std::nullopt},
        {R"({"t":"in","slot":0,"b":1e0,"s":7})", std::nullopt},
        {R"({"t":"in","slot":0,"b":-1,"s":7})", std::nullopt},
        {R"({"t":"in","slot":0,"b":"1","s":7})", std::nullopt},
        {R"({"t":"in","slot":0,"b":1,"s":4294967295})", hs::Input{0, 1, 4294967295u}},
        {R"({"t":"in","slot":0,"b":1,"s":4294967296})", std::nullopt},
        // "s" absent or null: a release
        {R"({"t":"in","slot":1,"b":9})", hs::Input{1, 9, std::nullopt}},
        {R"({"t":"in","slot":1,"b":9,"s":null})", hs::Input{1, 9, std::nullopt}},
        // extra members are ignored, a listed one twice refuses
        {R"({"t":"in","slot":1,"b":9,"s":3,"x":[1,{"y":null}]})", hs::Input{1, 9, 3}},
        {R"({"t":"in","slot":1,"b":9,"b":9,"s":3})", std::nullopt},
        {R"({"t":"in","t":"in","slot":1,"b":9})", std::nullopt},
        {R"({"x":1,"x":2,"t":"pong","n":5})", hs::Pong{5}},
        // tags are exact and of this family
        {R"({"t":"Pong","n":5})", std::nullopt},
        {R"({"t":"haptic","slot":1,"kind":"bomb"})", std::nullopt},
        {R"({"t":"joined","slot":1,"token":"x","state":{"ui":"menu"}})", std::nullopt},
        {R"({"t":5,"n":5})", std::nullopt},
        {R"({"n":5})", std::nullopt},
        // one value and white space only
        {R"({"t":"pong","n":5}x)", std::nullopt},
        {R"({"t":"pong","n":5}{})", std::nullopt},
        {R"([{"t":"pong","n":5}])", std::nullopt},
        {R"({"t":"pong","n":5)", std::nullopt},
        {"", std::nullopt},
        // "ev": "arg" defaults to 0, but is never null
        {R"({"t":"ev","slot":0,"ev":"emote"})", hs::Event{0, "emote", 0}},
        {R"({"t":"ev","slot":0,"ev":"emote","arg":4})", hs::Event{0, "emote", 4}},
        {R"({"t":"ev","slot":0,"ev":"emote","arg":null})", std::nullopt},
        {R"({"t":"ev","slot":0,"ev":"emote","arg":256})", std::nullopt},
        {R"({"t":"pad_left","slot":3,"reason":"timeout"})", hs::PadLeft{3, "timeout"}},
        {R"({"t":"pad_left","slot":3})", std::nullopt},
        {R"({"t":"err","code":"host_gone"})", hs::Err{"host_gone"}},
        // "hosted": "slots" required, empty allowed, seats strict
        {R"({"code":"K7MP","slots":[{"connected":true,"reserved":false,"slot":0},)"
         R"({"slot":1,"reserved":true,"connected":false}],"t":"hosted","token":"ab12"})",
         hosted},
        {R"({"t":"hosted","code":"K7MP","token":"ab12"})", std::nullopt},
        {R"({"t":"hosted","code":"K7MP","token":"ab12","slots":[]})", hs::Hosted{"K7MP", "ab12", {}}},
        {R"({"t":"hosted","code":"K7MP","token":"ab12","slots":[{"slot":0,"connected":true}]})", std::nullopt},
        {R"({"t":"hosted","code":"K7MP","token":null,"slots":[]})", std::nullopt},
        {R"({"t":"hosted","code":"K7MP","token":"ab12","slots":{}})", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto got = host_server_msg_from_json(row.text);
        // Both sides are optional, so this fails on an unwanted refusal as well as on an unwanted
        // message.
        EXPECT_EQ(got.msg, row.want) << row.text << " (" << got.error.what << ")";
    }
}

// A state message carries the view's members beside its tag, while joined nests the same view
// under "state". In both, ui is required, and br and slots fall back to false and empty when left
// out. Leaving br out is not the same as sending null, which is refused, and a seat that gives
// only active is refused too.
TEST(PadMessages, PadReadsTheRelayStrictly) {
    const PadSlotView seat{true, "#ff8800", false, true, false, true, {"hi", "gg"}};
    // The members stand in reverse alphabetical order, the opposite of what the writer produces,
    // so the rows using this text also show that order does not matter.
    const std::string_view seat_text =
        R"({"holding":false,"emotes":["hi","gg"],"detonator":false,"color":"#ff8800","can_emote":true,)"
        R"("alive":true,"active":true})";
    const std::string state_text = R"({"t":"state","ui":"match","br":true,"slots":[)" + std::string(seat_text) + "]}";
    // Leaves br out of the nested view, so it has to come back false; state_text above sends it as
    // true.
    const std::string joined_text =
        R"({"t":"joined","slot":1,"token":"tk","state":{"ui":"pause","slots":[)" + std::string(seat_text) + "]}}";
    // The check for repeats reaches into the nested view, where a second ui refuses the whole
    // message. online has to be a JSON boolean, so 0 does not pass as false. The haptic text has
    // the form that pad_haptic_json writes for a pad, but it is no part of PadServerMsg and is
    // refused here.
    const Row<PadServerMsg> rows[] = {
        {R"({"t":"state","ui":"menu"})", ps::State{PadView{"menu", false, {}}}},
        {state_text, ps::State{PadView{"match", true, {seat}}}},
        {R"({"t":"state","br":false})", std::nullopt},
        {R"({"t":"state","ui":"menu","br":null})", std::nullopt},
        {R"({"t":"state","ui":"menu","slots":[{"active":true}]})", std::nullopt},
        {joined_text, ps::Joined{1, "tk", PadView{"pause", false, {seat}}}},
        {R"({"t":"joined","slot":1,"token":"tk","state":{"ui":"menu"}})", ps::Joined{1, "tk", PadView{"menu", false, {}}}},
        {R"({"t":"joined","slot":1,"token":"tk","state":{"slots":[]}})", std::nullopt},
        {R"({"t":"joined","slot":1,"token":"tk"})", std::nullopt},
        {R"({"t":"joined","slot":1,"token":"tk","state":{"ui":"menu","ui":"menu"}})", std::nullopt},
        {R"({"t":"host_status","online":false})", ps::HostStatus{false}},
        {R"({"t":"host_status","online":0})", std::nullopt},
        {R"({"t":"pong","n":0})", ps::Pong{0}},
        {R"({"t":"err","code":"full"})", ps::Err{"full"}},
        {R"({"t":"hosted","code":"K7MP","token":"ab12","slots":[]})", std::nullopt},
        {R"({"t":"pad_joined","slot":1})", std::nullopt},
        {R"({"kind":"bomb","t":"haptic"})", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto got = pad_server_msg_from_json(row.text);
        EXPECT_EQ(got.msg, row.want) << row.text << " (" << got.error.what << ")";
    }
}

// What hosts and pads send is held to tighter limits than what the relay sends. A kick's slot ends
// at 3, so 4 is refused, although the relay's pad_joined may name any 64-bit slot. A pad's b ends
// at 127, although the relay's input to the host may go up to 255.
TEST(PadMessages, RelayReadsHostsAndPadsStrictly) {
    // A null token reads as no token. The host_open row that is refused has one too, but leaves
    // out accepting, which has no default. A haptic's kind has to be a known name, and a pad's own
    // pad_join is refused because a family knows only its own tags.
    const Row<HostClientMsg> host_rows[] = {
        {R"({"accepting":true,"t":"host_open","token":null})", hc::HostOpen{std::nullopt, true}},
        {R"({"accepting":false,"t":"host_open","token":"ab"})", hc::HostOpen{"ab", false}},
        {R"({"t":"host_open","token":null})", std::nullopt},
        {R"({"t":"kick","slot":3})", hc::Kick{3}},
        {R"({"t":"kick","slot":4})", std::nullopt},
        {R"({"t":"haptic","slot":1,"kind":"win"})", hc::Haptic{1, HapticKind::Win}},
        {R"({"t":"haptic","slot":1,"kind":"buzz"})", std::nullopt},
        {R"({"t":"state","ui":"menu"})", hc::State{PadView{"menu", false, {}}}},
        {R"({"t":"host_accept","open":false})", hc::HostAccept{false}},
        {R"({"t":"ping","n":12})", hc::Ping{12}},
        {R"({"t":"pad_join","code":"K7MP","token":null})", std::nullopt},
    };
    for (const auto& row : host_rows) {
        const auto got = host_client_msg_from_json(row.text);
        EXPECT_EQ(got.msg, row.want) << row.text << " (" << got.error.what << ")";
    }
    // An absent s or arg stays empty here, whereas the relay's event to the host turns an absent
    // arg into 0. leave has no members besides its tag, so its why is skipped as an unknown one.
    const Row<PadClientMsg> pad_rows[] = {
        {R"({"code":"K7MP","t":"pad_join","token":null})", pc::PadJoin{"K7MP", std::nullopt}},
        {R"({"code":"K7MP","t":"pad_join","token":"tk"})", pc::PadJoin{"K7MP", "tk"}},
        {R"({"t":"pad_join"})", std::nullopt},
        {R"({"b":127,"s":1,"t":"in"})", pc::Input{127, 1}},
        {R"({"b":128,"s":1,"t":"in"})", std::nullopt},
        {R"({"b":3,"t":"in"})", pc::Input{3, std::nullopt}},
        {R"({"ev":"pause","t":"ev"})", pc::Event{"pause", std::nullopt}},
        {R"({"arg":2,"ev":"emote","t":"ev"})", pc::Event{"emote", 2}},
        {R"({"t":"leave","why":"bye"})", pc::Leave{}},
        {R"({"t":"host_open","accepting":true,"token":null})", std::nullopt},
    };
    for (const auto& row : pad_rows) {
        const auto got = pad_client_msg_from_json(row.text);
        EXPECT_EQ(got.msg, row.want) << row.text << " (" << got.error.what << ")";
    }
}

// Members are sorted by key and the tag is sorted among them: in a state "t" falls between slots
// and ui, in joined between state and token. A member added to a message therefore lands at its
// alphabetical place, wherever it is declared, and these texts change with it.
TEST(PadMessages, WritesCompactTextWithSortedMembers) {
    // This seat and the second one in the view have opposite flags, so each flag is written once
    // as true and once as false.
    const PadSlotView seat{true, "#10a0ff", true, false, true, false, {}};
    // The quote inside the emote has to come out escaped, and the first seat's empty list has to
    // come out as [] rather than be left out.
    const PadView view{"match", true, {seat, PadSlotView{false, "#000000", false, true, false, true, {"a\"b"}}}};
    const struct {
        std::string got;
        // An empty optional is written in one of two ways: a missing token becomes null, while a
        // missing s or arg is left out altogether. The relay's event always has its arg, so 0 is
        // written. In strings, a newline and control character 1 are escaped, while a letter
        // outside ASCII goes out unescaped; the rows with these use ordinary literals for their
        // escapes.
        std::string_view want;
    } rows[] = {
        {to_json(HostClientMsg{hc::Haptic{1, HapticKind::Bomb}}), R"({"kind":"bomb","slot":1,"t":"haptic"})"},
        {to_json(HostClientMsg{hc::HostOpen{std::nullopt, true}}), R"({"accepting":true,"t":"host_open","token":null})"},
        {to_json(HostClientMsg{hc::HostOpen{"0f", false}}), R"({"accepting":false,"t":"host_open","token":"0f"})"},
        {to_json(HostClientMsg{hc::HostAccept{false}}), R"({"open":false,"t":"host_accept"})"},
        {to_json(HostClientMsg{hc::Kick{2}}), R"({"slot":2,"t":"kick"})"},
        {to_json(HostClientMsg{hc::Ping{18446744073709551615ull}}), R"({"n":18446744073709551615,"t":"ping"})"},
        {to_json(HostClientMsg{hc::State{view}}),
         R"({"br":true,"slots":[{"active":true,"alive":false,"can_emote":false,"color":"#10a0ff","detonator":true,)"
         R"("emotes":[],"holding":true},{"active":false,"alive":true,"can_emote":true,"color":"#000000",)"
         R"("detonator":false,"emotes":["a\"b"],"holding":false}],"t":"state","ui":"match"})"},
        {to_json(PadClientMsg{pc::Input{8, 1}}), R"({"b":8,"s":1,"t":"in"})"},
        {to_json(PadClientMsg{pc::PadJoin{"K7MP", std::nullopt}}), R"({"code":"K7MP","t":"pad_join","token":null})"},
        {to_json(PadClientMsg{pc::Event{"confirm", std::nullopt}}), R"({"ev":"confirm","t":"ev"})"},
        {to_json(PadClientMsg{pc::Leave{}}), R"({"t":"leave"})"},
        {to_json(HostServerMsg{hs::Hosted{"K7MP", "ab", {{0, true, false}}}}),
         R"({"code":"K7MP","slots":[{"connected":true,"reserved":false,"slot":0}],"t":"hosted","token":"ab"})"},
        {to_json(HostServerMsg{hs::Input{2, 5, std::nullopt}}), R"({"b":5,"slot":2,"t":"in"})"},
        {to_json(HostServerMsg{hs::Event{2, "emote", 1}}), R"({"arg":1,"ev":"emote","slot":2,"t":"ev"})"},
        {to_json(HostServerMsg{hs::PadLeft{2, "gone"}}), R"({"reason":"gone","slot":2,"t":"pad_left"})"},
        {to_json(PadServerMsg{ps::Joined{1, "tk", PadView{"menu", false, {}}}}),
         R"({"slot":1,"state":{"br":false,"slots":[],"ui":"menu"},"t":"joined","token":"tk"})"},
        {to_json(PadServerMsg{ps::HostStatus{true}}), R"({"online":true,"t":"host_status"})"},
        {pad_haptic_json(HapticKind::Death), R"({"kind":"death","t":"haptic"})"},
        // the rest of every family, recorded
        {to_json(HostClientMsg{hc::HostAccept{true}}), R"({"open":true,"t":"host_accept"})"},
        {to_json(PadClientMsg{pc::PadJoin{"K7MP", "t\u00e3\n"}}), "{\"code\":\"K7MP\",\"t\":\"pad_join\",\"token\":\"t\u00e3\\n\"}"},
        {to_json(PadClientMsg{pc::Input{127, std::nullopt}}), R"({"b":127,"t":"in"})"},
        {to_json(PadClientMsg{pc::Event{"emote", 3}}), R"({"arg":3,"ev":"emote","t":"ev"})"},
        {to_json(PadClientMsg{pc::Ping{0}}), R"({"n":0,"t":"ping"})"},
        {to_json(HostServerMsg{hs::Hosted{"K7MP", "ab", {}}}), R"({"code":"K7MP","slots":[],"t":"hosted","token":"ab"})"},
        {to_json(HostServerMsg{hs::PadJoined{18446744073709551615ull}}), R"({"slot":18446744073709551615,"t":"pad_joined"})"},
        {to_json(HostServerMsg{hs::Input{0, 255, 4294967295u}}), R"({"b":255,"s":4294967295,"slot":0,"t":"in"})"},
        {to_json(HostServerMsg{hs::Event{1, "pause", 0}}), R"({"arg":0,"ev":"pause","slot":1,"t":"ev"})"},
        {to_json(HostServerMsg{hs::Pong{9}}), R"({"n":9,"t":"pong"})"},
        {to_json(HostServerMsg{hs::Err{"a\u0001b"}}), "{\"code\":\"a\\u0001b\",\"t\":\"err\"}"},
        {to_json(PadServerMsg{ps::State{view}}),
         R"({"br":true,"slots":[{"active":true,"alive":false,"can_emote":false,"color":"#10a0ff","detonator":true,)"
         R"("emotes":[],"holding":true},{"active":false,"alive":true,"can_emote":true,"color":"#000000",)"
         R"("detonator":false,"emotes":["a\"b"],"holding":false}],"t":"state","ui":"match"})"},
        {to_json(PadServerMsg{ps::Pong{18446744073709551615ull}}), R"({"n":18446744073709551615,"t":"pong"})"},
        {to_json(PadServerMsg{ps::Err{"full"}}), R"({"code":"full","t":"err"})"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.got, row.want);
}

// What one side writes, the other reads back as it was.
TEST(PadMessages, WrittenMessagesReadBack) {
    // Each flag is true and the emotes are several, so a member lost on the way would come back as
    // false or as a shorter list.
    const PadView view{"pause", true, {PadSlotView{true, "#123456", true, true, true, true, {"x", "y", "z"}}}};
    // The arrays hold the family's variant rather than the single messages, as names such as Pong
    // and Err occur in more than one family. The input's 200 is fine in this direction but would
    // be refused in one sent by a pad.
    const HostServerMsg to_host[] = {hs::Hosted{"ABCD", "00ff", {{3, false, true}}}, hs::PadJoined{1},
                                     hs::PadLeft{0, "timeout"}, hs::Input{1, 200, 9}, hs::Event{3, "emote", 3},
                                     hs::Pong{77}, hs::Err{"busy"}};
    // A refused read holds no message and so never equals m; the text that was written is printed
    // with the failure.
    for (const auto& m : to_host) EXPECT_EQ(host_server_msg_from_json(to_json(m)).msg, m) << to_json(m);
    // The same view travels twice, nested in joined and flat in state, so both ways of carrying it
    // are read back.
    const PadServerMsg to_pad[] = {ps::Joined{2, "t0", view}, ps::State{view}, ps::HostStatus{false}, ps::Pong{1},
                                   ps::Err{"kicked"}};
    for (const auto& m : to_pad) EXPECT_EQ(pad_server_msg_from_json(to_json(m)).msg, m) << to_json(m);
    // Kick 0 and haptic 3 are the two ends of the accepted slots.
    const HostClientMsg from_host[] = {hc::HostOpen{"t", true}, hc::HostAccept{true}, hc::Kick{0}, hc::State{view},
                                       hc::Haptic{3, HapticKind::Death}, hc::Ping{4}};
    for (const auto& m : from_host) EXPECT_EQ(host_client_msg_from_json(to_json(m)).msg, m) << to_json(m);
    // The input's b has to stay at 127 or below, or the reader would refuse what was written.
    const PadClientMsg from_pad[] = {pc::PadJoin{"WXYZ", "q"}, pc::Input{64, 2}, pc::Event{"emote", 1},
                                     pc::Ping{5}, pc::Leave{}};
    for (const auto& m : from_pad) EXPECT_EQ(pad_client_msg_from_json(to_json(m)).msg, m) << to_json(m);
}

// Names match exactly, case included, so "Up" and "Win" are unknown. "pause" is an event that a
// pad may send, but it is not among the menu events and has no code.
TEST(PadMessages, EventNamesAndHapticKinds) {
    // A menu event's code is its index in kMenuEvents. The counter has eight bits, so the loop
    // ends only while the list has at most 255 names.
    for (std::uint8_t code = 0; code < kMenuEvents.size(); ++code)
        EXPECT_EQ(menu_event_code(kMenuEvents[code]), code);
    // Pins one index to its number. The loop above would still pass if the list were reordered or
    // a name were put in front, although the codes would have moved.
    EXPECT_EQ(menu_event_code("tab_next"), 7);
    EXPECT_EQ(menu_event_code("pause"), std::nullopt);
    EXPECT_EQ(menu_event_code("Up"), std::nullopt);
    EXPECT_EQ(haptic_kind_from_name("death"), HapticKind::Death);
    EXPECT_EQ(haptic_kind_from_name("Win"), std::nullopt);
}

}  // namespace
}  // namespace kestrova::protocol::pad
