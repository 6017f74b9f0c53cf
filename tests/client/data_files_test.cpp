#include "client/data_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "base/log.hpp"
#include "client/maps_cache.hpp"
#include "client/settings/store.hpp"
#include "client/settings_test_support.hpp"
#include "support/full_disk.hpp"

namespace {

namespace fs = std::filesystem;
namespace log = kestrova::log;
namespace data_files = kestrova::client::data_files;
namespace mc = kestrova::client::maps_cache;
namespace settings = kestrova::client::settings;

class DataFiles : public kestrova::testing::DataFolderTest {};

// A data file that does not read, on a disk too full to copy it aside: the
// run says so once and never writes over it, however much room a later save
// finds; the next run copies it and only then replaces it.
TEST_F(DataFiles, OnAFullDiskACorruptFileOutlivesTheRunAndTheNext) {
    struct Case {
        const char* name;
        std::string corrupt;
        std::function<void()> load;
        std::function<void()> save;  // a change the player made
    };
    const Case cases[] = {
        {"settings.json", R"({"bots": 2, "bots": 3})", [] { (void)settings::load_settings(); },
         [] {
             settings::Settings s = settings::default_settings();
             s.humans = 2;
             settings::save_settings(s);
         }},
        {"mapas.json", R"({"entries":[{"played":-1}]})", [] { (void)mc::load_map_cache(); },
         [] {
             mc::MapCache cache;
             cache.entries.emplace_back().code = "c1";
             (void)data_files::write_data_file(*data_files::data_path("mapas.json"), mc::map_cache_to_json(cache),
                                               "o cache de mapas");
         }},
    };
    for (const Case& c : cases) {
        const fs::path path = file("kestrova", c.name);
        const fs::path bad = file("kestrova", std::string(c.name) + ".bad");
        write(path, c.corrupt);
        const int failed = kestrova::testing::with_room(0, [&] {
            log::begin_capture();
            c.load();
            kestrova::testing::make_room();
            c.save();
            c.save();
            const std::string lines = log::end_capture();
            if (read(path) != c.corrupt) return 1;
            if (fs::exists(bad)) return 2;
            const std::string said = "não foi possível pôr " + path.string() + " de lado";
            const auto at = lines.find(said);
            if (at == std::string::npos || lines.find(said, at + 1) != std::string::npos) return 3;
            if (lines.find("não foi possível salvar") != std::string::npos) return 4;
            return 0;
        });
        EXPECT_EQ(failed, 0) << c.name << ": the number of the check that failed in the child";
        EXPECT_EQ(read(path), c.corrupt) << c.name;

        c.load();
        EXPECT_EQ(read(bad), c.corrupt) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(bad.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
        c.save();
        EXPECT_NE(read(path), c.corrupt) << c.name << ": replaced once its copy is whole";
        EXPECT_EQ(read(bad), c.corrupt) << c.name;
    }
}

// A named pipe (or anything but a file) where a data file should be would
// block its read for good: it is refused at once, logged, and kept aside like
// a file that cannot be read.
TEST_F(DataFiles, ANamedPipeInAFilesPlaceIsRefusedAtOnce) {
    struct Case {
        const char* name;
        std::function<bool()> load_gives_nothing;
    };
    const Case cases[] = {
        {"settings.json", [] { return settings::load_settings().settings == settings::default_settings(); }},
        {"token", [] { return !settings::load_account_token(); }},
        {"mapas.json", [] { return mc::load_map_cache().entries.empty(); }},
    };
    for (const Case& c : cases) {
        const fs::path path = file("kestrova", c.name);
        fs::create_directories(path.parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.name;
        log::begin_capture();
        EXPECT_TRUE(c.load_gives_nothing()) << c.name;
        const std::string lines = log::end_capture();
        EXPECT_NE(lines.find(path.string() + ": not a regular file"), std::string::npos) << c.name << lines;
        EXPECT_EQ(fs::status(file("kestrova", std::string(c.name) + ".bad")).type(), fs::file_type::fifo)
            << c.name;
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
}

}  // namespace
