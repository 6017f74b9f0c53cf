// The relay's rules, each met by phones and a host on the relay's manual
// clock: rooms and codes, seats and tokens, what goes through in each
// direction, and how pads and hosts that go away are told apart.

#include <gtest/gtest.h>

#include <set>

#include "base/log.hpp"
#include "pad_relay/relay_fixture.hpp"
#include "protocol/validation.hpp"

namespace kestrova::pad_relay {
namespace {

namespace pad = protocol::pad;
namespace hs = pad::host_server;
namespace ps = pad::pad_server;
namespace hc = pad::host_client;
using testing::hosting;
using testing::RelayFixture;

ps::Joined joined(PadPhone& phone, const std::string& code) {
    const auto answer = phone.join(code);
    if (const auto* j = std::get_if<ps::Joined>(&answer)) return *j;
    ADD_FAILURE() << "no seat: " << pad::to_json(answer);
    return {};
}

std::string err_of(const pad::PadServerMsg& msg) {
    if (const auto* e = std::get_if<ps::Err>(&msg)) return e->code;
    return "no err but " + pad::to_json(msg);
}

TEST(PadRelay, HostsGetRoomsOfTheirOwnAndTheirRoomBackByToken) {
    RelayFixture f;
    auto a = f.host();
    auto b = f.host();
    const auto ha = std::get<hs::Hosted>(a->open());
    const auto hb = std::get<hs::Hosted>(b->open());
    EXPECT_NE(ha.code, hb.code);
    EXPECT_NE(ha.token, hb.token);
    for (const auto& h : {ha, hb}) {
        EXPECT_EQ(protocol::normalize_code(h.code), h.code) << h.code;
        EXPECT_EQ(h.token.size(), 32u);
        EXPECT_EQ(h.token.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(h.slots, (std::vector<pad::PadSlot>{{0, false, false}, {1, false, false}, {2, false, false},
                                                      {3, false, false}}));
    }
    // A pad sits; the host's link is lost and comes back with its token:
    // the same room, its pad told both times.
    auto phone = f.phone();
    joined(*phone, ha.code);
    EXPECT_EQ(a->next<hs::PadJoined>().slot, 0u);
    a->cut();
    EXPECT_EQ(phone->next<ps::HostStatus>().online, false);
    const auto again = std::get<hs::Hosted>(a->reopen());
    EXPECT_EQ(again.code, ha.code);
    EXPECT_EQ(again.token, ha.token);
    EXPECT_EQ(again.slots[0], (pad::PadSlot{0, true, false}));
    EXPECT_EQ(phone->next<ps::HostStatus>().online, true);
    // An unknown token gets a new room.
    auto c = f.host();
    c->send(hc::HostOpen{std::string(32, '0'), true});
    EXPECT_NE(c->next<hs::Hosted>().code, ha.code);
    EXPECT_EQ(f.relay->rooms().size(), 3u);
}

TEST(PadRelay, TheRoomAfterTheLastIsRefused) {
    PadRelayOptions o = testing::manual();
    ASSERT_EQ(o.max_rooms, 64u);
    RelayFixture f(o);
    std::vector<std::unique_ptr<ScriptedHost>> hosts;
    std::set<std::string> codes;
    for (int i = 0; i < 64; ++i) {
        hosts.push_back(hosting(f));
        codes.insert(hosts.back()->code());
    }
    EXPECT_EQ(codes.size(), 64u);
    auto late = f.host();
    EXPECT_EQ(std::get<hs::Err>(late->open()).code, "busy");
    // A room that goes makes room again: its host's end is seen first, then
    // the grace runs out.
    const std::string first = hosts.front()->code();
    hosts.front()->close();
    ASSERT_TRUE(testing::eventually([&] { return !f.room(first).host_online; }));
    for (int i = 0; i < 8; ++i) {
        f.relay->advance(4.0);
        for (auto it = hosts.begin() + 1; it != hosts.end(); ++it) (*it)->sync();
    }
    auto later = f.host();
    EXPECT_TRUE(std::holds_alternative<hs::Hosted>(later->open()));
}

// Past the cap of links a new one is closed at once; a freed place is taken.
TEST(PadRelay, LinksPastTheCapAreClosedAtOnce) {
    PadRelayOptions o = testing::manual();
    o.max_links = 2;
    RelayFixture f(o);
    auto host = hosting(f);
    auto phone = f.phone();
    auto third = f.phone();
    EXPECT_THROW(third->join(host->code()), ScriptError) << "the link ends instead of an answer";
    EXPECT_TRUE(std::holds_alternative<ps::Joined>(phone->join(host->code())));
    phone->leave();
    phone->wait_end();
    EXPECT_TRUE(testing::eventually([&] { return f.relay->link_count() == 1; }));
    auto fourth = f.phone();
    EXPECT_TRUE(std::holds_alternative<ps::Joined>(fourth->join(host->code())));
}

TEST(PadRelay, SeatsFollowCodeAdmissionAndTokens) {
    RelayFixture f;
    auto host = hosting(f);
    const pad::PadView shown{"match", true, {pad::PadSlotView{true, "#ff0000", false, true, false, false, {}}}};
    host->send(hc::State{shown});
    host->sync();

    auto stray = f.phone();
    EXPECT_EQ(err_of(stray->join("QQQQ")), "not_found");

    std::vector<std::unique_ptr<PadPhone>> phones;
    for (std::uint64_t seat = 0; seat < 4; ++seat) {
        phones.push_back(f.phone());
        // Codes are read as the game reads a typed one.
        const ps::Joined j = joined(*phones.back(), seat == 2 ? " " + host->code() : host->code());
        EXPECT_EQ(j.slot, seat);
        EXPECT_EQ(j.state, shown) << "a pad starts from the state the host last sent";
        EXPECT_EQ(host->next<hs::PadJoined>().slot, seat);
    }
    auto fifth = f.phone();
    EXPECT_EQ(err_of(fifth->join(host->code())), "full");

    // Seat 1 leaves; with admission off only a token takes a seat.
    phones[1]->leave();
    EXPECT_EQ(host->next<hs::PadLeft>(), (hs::PadLeft{1, "leave"}));
    phones[1]->wait_end();
    host->send(hc::HostAccept{false});
    host->sync();
    EXPECT_EQ(err_of(fifth->join(host->code())), "closed");

    // Seat 3 comes back on a new link with its token: the same seat, the
    // old link closed, the host told again.
    const auto token3 = phones[3]->token();
    ASSERT_TRUE(token3);
    auto again = f.phone();
    const ps::Joined back = std::get<ps::Joined>(again->join(host->code(), token3));
    EXPECT_EQ(back.slot, 3u);
    EXPECT_EQ(back.token, *token3);
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 3u);
    phones[3]->wait_end();

    host->send(hc::HostAccept{true});
    host->sync();
    EXPECT_EQ(joined(*fifth, host->code()).slot, 1u) << "the lowest free seat";
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 1u);
}

TEST(PadRelay, InputEventsStateAndCuesGoThroughWithTheSeat) {
    RelayFixture f;
    auto host = hosting(f);
    auto p0 = f.phone();
    auto p1 = f.phone();
    joined(*p0, host->code());
    joined(*p1, host->code());
    host->next<hs::PadJoined>();
    host->next<hs::PadJoined>();

    p1->hold(pad::kBitUp | pad::kBitBomb);
    p1->tap(pad::kBitDetonate);
    p1->event("emote", 2);
    p1->send_text(R"({"t":"in","b":1.5,"s":9})");  // dropped; the link stays
    p1->send_text("not json");
    p1->send_text(R"({"b":1,"t":"in"})");
    p1->sync();
    p0->event("confirm");
    p0->sync();
    EXPECT_EQ(host->next<hs::Input>(), (hs::Input{1, 17, 1}));
    EXPECT_EQ(host->next<hs::Input>(), (hs::Input{1, 49, 2}));
    EXPECT_EQ(host->next<hs::Input>(), (hs::Input{1, 17, 3}));
    EXPECT_EQ(host->next<hs::Event>(), (hs::Event{1, "emote", 2}));
    EXPECT_EQ(host->next<hs::Input>(), (hs::Input{1, 1, std::nullopt}));
    EXPECT_EQ(host->next<hs::Event>(), (hs::Event{0, "confirm", 0}));

    const pad::PadView paused{"pause", false, {}};
    host->send(hc::State{paused});
    host->send(hc::Haptic{1, pad::HapticKind::Bomb});
    host->send(hc::Haptic{1, pad::HapticKind::Win});
    host->send(hc::Haptic{3, pad::HapticKind::Death});  // nobody there
    host->send_text(R"({"t":"kick","slot":7})");       // out of range: dropped
    host->sync();
    EXPECT_EQ(p0->next<ps::State>().view, paused);
    EXPECT_EQ(p1->next<ps::State>().view, paused);
    p0->sync();
    p1->sync();
    EXPECT_TRUE(p0->haptics().empty());
    EXPECT_EQ(p1->haptics(), (std::vector<pad::HapticKind>{pad::HapticKind::Bomb, pad::HapticKind::Win}));
    EXPECT_EQ(f.room(host->code()).seated, (std::array<bool, 4>{true, true, false, false}));
}

TEST(PadRelay, PadsThatGoAreToldApart) {
    RelayFixture f;
    auto host = hosting(f);
    std::vector<std::unique_ptr<PadPhone>> phones;
    for (int i = 0; i < 4; ++i) {
        phones.push_back(f.phone());
        joined(*phones.back(), host->code());
        host->next<hs::PadJoined>();
    }
    // A cut link: "gone", the seat free.
    phones[0]->cut();
    EXPECT_EQ(host->next<hs::PadLeft>(), (hs::PadLeft{0, "gone"}));
    // A kick: the pad is told and its link closed, the seat free.
    host->send(hc::Kick{1});
    EXPECT_EQ(err_of(phones[1]->next_msg()), "kicked");
    phones[1]->wait_end();
    host->sync();
    EXPECT_EQ(f.room(host->code()).seated, (std::array<bool, 4>{false, false, true, true}));

    // Seats 2 and 3 fall silent while the host goes on: "timeout", both
    // reserved. Seat 2 comes back in the grace; seat 3 does not and expires.
    f.relay->advance(3.0);
    host->sync();
    f.relay->advance(2.5);
    EXPECT_EQ(host->next<hs::PadLeft>(), (hs::PadLeft{2, "timeout"}));
    EXPECT_EQ(host->next<hs::PadLeft>(), (hs::PadLeft{3, "timeout"}));
    EXPECT_EQ(f.room(host->code()).reserved, (std::array<bool, 4>{false, false, true, true}));
    auto newcomer = f.phone();
    EXPECT_EQ(joined(*newcomer, host->code()).slot, 0u) << "reserved seats are not given away";
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 0u);
    EXPECT_EQ(std::get<ps::Joined>(phones[2]->rejoin()).slot, 2u);
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 2u);
    host->sync();
    for (int i = 0; i < 8; ++i) {
        f.relay->advance(4.0);
        host->sync();
        newcomer->sync();
        phones[2]->sync();
    }
    EXPECT_EQ(host->next<hs::PadLeft>(), (hs::PadLeft{3, "expired"}));
    EXPECT_EQ(f.room(host->code()).reserved, (std::array<bool, 4>{}));
    // Seat 0's old pad comes back with its token after someone took the seat:
    // the lowest free seat instead.
    EXPECT_EQ(std::get<ps::Joined>(phones[0]->rejoin()).slot, 1u);
}

TEST(PadRelay, ALostHostsRoomWaitsForItThenEnds) {
    RelayFixture f;
    auto host = hosting(f);
    auto phone = f.phone();
    joined(*phone, host->code());
    host->cut();
    EXPECT_EQ(phone->next<ps::HostStatus>().online, false);
    // A pad joining meanwhile hears the host is away.
    auto late = f.phone();
    joined(*late, host->code());
    EXPECT_EQ(late->next<ps::HostStatus>().online, false);
    for (int i = 0; i < 8; ++i) {
        f.relay->advance(4.0);
        if (i < 7) {
            phone->sync();
            late->sync();
        }
    }
    EXPECT_EQ(err_of(phone->next_msg()), "host_gone");
    EXPECT_EQ(err_of(late->next_msg()), "host_gone");
    phone->wait_end();
    EXPECT_TRUE(f.relay->rooms().empty());
    EXPECT_TRUE(std::holds_alternative<hs::Hosted>(host->reopen())) << "a new room";
    EXPECT_NE(host->code(), "");
}

TEST(PadRelay, TokensNeverReachTheLog) {
    log::begin_capture();
    std::vector<std::string> tokens;
    {
        RelayFixture f;
        auto host = hosting(f);
        tokens.push_back(*host->token());
        auto phone = f.phone();
        tokens.push_back(joined(*phone, host->code()).token);
        host->next<hs::PadJoined>();
        phone->cut();
        host->next<hs::PadLeft>();
        host->cut();
        host->reopen();
        f.relay->advance(40.0);
    }
    const std::string logged = log::end_capture();
    EXPECT_NE(logged.find("aberta"), std::string::npos) << logged;
    for (const std::string& t : tokens) EXPECT_EQ(logged.find(t), std::string::npos) << logged;
}

// The same over wss, with the relay's certificate checked.
TEST(PadRelay, ServesOverTls) {
    RelayFixture f(testing::manual(), true);
    auto host = hosting(f);
    auto phone = f.phone();
    joined(*phone, host->code());
    phone->hold(pad::kBitLeft);
    EXPECT_EQ(host->next<hs::PadJoined>().slot, 0u);
    EXPECT_EQ(host->next<hs::Input>(), (hs::Input{0, pad::kBitLeft, 1}));
    // Without the authority the link does not open.
    ScriptOptions untrusted;
    untrusted.pings = false;
    EXPECT_THROW(PadPhone(f.url(), untrusted), ScriptError);
}

TEST(PadRelay, PadAddressesAndPhoneScriptsRead) {
    const struct {
        const char* url;
        std::optional<std::string> relay, code;
    } rows[] = {
        {"http://192.168.1.20:7878/c/K7MP", "ws://192.168.1.20:7878/ws/pad", "K7MP"},
        {"https://localhost:7878/c/AB2C", "wss://localhost:7878/ws/pad", "AB2C"},
        {"http://[::1]:7879/c/WXYZ", "ws://[::1]:7879/ws/pad", "WXYZ"},
        {"http://host/c/", std::nullopt, std::nullopt},
        {"ftp://host/c/ABCD", std::nullopt, std::nullopt},
        {"http://host/x/c/ABCD", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const auto got = parse_pad_address(row.url);
        EXPECT_EQ(got.has_value(), row.relay.has_value()) << row.url;
        if (got && row.relay) {
            EXPECT_EQ(got->relay_url, *row.relay);
            EXPECT_EQ(got->code, *row.code);
        }
    }
    std::string error;
    const auto steps = parse_phone_script("hold:17, tap:32,ev:pause,wait:250,cut,rejoin,leave", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 7u);
    EXPECT_EQ((*steps)[0].kind, PhoneStep::Kind::Hold);
    EXPECT_EQ((*steps)[0].value, 17u);
    EXPECT_EQ((*steps)[2].name, "pause");
    EXPECT_EQ((*steps)[3].value, 250u);
    EXPECT_EQ((*steps)[6].kind, PhoneStep::Kind::Leave);
    for (const char* bad : {"hold:128", "tap:", "jump", "wait:x", "ev:"}) {
        EXPECT_FALSE(parse_phone_script(bad, error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kestrova::pad_relay
