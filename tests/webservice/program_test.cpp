// The program alone: it serves HTTPS on a free port with an authority it
// writes to its folder, seeds the demo once, and refuses a bad option.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/net/channel.hpp"
#include "engine/net/https.hpp"
#include "support/scratch_dir.hpp"
#include "support/test_paths.hpp"

// POSIX leaves the declaration of this variable to the program; passing it to posix_spawn gives
// the child the test's own environment.
extern char** environ;

namespace kestrova::webservice {
namespace {

// kestrova_webservice with its standard output on a pipe.
class Program {
public:
    // The argv pointers lead into the strings of args, so args may not change between filling argv
    // and the spawn. The path goes in first because it is the child's argv[0].
    explicit Program(std::vector<std::string> args) {
        const std::string path = std::string(kestrova::testing::programs_dir()) + "/kestrova_webservice";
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
        // The parent's copy of the write end is closed by now, so a read reports end of file once
        // the child has exited instead of waiting for the poll to time out.
        out_ = out[0];
        if (spawned != 0) throw std::runtime_error("kestrova_webservice did not start");
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    // Reads one byte at a time so that nothing past the newline is taken and the next call starts
    // on the next line. The 20 seconds apply to each byte, and end of file returns what has come
    // so far, possibly nothing.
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
    // Blocks until the child ends, then gives its exit code, or -1 if a signal killed it. Clearing
    // pid_ keeps the destructor from killing and reaping a process that is already gone.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Call this before wait(): afterwards pid_ is -1, which kill() takes as every process the
    // caller may signal.
    void signal(int sig) { ::kill(pid_, sig); }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

engine::net::HttpOutcome get(const std::string& url, const std::string& ca_file) {
    engine::net::HttpRequest r;
    r.url = url;
    auto [tx, rx] = engine::net::channel<engine::net::HttpOutcome>();
    engine::net::start_http_exchange(std::move(r), engine::net::HttpOptions{ca_file}, std::move(tx));
    auto outcome = rx.recv_for(std::chrono::seconds(30));
    if (!outcome) throw std::runtime_error("no answer");
    return std::move(*outcome);
}

TEST(Program, ServesHttpsOnAFreePortWithTheAuthorityInItsFolder) {
    kestrova::testing::ScratchDir dir;
    const std::string folder = (dir.path() / "svc").string();
    // The second run starts on the folder the first one left, and the count of three seasons must
    // hold there too.
    for (int run = 0; run < 2; ++run) {
        Program p({"--port", "0", "--folder", folder, "--demo"});
        std::smatch m;
        const std::string first = p.line();
        ASSERT_TRUE(std::regex_match(first, m, std::regex("serviço web em (https://localhost:[0-9]+)/api/"))) << first;
        EXPECT_EQ(p.line(), "autoridade de teste: " + folder + "/ca.pem");
        auto seasons = get(m[1].str() + "/api/seasons", folder + "/ca.pem");
        ASSERT_TRUE(seasons) << seasons.error().message;
        EXPECT_EQ(seasons->status, 200);
        EXPECT_EQ(nlohmann::json::parse(seasons->body).size(), 3u) << "run " << run << ": three seasons, once";
        EXPECT_FALSE(get(m[1].str() + "/api/seasons", "")) << "an authority nobody else trusts";
        // The program has to handle SIGTERM and exit by itself; dying from the signal would make
        // wait() return -1.
        p.signal(SIGTERM);
        EXPECT_EQ(p.wait(), 0);
    }
    Program wrong({"--fault", "late:/api/"});
    EXPECT_EQ(wrong.wait(), 2);
}

}  // namespace
}  // namespace kestrova::webservice
