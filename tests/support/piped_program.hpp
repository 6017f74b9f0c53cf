#pragma once
// A program of the build run by a test with its standard output on a pipe,
// read a line at a time with a bounded wait; killed when the test lets go
// of it without having waited for it.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_paths.hpp"

extern char** environ;

namespace kestrova::testing {

class PipedProgram {
public:
    // `env`: its environment's NAME=VALUE entries; none, this process's.
    PipedProgram(const std::string& name, std::vector<std::string> args,
                 std::optional<std::vector<std::string>> env = std::nullopt) {
        const std::string path = std::string(programs_dir()) + "/" + name;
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
        std::vector<char*> envp;
        if (env) {
            for (auto& e : *env) envp.push_back(e.data());
            envp.push_back(nullptr);
        }
        const int spawned =
            ::posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), env ? envp.data() : environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        out_ = out[0];
        if (spawned != 0) throw std::runtime_error(name + " did not start");
    }
    ~PipedProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    // One line of its output, waited for boundedly; none at its end.
    std::optional<std::string> line(int patience_ms = 20000) {
        std::string text;
        char c = 0;
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, patience_ms) <= 0) throw std::runtime_error("the program printed nothing");
            const ssize_t n = ::read(out_, &c, 1);
            if (n != 1) return text.empty() ? std::nullopt : std::optional(text);
            if (c == '\n') return text;
            text += c;
        }
    }
    // Every line up to its end.
    std::vector<std::string> lines(int patience_ms = 20000) {
        std::vector<std::string> out;
        while (auto l = line(patience_ms)) out.push_back(std::move(*l));
        return out;
    }
    // The exit status; -1 when a signal ended it.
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

}  // namespace kestrova::testing
