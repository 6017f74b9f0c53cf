// The program itself: the address it prints, the token dev-account prints
// once, and the clean end a SIGTERM gives every client.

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
#include "server/accounts.hpp"
#include "server/scripted_client.hpp"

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
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        const int spawned = ::posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        out_ = out[0];
        if (spawned != 0) throw std::runtime_error("kestrova-server did not start");
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // One line of its output, waited for boundedly.
    std::string line() {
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
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int sig) { ::kill(pid_, sig); }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(Program, DevAccountPrintsItsTokenOnceAndKeepsItsHash) {
    kestrova::testing::ScratchDir dir;
    const std::string file = (dir.path() / "accounts.json").string();
    Program made({"dev-account", "Ana", "--accounts", file});
    const std::string token = made.line();
    EXPECT_EQ(made.wait(), 0);
    EXPECT_TRUE(std::regex_match(token, std::regex("[A-Za-z0-9_-]{43}"))) << token;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str().find(token), std::string::npos);
    EXPECT_NE(text.str().find(token_hash(token)), std::string::npos);

    Program again({"dev-account", "ANA", "--accounts", file});
    EXPECT_EQ(again.wait(), 1) << "one account a nickname, whatever its case";
    Program wrong({"--frobnicate"});
    EXPECT_EQ(wrong.wait(), 2);
}

TEST(Program, ServesOnAFreePortAndShutsDownCleanlyOnSigterm) {
    kestrova::testing::ScratchDir dir;
    const auto file = dir.path() / "accounts.json";
    auto ana = add_dev_account(file, "Ana", std::int64_t(std::time(nullptr)));
    ASSERT_TRUE(ana);
    Program server({"--port", "0", "--accounts", file.string()});
    std::smatch m;
    const std::string first = server.line();
    ASSERT_TRUE(std::regex_match(first, m, std::regex("servidor de jogo em (ws://127\\.0\\.0\\.1:[0-9]+/ws)"))) << first;

    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (int i = 0; i < 2; ++i) clients.push_back(std::make_unique<ScriptedClient>(m[1].str(), ScriptedClient::Options{}));
    EXPECT_EQ(clients[0]->hello("", ana->token).account, (protocol::AccountRef{ana->account.id, "Ana"}));
    EXPECT_FALSE(clients[1]->hello("Bia").account);
    for (auto& c : clients) c->sync();

    server.signal(SIGTERM);
    for (auto& c : clients) {
        EXPECT_EQ(c->next<sm::Closing>().reason, protocol::CloseReason::ServerShutdown);
        EXPECT_FALSE(c->wait_end()) << "then a close frame";
    }
    EXPECT_EQ(server.wait(), 0);
}

}  // namespace
}  // namespace kestrova::server
