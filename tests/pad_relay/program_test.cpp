// The programs themselves: kestrova-pad-relay prints where it serves, a
// kestrova-phone joins a scripted host's room through it from the room's
// pad address and plays its script, and a SIGTERM ends the relay with 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pad_relay/phone.hpp"
#include "support/piped_program.hpp"
#include "support/raw_link.hpp"
#include "support/scratch_dir.hpp"
#include "support/test_paths.hpp"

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

// At the usual limit of 1,024 open files, a flood of idle links takes no
// more than the caps allow, and once it is gone a host is welcomed at once.
TEST(PadRelayProgram, AFloodOfIdleLinksAtTheUsualFileLimitLeavesItAccepting) {
    kestrova::testing::ManyFiles files;  // for the test's own 1,100 links
    if (!kestrova::testing::ManyFiles::room_for(1100)) GTEST_SKIP() << "the test itself needs 1,356 open files";
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    rlimit usual = own;
    usual.rlim_cur = 1024;
    ::setrlimit(RLIMIT_NOFILE, &usual);
    Program relay("kestrova-pad-relay", {"--port", "0"});
    ::setrlimit(RLIMIT_NOFILE, &own);
    std::smatch m;
    const std::string first = relay.line().value_or("");
    ASSERT_TRUE(std::regex_match(first, m, std::regex(R"(relay de almofadas em (ws://127\.0\.0\.1:(\d+)/ws/pad))")))
        << first;
    const auto port = static_cast<std::uint16_t>(std::stoi(m[2]));
    {
        std::vector<std::unique_ptr<kestrova::testing::RawLink>> idle;
        for (int i = 0; i < 1100; ++i) idle.push_back(std::make_unique<kestrova::testing::RawLink>(port));
    }
    // The relay sees the flood's ends a moment after they go; until then a
    // new link may still be refused as it comes.
    ScriptOptions o;
    o.pings = false;
    o.patience = std::chrono::seconds(1);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ScriptedHost> host;
    while (!host && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        try {
            host = std::make_unique<ScriptedHost>(m[1].str(), o);
        } catch (const ScriptError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ASSERT_TRUE(host) << "no host welcomed within a second";
    EXPECT_TRUE(std::holds_alternative<hs::Hosted>(host->open()));
    relay.signal(SIGTERM);
    EXPECT_EQ(relay.wait(), 0);
}

TEST(PadRelayProgram, RefusesToStartBelowTheOpenFilesItsLinksNeed) {
    kestrova::testing::ScratchDir dir;
    const auto said = dir.path() / "stderr.txt";
    // Bounded: a relay that starts anyway is ended after a while.
    const std::string line = "ulimit -n 300 && exec timeout 20 " + std::string(kestrova::testing::programs_dir()) +
                             "/kestrova-pad-relay --port 0 >/dev/null 2>" + said.string();
    const int status = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ostringstream text;
    text << std::ifstream(said).rdbuf();
    EXPECT_NE(text.str().find("o limite de arquivos abertos é 300"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("ulimit -Hn"), std::string::npos) << text.str();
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
