// The programs themselves: kestrova-pad-relay prints where it serves, a
// kestrova-phone joins a scripted host's room through it from the room's
// pad address and plays its script, and a SIGTERM ends the relay with 0.

#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "pad_relay/phone.hpp"
#include "support/piped_program.hpp"

namespace kestrova::pad_relay {
namespace {

namespace pad = protocol::pad;
namespace hs = pad::host_server;

using Program = kestrova::testing::PipedProgram;

TEST(PadRelayProgram, APhoneJoinsAHostThroughItAndSigtermEndsIt) {
    Program relay("kestrova-pad-relay", {"--port", "0"});
    const std::string first = relay.line().value_or("");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first, m, std::regex(R"(relay de almofadas em (ws://127\.0\.0\.1:(\d+)/ws/pad))")))
        << first;
    const std::string url = m[1];
    const std::string port = m[2];
    EXPECT_EQ(relay.line(), "endereço de uma sala: http://127.0.0.1:" + port + "/c/CÓDIGO");
    EXPECT_EQ(relay.line(), "para jogar com ele: KESTROVA_SERVER=ws://127.0.0.1:" + port + " ./run.sh");

    ScriptOptions o;
    o.pings = false;
    ScriptedHost host(url, o);
    ASSERT_TRUE(std::holds_alternative<hs::Hosted>(host.open()));
    host.send(pad::host_client::State{pad::PadView{"menu", false, {}}});
    host.sync();
    Program phone("kestrova-phone", {"http://127.0.0.1:" + port + "/c/" + host.code(), "--script",
                                     "hold:9,tap:16,ev:pause,leave"});
    const std::string joined = phone.line().value_or("");
    EXPECT_TRUE(std::regex_match(joined, std::regex(R"(\{"slot":0,"state":\{"br":false,"slots":\[\],"ui":"menu"\},)"
                                                    R"("t":"joined","token":"[0-9a-f]{32}"\})")))
        << joined;
    EXPECT_EQ(phone.line(), std::nullopt) << "the link ends after leave";
    EXPECT_EQ(phone.wait(), 0);
    EXPECT_EQ(host.next<hs::PadJoined>().slot, 0u);
    EXPECT_EQ(host.next<hs::Input>(), (hs::Input{0, 9, 1}));
    EXPECT_EQ(host.next<hs::Input>(), (hs::Input{0, 25, 2}));
    EXPECT_EQ(host.next<hs::Input>(), (hs::Input{0, 9, 3}));
    EXPECT_EQ(host.next<hs::Event>(), (hs::Event{0, "pause", 0}));
    EXPECT_EQ(host.next<hs::PadLeft>(), (hs::PadLeft{0, "leave"}));

    relay.signal(SIGTERM);
    EXPECT_EQ(relay.wait(), 0);
}

TEST(PadRelayProgram, RefusesWhatDoesNotRead) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "70000"}, {"--bind"}, {"--colour", "red"}}) {
        Program relay("kestrova-pad-relay", args);
        EXPECT_EQ(relay.wait(), 2) << args[0];
    }
    Program phone("kestrova-phone", {"ftp://nowhere/c/ABCD"});
    EXPECT_EQ(phone.wait(), 2);
    Program script("kestrova-phone", {"http://127.0.0.1:9/c/ABCD", "--script", "jump"});
    EXPECT_EQ(script.wait(), 2);
}

}  // namespace
}  // namespace kestrova::pad_relay
