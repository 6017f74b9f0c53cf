#include "engine/os/files.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.hpp"
#include "support/full_disk.hpp"
#include "support/scratch_dir.hpp"

namespace os = kestrova::engine::os;
namespace fs = std::filesystem;
using kestrova::testing::ScratchDir;
using kestrova::testing::make_room;
using kestrova::testing::with_room;

namespace {

void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string get(const fs::path& path) {
    auto r = os::read_file(path);
    return r ? *r : "<unreadable: " + r.error().message + ">";
}

size_t entries(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

TEST(Files, ReadReportsWhyItFailed) {
    ScratchDir dir;
    put(dir.path() / "big", std::string(100, 'x'));
    fs::create_directory(dir.path() / "folder");
    // With no writer, opening a named pipe for reading waits for one forever.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::uintmax_t limit;
        os::FileErrorKind kind;
    };
    const Case cases[] = {
        {"missing", os::kMaxReadBytes, os::FileErrorKind::NotFound},
        {"big", 99, os::FileErrorKind::TooLarge},
        {"folder", os::kMaxReadBytes, os::FileErrorKind::Io},
        {"pipe", os::kMaxReadBytes, os::FileErrorKind::Io},
    };
    for (const auto& c : cases) {
        auto r = os::read_file(dir.path() / c.name, c.limit);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().kind, c.kind) << c.name;
        EXPECT_NE(r.error().message.find(c.name), std::string::npos) << r.error().message;
    }
    EXPECT_EQ(os::read_file(dir.path() / "big", 100).value(), std::string(100, 'x'));
}

TEST(Files, AtomicWriteReplacesWholeContentAndCreatesFolders) {
    ScratchDir dir;
    const fs::path target = dir.path() / "a" / "b" / "settings.json";
    ASSERT_TRUE(os::write_file_atomic(target, "first, longer content"));
    ASSERT_TRUE(os::write_file_atomic(target, std::string("second\0bytes", 12)));
    EXPECT_EQ(get(target), std::string("second\0bytes", 12));
    EXPECT_EQ(entries(target.parent_path()), 1u) << "no temporary file is left behind";

    ASSERT_TRUE(os::write_file_atomic(dir.path() / "private", "x", os::WriteOptions{.mode = 0600}));
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "private").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A written file has the umask taken off its mode, as any file the player's
// programs create.
TEST(Files, AtomicWriteHonoursTheUmask) {
    ScratchDir dir;
    struct Case {
        mode_t umask;
        unsigned mode;
        unsigned expected;
    };
    const Case cases[] = {{022, 0644, 0644}, {077, 0644, 0600}, {027, 0644, 0640}, {077, 0600, 0600}};
    for (const Case& c : cases) {
        const mode_t before = ::umask(c.umask);
        const fs::path target = dir.path() / "settings.json";
        const auto written = os::write_file_atomic(target, "{}", os::WriteOptions{.mode = c.mode});
        ::umask(before);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.expected) << std::oct << c.umask << " " << c.mode;
    }
}

TEST(Files, WriterKilledMidWriteLeavesThePreviousFile) {
    ScratchDir dir;
    const fs::path target = dir.path() / "campaign.json";
    put(target, "previous");

    // The child may write at most 4 KiB; the kernel kills it with SIGXFSZ in
    // the middle of writing a larger file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        (void)os::write_file_atomic(target, std::string(1 << 20, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed mid-write";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(get(target), "previous");
}

TEST(Files, FailedWriteKeepsThePreviousFileAndCleansUp) {
    ScratchDir dir;
    const fs::path target = dir.path() / "editor.json";
    put(target, "previous");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);  // the write now fails with an error instead
        auto r = os::write_file_atomic(target, std::string(1 << 20, 'n'));
        ::_exit(r ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must report failure";
    EXPECT_EQ(get(target), "previous");
    EXPECT_EQ(entries(dir.path()), 1u) << "the temporary file is removed";
}

TEST(Files, UnreadableFileIsKeptAsBad) {
    ScratchDir dir;
    // A file whose content its owner could not use: kept aside, a fresh one written.
    const fs::path settings = dir.path() / "settings.json";
    put(settings, "{ not json");
    kestrova::log::begin_capture();
    auto kept = os::keep_as_bad(settings);
    const std::string logged = kestrova::log::end_capture();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.value(), dir.path() / "settings.json.bad");
    EXPECT_NE(logged.find("settings.json.bad"), std::string::npos);
    ASSERT_TRUE(os::write_file_atomic(settings, "{}"));
    EXPECT_EQ(get(settings), "{}");
    EXPECT_EQ(get(dir.path() / "settings.json.bad"), "{ not json");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "settings.json.bad").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "it may hold what an old release kept in the clear";

    // A file that cannot even be opened (here a link to itself, which fails for
    // every user) is kept aside by the write itself.
    const fs::path loop = dir.path() / "mapas.json";
    fs::create_symlink(loop.filename(), loop);
    ASSERT_TRUE(os::write_file_atomic(loop, "fresh"));
    EXPECT_EQ(get(loop), "fresh");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "mapas.json.bad"));

    // Nor can a named pipe be read: the write keeps it aside without waiting.
    const fs::path pipe = dir.path() / "token";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(os::write_file_atomic(pipe, "fresh"));
    EXPECT_EQ(get(pipe), "fresh");
    EXPECT_EQ(fs::status(dir.path() / "token.bad").type(), fs::file_type::fifo);

    EXPECT_FALSE(os::keep_as_bad(dir.path() / "missing.json"));
}

// On a full disk the copy of an unusable file cannot be made: none of it is
// left, an older copy stays as it was, and the file itself stays for the rest
// of the run however much room a later save finds. The next run copies it.
TEST(Files, AFileIsReplacedOnlyOnceItsCopyIsWhole) {
    ScratchDir dir;
    const fs::path target = dir.path() / "settings.json";
    const fs::path bad = dir.path() / "settings.json.bad";
    const std::string corrupt = "{\"bots\": " + std::string(64 * 1024, '9');
    put(target, corrupt);
    put(bad, "an older copy");
    const int failed = with_room(4096, [&] {
        if (os::keep_as_bad(target, os::KeepAside::Copy)) return 1;
        if (!os::held(target)) return 2;
        make_room();
        const auto written = os::write_file_atomic(target, "{}");
        if (written || written.error().kind != os::FileErrorKind::Held) return 3;
        if (get(target) != corrupt || get(bad) != "an older copy") return 4;
        if (entries(dir.path()) != 2) return 5;  // no temporary file either
        return 0;
    });
    EXPECT_EQ(failed, 0) << "the number of the check that failed in the child";
    EXPECT_EQ(get(target), corrupt);

    EXPECT_FALSE(os::held(target)) << "a new run";
    const auto kept = os::keep_as_bad(target, os::KeepAside::Copy);
    ASSERT_TRUE(kept) << kept.error().message;
    EXPECT_EQ(get(bad), corrupt);
    EXPECT_EQ(get(target), corrupt) << "a copy leaves the file where it was";
    struct stat st {};
    ASSERT_EQ(::stat(bad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(os::write_file_atomic(target, "{}"));
    EXPECT_EQ(get(target), "{}");
    EXPECT_EQ(entries(dir.path()), 2u);
}
