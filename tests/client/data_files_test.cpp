/*
 * Checks that the client's data files survive bad contents, a full disk, a pipe in their place and
 * saves killed midway. Each test runs one body over a table of cases, whose functions call the
 * real load and save code on a file in the fixture's test folder. Loading is the step that
 * repairs: it moves or copies an unreadable file to a .bad name and clears leftover temporary
 * files, so the order of loads and saves matters. Steps that need a full disk or a killed process
 * run through support helpers, and the test then inspects what is left on disk.
 */
#include "client/data_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "base/log.hpp"
#include "client/campaign/saves.hpp"
#include "client/editor/drafts.hpp"
#include "client/maps_cache.hpp"
#include "client/settings/store.hpp"
#include "client/settings_test_support.hpp"
#include "support/full_disk.hpp"

namespace {

namespace fs = std::filesystem;
namespace log = kestrova::log;
namespace data_files = kestrova::client::data_files;
namespace cc = kestrova::client::campaign;
namespace editor = kestrova::client::editor;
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
    // Both texts are complete JSON and are refused for what they say: one repeats a key, the other
    // holds a negative count.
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
        // The body runs in a child process, where a failed EXPECT would not reach this test's
        // report. It returns the number of the first check that failed instead, or 0.
        const int failed = kestrova::testing::with_room(0, [&] {
            log::begin_capture();
            c.load();
            // Room comes back after the load has failed to make its copy. The saves could now
            // succeed, so if the file is still unchanged it is because the run remembers that no
            // copy exists.
            kestrova::testing::make_room();
            c.save();
            c.save();
            const std::string lines = log::end_capture();
            if (read(path) != c.corrupt) return 1;
            if (fs::exists(bad)) return 2;
            // The search resumes one character past the first match, so a second copy of the
            // message, from either save, fails check 3.
            const std::string said = "não foi possível pôr " + path.string() + " de lado";
            const auto at = lines.find(said);
            if (at == std::string::npos || lines.find(said, at + 1) != std::string::npos) return 3;
            // A save that is held back this way must not be reported as a failed one.
            if (lines.find("não foi possível salvar") != std::string::npos) return 4;
            return 0;
        });
        EXPECT_EQ(failed, 0) << c.name << ": the number of the check that failed in the child";
        EXPECT_EQ(read(path), c.corrupt) << c.name;

        // This process stands for the next run: what the child remembered ended with it, and the
        // disk has room, so this load can make the copy.
        c.load();
        EXPECT_EQ(read(bad), c.corrupt) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(bad.c_str(), &st), 0);
        // The copy holds the player's data just as the original does, so only its owner may read
        // or write it.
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
    // Nothing given means something different for each file: default settings, no token, or a
    // cache without entries.
    const Case cases[] = {
        {"settings.json", [] { return settings::load_settings().settings == settings::default_settings(); }},
        {"token", [] { return !settings::load_account_token(); }},
        {"mapas.json", [] { return mc::load_map_cache().entries.empty(); }},
    };
    for (const Case& c : cases) {
        const fs::path path = file("kestrova", c.name);
        // mkfifo does not create missing folders, so the parent has to exist first.
        fs::create_directories(path.parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.name;
        log::begin_capture();
        // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
        // load without the check would hang the test at this line.
        EXPECT_TRUE(c.load_gives_nothing()) << c.name;
        const std::string lines = log::end_capture();
        EXPECT_NE(lines.find(path.string() + ": not a regular file"), std::string::npos) << c.name << lines;
        // The .bad entry is itself a pipe, which shows that the original was renamed and that
        // nobody tried to copy its contents.
        EXPECT_EQ(fs::status(file("kestrova", std::string(c.name) + ".bad")).type(), fs::file_type::fifo)
            << c.name;
        // The name is free again, so a later save can put a regular file there.
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
}

// A save killed midway leaves its temporary file beside the data file, as
// much of it as was written: the next start clears every such copy (and those
// of a copy kept aside) and reads the file itself as it was.
TEST_F(DataFiles, TheNextStartClearsWhatKilledSavesLeft) {
    struct Case {
        const char* name;
        std::function<void()> save;  // a file well past the room of a killed save
        std::function<void()> load;
    };
    const Case cases[] = {
        {"settings.json",
         [] {
             settings::Settings s = settings::default_settings();
             s.humans = 2;
             settings::save_settings(s);
         },
         [] { (void)settings::load_settings(); }},
        {"campaign.json",
         [] {
             cc::Saves saves;
             saves.slots[0] = kestrova::core::new_campaign_run(kestrova::core::Difficulty::Hard, false, 2);
             (void)cc::save_campaign(saves);
         },
         [] { (void)cc::load_saves(); }},
        {"editor.json",
         [] {
             editor::Drafts drafts;
             editor::Draft draft;
             draft.id = 7;
             draft.name = "Galeria do Capataz";
             draft.desc = "três chaves e uma porta";
             drafts.list.push_back(std::move(draft));
             (void)editor::write_drafts_file(drafts, false);
         },
         [] { (void)editor::read_drafts_file(); }},
        {"mapas.json",
         [] {
             mc::MapCache cache;
             cache.entries.emplace_back().code = "c1";
             cache.entries.back().name = "Galeria do Capataz";
             (void)data_files::write_data_file(*data_files::data_path("mapas.json"), mc::map_cache_to_json(cache),
                                               "o cache de mapas");
         },
         [] { (void)mc::load_map_cache(); }},
    };
    // The campaign case needs save_campaign to write a real file, so no value for these may carry
    // over from the environment.
    env_.unset("KESTROVA_CAMPAIGN_NO_SAVE");
    env_.unset("KELMIT_CAMPAIGN_NO_SAVE");
    // The file size in bytes at which a save is cut off; each case's contents must be longer than
    // this.
    constexpr rlim_t kRoom = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / "kestrova";
        // The leading dot and the name followed by a dot match the temporary files of both the
        // data file and its .bad copy, but not the data file itself or notas.txt.
        const auto strays = [&] {
            std::vector<std::string> found;
            for (const auto& e : fs::directory_iterator(folder))
                if (const std::string n = e.path().filename().string(); n.starts_with("." + std::string(c.name) + "."))
                    found.push_back(n);
            return found;
        };
        c.save();
        const std::string saved = read(file("kestrova", c.name));
        // A file of 64 bytes or less would be saved whole within the limit, and the save would
        // never be killed.
        ASSERT_GT(saved.size(), kRoom);
        // These two are made by hand, so that the leftover of an interrupted .bad copy is covered
        // too; the killed saves below leave only the first kind.
        write(folder / ("." + std::string(c.name) + ".tmp.AAAAAA"), saved.substr(0, 9));
        write(folder / ("." + std::string(c.name) + ".bad.tmp.QQQ111"), saved.substr(0, 9));
        write(folder / "notas.txt", "de quem joga");
        // SIGXFSZ is the signal a process gets for writing past its file size limit, so this
        // result proves the save died during the write and did not merely return an error.
        for (int i = 0; i < 20; ++i) ASSERT_EQ(kestrova::testing::killed_past_room(kRoom, c.save), SIGXFSZ) << i;
        // Twenty killed saves and the two files made by hand: each save picks a temporary name of
        // its own, and saving does not clear what earlier ones left.
        ASSERT_EQ(strays().size(), 22u);
        EXPECT_EQ(read(file("kestrova", c.name)), saved) << "a killed save leaves the file whole";

        // Only now are the leftovers cleared, by the load.
        c.load();
        EXPECT_EQ(strays(), std::vector<std::string>{});
        EXPECT_EQ(read(file("kestrova", c.name)), saved) << "the start reads the file and leaves it be";
        // The clearing goes by name, so a file of the player's own in the same folder stays.
        EXPECT_EQ(read(folder / "notas.txt"), "de quem joga");
    }
}

}  // namespace
