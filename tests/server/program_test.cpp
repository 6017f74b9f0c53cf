// The program itself: the addresses and the start line it prints, the token
// dev-account prints once into the web service's store, the game and the
// service on one port, and the clean end a SIGTERM gives every client.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/scratch_dir.hpp"
#include "support/test_paths.hpp"
#include "engine/net/channel.hpp"
#include "engine/net/https.hpp"
#include "pad_relay/phone.hpp"
#include "server/scripted_client.hpp"
#include "webservice/web_service.hpp"

// Runs the kestrova-server executable as a child process and judges it by its printed lines, exit
// status and sockets. Program starts the child and reads its output through a pipe; dev_account
// uses it to fill a scratch folder with accounts and hands back their tokens. The tests then open
// that folder's store in-process, or start a server on it and connect real clients. Each
// account-making run has ended before the folder is next opened, and a server's lines are read
// first because they alone tell which port it got.
extern char** environ;

namespace kestrova::server {
namespace {

namespace sm = protocol::server_msg;

// kestrova-server with its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        const std::string path = std::string(kestrova::testing::programs_dir()) + "/kestrova-server";
        args.insert(args.begin(), path);
        // posix_spawn wants mutable C strings ending in a null pointer. These pointers lead into
        // args, so the path is inserted before they are taken and args stays untouched until the
        // spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The child writes its standard output into the pipe. The parent closes its own copy of
        // the write end after the spawn; otherwise line() would never see the end of output once
        // the child has exited.
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        const int spawned = ::posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        out_ = out[0];
        if (spawned != 0) throw std::runtime_error("kestrova-server did not start");
    }
    ~Program() {
        // After wait() there is no child left and pid_ is -1, which kill() would take as every
        // process it may signal. A child still running, as when an assertion left the test early,
        // is killed and reaped here.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // One line of its output, waited for boundedly.
    std::string line() {
        // Reads byte by byte so that nothing after the newline is taken from the next call. The 20
        // seconds bound the wait for each byte, not for the whole line. At the end of output it
        // returns what it has, possibly an empty string.
        std::string text;
        char c = 0;
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) throw std::runtime_error("the program printed nothing");
            if (::read(out_, &c, 1) != 1 || c == '\n') return text;
            text += c;
        }
    }
    // Its exit status, or -1 when it ended otherwise.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The child is reaped, so the destructor must not signal or wait for this pid again.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int sig) { ::kill(pid_, sig); }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Every file of the folder, for a search for a secret.
std::string folder_bytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        all += s.str();
    }
    return all;
}

// Runs dev-account to its end and returns the token it printed. {"Ana"} becomes "dev-account Ana
// --folder <folder>". It checks with EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::string dev_account(const std::filesystem::path& folder, std::vector<std::string> args) {
    args.insert(args.begin(), {"dev-account"});
    args.insert(args.end(), {"--folder", folder.string()});
    Program made(args);
    const std::string token = made.line();
    EXPECT_EQ(made.wait(), 0);
    return token;
}

TEST(Program, DevAccountWritesTheServicesStoreAndPrintsItsTokenOnce) {
    kestrova::testing::ScratchDir dir;
    const auto folder = dir.path() / "svc";
    const std::string ana = dev_account(folder, {"Ana"});
    EXPECT_TRUE(std::regex_match(ana, std::regex("[A-Za-z0-9_-]{43}"))) << ana;
    // Ana has to exist before she can be named as a friend, and "ana" finds her whatever the case.
    // The ban is given in seconds.
    const std::string bia = dev_account(folder, {"Bia", "--friend", "ana", "--cooldown", "--ban", "3600"});
    const std::string dora = dev_account(
        folder, {"Dora", "--coins", "2500", "--diamonds", "300", "--pass-xp", "12000", "--trophies", "850"});
    EXPECT_EQ(folder_bytes(folder).find(ana), std::string::npos) << "the store keeps only its hash";

    // The exit status tells the refusals apart: 1 for an account that cannot be made, 2 for an
    // argument the program does not know.
    Program again({"dev-account", "ANA", "--folder", folder.string()});
    EXPECT_EQ(again.wait(), 1) << "one account a nickname, whatever its case";
    Program lonely({"dev-account", "Caio", "--friend", "Ninguem", "--folder", folder.string()});
    EXPECT_EQ(lonely.wait(), 1) << "a friend that is not there";
    Program wrong({"--frobnicate"});
    EXPECT_EQ(wrong.wait(), 2);

    // The same store is now opened inside the test, with no port or server, to see what the
    // separate runs left on disk.
    webservice::WebServiceOptions o;
    o.folder = folder;
    webservice::WebService service(o);
    auto a = service.player_by_token(ana);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nick, "Ana");
    EXPECT_FALSE(service.player_by_token(bia)) << "banned for an hour";
    // Bia's ban hides her from a lookup by token, so her record is reached through her nickname
    // and id.
    const auto b = service.player_by_id(*service.account_by_nick("Bia"));
    EXPECT_EQ(b->friends, std::vector<std::int64_t>{a->id});
    // The refused run left nothing behind: the missing friend kept Caio's account from being made
    // at all.
    EXPECT_FALSE(service.account_by_nick("Caio"));

    // The grants: the balances as given (the pass's rewards go before
    // them), the trophies as this season's peak, with no match played.
    const auto get = [&](const std::string& path) {
        // The request goes straight to handle(), so the test fills in both target and path itself.
        peer::HttpRequest r;
        r.method = "GET";
        r.target = r.path = path;
        r.headers = {{"Authorization", "Bearer " + dora}};
        const peer::HttpReply reply = service.handle(r);
        EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
        return reply.body;
    };
    // The searches match the JSON text exactly, so they rely on its having no space after the
    // colon.
    const std::string shop = get("/api/shop");
    EXPECT_NE(shop.find("\"coins\":2500"), std::string::npos) << shop;
    EXPECT_NE(shop.find("\"diamonds\":300"), std::string::npos) << shop;
    const std::string road = get("/api/trophy-road");
    EXPECT_NE(road.find("\"all_time_peak\":850"), std::string::npos) << road;
    EXPECT_NE(road.find("\"season_peak\":850"), std::string::npos) << road;
    EXPECT_EQ(service.player_by_token(dora)->points[0], 850);
    const std::string pass = get("/api/pass");
    EXPECT_NE(pass.find("\"xp\":12000"), std::string::npos) << pass;
}

TEST(Program, ServesPlainOnAFreePortAndShutsDownCleanlyOnSigterm) {
    kestrova::testing::ScratchDir dir;
    const auto folder = dir.path() / "svc";
    const std::string ana = dev_account(folder, {"Ana"});
    // Port 0 lets the system choose a free port, so test runs side by side do not collide.
    Program server({"--port", "0", "--folder", folder.string(), "--plain"});
    std::smatch m;
    const std::string first = server.line();
    ASSERT_TRUE(std::regex_match(first, m, std::regex("servidor de jogo em (ws://127\\.0\\.0\\.1:([0-9]+)/ws)"))) << first;
    const std::string port = m[2].str();
    EXPECT_EQ(server.line(), "serviço web em http://localhost:" + port + "/api/");
    EXPECT_EQ(server.line(), "para jogar com ele: KESTROVA_SERVER=ws://localhost:" + port + "/ws ./run.sh");
    // The phones' pads on the same port.
    EXPECT_EQ(server.line(), "relay de almofadas em ws://127.0.0.1:" + port + "/ws/pad");
    {
        // The host opens first because the phone joins by the host's code. Both are gone at the
        // end of this block, before the game clients connect.
        pad_relay::ScriptedHost host("ws://127.0.0.1:" + port + "/ws/pad");
        const auto hosted = host.open();
        ASSERT_TRUE(std::holds_alternative<protocol::pad::host_server::Hosted>(hosted)) << protocol::pad::to_json(hosted);
        pad_relay::PadPhone phone("ws://127.0.0.1:" + port + "/ws/pad");
        EXPECT_TRUE(std::holds_alternative<protocol::pad::pad_server::Joined>(phone.join(host.code())));
        EXPECT_EQ(host.next<protocol::pad::host_server::PadJoined>().slot, 0u);
    }

    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (int i = 0; i < 2; ++i) clients.push_back(std::make_unique<ScriptedClient>(m[1].str(), ScriptedClient::Options{}));
    // A token with an empty nickname signs in to the account, which supplies the name; a nickname
    // without a token is welcomed as a guest.
    const auto welcomed = clients[0]->hello("", ana).account;
    ASSERT_TRUE(welcomed);
    EXPECT_EQ(welcomed->nick, "Ana");
    EXPECT_FALSE(clients[1]->hello("Bia").account);
    // Both clients are settled before the signal, so the next Closing each one reads is the
    // shutdown's.
    for (auto& c : clients) c->sync();

    server.signal(SIGTERM);
    for (auto& c : clients) {
        EXPECT_EQ(c->next<sm::Closing>().reason, protocol::CloseReason::ServerShutdown);
        EXPECT_FALSE(c->wait_end()) << "then a close frame";
    }
    // A process killed by SIGTERM's default action would give -1 here; 0 shows that the server
    // caught the signal and returned normally.
    EXPECT_EQ(server.wait(), 0);
}

TEST(Program, TheDemoServesTheGameAndTheWebServiceOnOnePortOverTls) {
    kestrova::testing::ScratchDir dir;
    const auto folder = dir.path() / "svc";
    const std::string ana = dev_account(folder, {"Ana"});
    Program server({"--port", "0", "--folder", folder.string(), "--demo"});
    std::smatch m;
    const std::string first = server.line();
    ASSERT_TRUE(std::regex_match(first, m, std::regex("servidor de jogo em (wss://127\\.0\\.0\\.1:([0-9]+)/ws)"))) << first;
    const std::string port = m[2].str();
    // The server leaves its certificate authority in the data folder. Both the HTTPS requests and
    // the game client below are given this file to check the server against.
    const std::string ca = (folder / "ca.pem").string();
    EXPECT_EQ(server.line(), "serviço web em https://localhost:" + port + "/api/");
    EXPECT_EQ(server.line(), "para jogar com ele: KESTROVA_SERVER=wss://localhost:" + port +
                                 "/ws KESTROVA_CA_FILE=" + ca + " ./run.sh");

    auto get = [&](const std::string& path, const std::optional<std::string>& token) {
        engine::net::HttpRequest r;
        r.url = "https://localhost:" + port + path;
        if (token) r.headers.push_back({"Authorization", "Bearer " + *token});
        auto [tx, rx] = engine::net::channel<engine::net::HttpOutcome>();
        engine::net::start_http_exchange(std::move(r), engine::net::HttpOptions{ca}, std::move(tx));
        // There are two ways to fail: no outcome within 30 seconds, or an outcome that holds an
        // error. Either one is recorded, and an empty response is returned so that the caller has
        // something to inspect.
        auto outcome = rx.recv_for(std::chrono::seconds(30));
        EXPECT_TRUE(outcome && *outcome) << path;
        return outcome && *outcome ? **outcome : engine::net::HttpResponse{};
    };
    // No token is sent, so the board is readable by anyone. Ana is the only account the test made,
    // so a twentieth position must come from the demo's own players.
    const auto board = get("/api/leaderboard?board=total&page=1", std::nullopt);
    EXPECT_EQ(board.status, 200);
    EXPECT_NE(board.body.find("\"position\":20"), std::string::npos) << "a full first page of made-up players";
    const auto me = get("/api/me", ana);
    EXPECT_EQ(me.status, 200) << me.body;
    EXPECT_NE(me.body.find("\"nick\":\"Ana\""), std::string::npos);

    ScriptedClient::Options o;
    o.ca_file = ca;
    ScriptedClient client(m[1].str(), o);
    const auto welcomed = client.hello("", ana).account;
    ASSERT_TRUE(welcomed) << "the same token on /ws";
    EXPECT_EQ(welcomed->nick, "Ana");
    // The client is still connected when the signal comes, and the server must end with status 0
    // all the same.
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
}

}  // namespace
}  // namespace kestrova::server
