// Films of the campaign's creatures in the whole program, headless, for
// looking at by eye: each creature's own fixture level (played with the
// carried enemy file, the wheel's and the brake guard's levels copied under
// the carried keys) with its creatures walking, turned to each facing, in
// their warning and action states, hit, dazed and dying; at 1440 x 810 and
// at 810 x 1440 with the touch switch, on a light and a dark arena theme.
// Skipped unless KESTROVA_FILM_DIR names a folder; KESTROVA_FILM_LEVEL keeps
// to the levels whose id holds that text, KESTROVA_FILM_VIEW to the views
// ("wide-ramal", "tall-termal", ...) whose name holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/headless_program.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/events.hpp"
#include "core/game/level_state.hpp"
#include "support/test_paths.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace {
namespace films {  // its own names beside the other program tests' in one unity batch

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace ev = kestrova::core::ev;
namespace fs = std::filesystem;

// Takes the file in one go through its stream buffer. A file that can't be opened gives an empty
// string and no error.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// following line reads, copies or loads the file. What the file held before is lost.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on after the text just put in, so a `to` that itself holds `from` is not
    // replaced again. `from` must not be empty: an empty text is found at every position and the
    // loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The fixture campaign copied under `root` with the carried enemy file, the
// creature levels on the arena theme `theme`, and loaded.
struct FilmCampaign {
    // Deleted whole when the campaign is made and again when it goes, so it must be a folder that
    // holds nothing else.
    fs::path root;
    FilmCampaign(const fs::path& where, const char* theme) : root(where) {
        // Clears what a run that broke off may have left here, so the copy starts from an empty
        // place.
        fs::remove_all(root);
        fs::copy(core::testing::fixture_dir(), root, fs::copy_options::recursive);
        // The fixture folder may carry an enemy file of its own, and without overwrite_existing
        // copy_file would fail on it.
        fs::copy_file(fs::path(kestrova::testing::tests_dir()) / ".." / "content/campaign/inimigos.toml", root / "inimigos.toml",
                      fs::copy_options::overwrite_existing);
        const fs::path bichos = root / "fases" / "bichos";
        // Renames a level and the creature in it: bicho-engrenagem.toml becomes bicho-roda.toml
        // with each "engrenagem" in its text turned to "roda". The old file is removed, or
        // levels() would list the creature under both ids.
        const auto copy_as = [&](const char* from, const char* to) {
            write_text(bichos / (std::string("bicho-") + to + ".toml"),
                       replaced(read_text(bichos / (std::string("bicho-") + from + ".toml")), from, to));
            fs::remove(bichos / (std::string("bicho-") + from + ".toml"));
        };
        copy_as("engrenagem", "roda");
        copy_as("guarda", "freio");
        // Runs after the renames, so the two renamed levels get the theme as well. The loop
        // rewrites files in place and adds none to the folder it is walking.
        for (const auto& entry : fs::directory_iterator(bichos)) {
            const std::string text = read_text(entry.path());
            const std::size_t line = text.find('\n');
            // The theme goes in as the second line, since in TOML a key written at the end would
            // belong to the table opened last. A text without a line break gives npos, and npos +
            // 1 is 0, so the theme then stands before the whole text.
            write_text(entry.path(), text.substr(0, line + 1) + "tema = \"" + theme + "\"\n" + text.substr(line + 1));
        }
        (void)core::testing::load_campaign_from(root.string());
    }
    // The loaded campaign is shared by the whole process, so it is loaded anew here; tests run
    // later in the same process would otherwise meet the film's copy.
    ~FilmCampaign() {
        (void)core::reload_campaign_data();
        fs::remove_all(root);
    }
    std::vector<std::string> levels() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(root / "fases" / "bichos"))
            out.push_back(entry.path().stem().string());
        // A directory iterator gives its entries in no fixed order; sorting makes every run film
        // the levels in the same one.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// One whole program playing one level, with a clock moved by hand. Until hold() is called a frame
// is one fixed step of the game; after it the enemies are posed by each() and pictured by shot().
struct LevelFilm {
    engine::App application;
    engine::World& world() { return application.world(); }

    // The clock is taken over before the first update, so no real time gets into the film. The
    // match goes in before InGame is asked for, and the three frames at the end let the state
    // change take effect and the level be drawn.
    explicit LevelFilm(std::string_view id) {
        app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // A frame as long as the fixed timestep makes frames(n) count n game steps, however fast
        // the machine is.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        world().resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::High;
        core::Game game = core::testing::level_match(id, 1);
        world().insert_resource(client::session::Match{std::move(game), std::nullopt, 1});
        engine::set_next_state(world(), client::AppState::InGame);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Edits made through this reference don't count as a change of the Match resource.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Works only while the match holds a LevelState; the pointer is not checked. The reference
    // leads into the Match resource, so it is good only as long as that match stays in place.
    std::vector<core::Enemy>& enemies() { return core::mode_as<core::LevelState>(game())->enemies; }
    // Nearly stops the game while frames are still drawn. A posed picture takes three frames,
    // which now move the clock by 3 ms instead of three steps, so a state or timer set by hand is
    // still there when it is pictured.
    void hold() { world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(1); }
    template <typename Edit>
    void each(Edit&& edit) {
        for (core::Enemy& e : enemies()) edit(e);
        // With the clock held the step count and the ages hardly move by themselves. Pushing both
        // on by 5 keeps animations that read them from showing the same frame in every picture.
        game().total_steps += 5;
        for (core::Enemy& e : enemies()) e.age += 5;
        frames(2);
    }
    void shot(const fs::path& file) {
        // The frame after the request lets the picture be taken before the caller poses the
        // enemies anew.
        er::screenshot(world(), file.string());
        frames(1);
    }
};

// The states a kind shows before it acts and as it acts, with the timer
// each is drawn at (half through a counted-down state).
struct Act {
    // The level's id after its dash, so "freio" here is the level renamed by FilmCampaign. A kind
    // without a row, such as "roda", gets only the pictures that all kinds share.
    std::string_view kind;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> states;
};
const std::vector<Act>& acts() {
    // State numbers are shared between kinds: 14 with timer 4 stands for "aranha", "clandestino"
    // and "sapo" alike. The pair {26, 16} is the middle of a 32-step leap.
    static const std::vector<Act> table{
        {"rato", {{1, 0}, {2, 0}}},          {"vagalume", {{5, 0}}},
        {"olho", {{8, 0}, {9, 0}}},          {"sapador", {{6, 0}, {7, 0}}},
        {"cupim", {{10, 0}}},                {"aranha", {{12, 30}, {13, 0}, {14, 4}}},
        {"freio", {{15, 0}, {16, 0}}},       {"clandestino", {{14, 4}}},
        {"alma", {{19, 10}}},                {"cabo", {{8, 0}, {9, 0}}},
        {"salamandrinha", {{1, 0}, {2, 0}}}, {"nuvem", {{20, 0}, {21, 0}}},
        {"enguia", {{23, 20}, {24, 0}}},     {"sapo", {{25, 15}, {26, 16}, {14, 4}}},
        {"falso", {{27, 0}, {28, 15}}},      {"cao", {{30, 0}}},
        {"ninho", {{31, 20}}},
    };
    return table;
}

class CreatureFilms : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Switches left in the shell that runs the tests would otherwise change the window, the
        // controls or the seed of the films.
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    kestrova::testing::ScopedSwitches env_;
};

// Expects nothing by itself; it writes creatures/<level>/<view>/NN-name.png. Each theme has its
// own campaign copy and each level in each view its own program, so no pose carries over from one
// film to the next.
TEST_F(CreatureFilms, EachKindInItsFacingsAndStates) {
    const char* folder = std::getenv("KESTROVA_FILM_DIR");
    if (!folder) GTEST_SKIP() << "KESTROVA_FILM_DIR is not set";
    const char* only = std::getenv("KESTROVA_FILM_LEVEL");
    // "tall-termal", "wide", ...: keeps to the views whose name holds it.
    const char* view = std::getenv("KESTROVA_FILM_VIEW");
    const fs::path out = fs::path(folder) / "creatures";
    struct Window {
        const char* size;
        bool touch;
        const char* name;
    };
    const Window windows[] = {{"1440x810", false, "wide"}, {"810x1440", true, "tall"}};
    for (const char* theme : {"ramal", "termal"}) {
        // Lives for one turn of the theme loop. Both themes use the same folder, so the first copy
        // has to be gone before the second is made.
        const FilmCampaign campaign(fs::path(folder) / ".film-campaign", theme);
        for (const Window& w : windows) {
            if (view && (std::string(w.name) + "-" + theme).find(view) == std::string::npos) continue;
            env_.set("KESTROVA_WINDOW", w.size);
            // The unset matters on the second theme: its wide view comes after the first theme's
            // tall one, which left the switch on. Window and touch are set before the program is
            // built further down.
            if (w.touch) env_.set("KESTROVA_TOUCH", "1");
            else env_.unset("KESTROVA_TOUCH");
            for (const std::string& id : campaign.levels()) {
                if (only && id.find(only) == std::string::npos) continue;
                const fs::path dir = out / id / (std::string(w.name) + "-" + theme);
                fs::create_directories(dir);
                LevelFilm film(id);
                int n = 0;
                const auto shot = [&](const std::string& what) {
                    char name[16];
                    // The number keeps the files in the order they were taken: 00-walking,
                    // 01-walking-on, 02-facing-down. It starts at 0 again for each level and view.
                    std::snprintf(name, sizeof name, "%02d-", n++);
                    film.shot(dir / (name + what + ".png"));
                };
                // Past the start's banner, then on a while.
                film.frames(150);
                shot("walking");
                film.frames(30);
                shot("walking-on");
                // From here on the enemies are posed and no longer play.
                film.hold();
                for (const auto& [d, name] : {std::pair{core::Dir::Down, "down"}, {core::Dir::Up, "up"},
                                              {core::Dir::Left, "left"}, {core::Dir::Right, "right"}}) {
                    // State 0 is set with the facing, since an enemy may have been in a warning or
                    // an attack when the clock was held.
                    film.each([d = d](core::Enemy& e) { e.dir = d, e.state = 0; });
                    shot(std::string("facing-") + name);
                }
                // "bicho-roda" gives "roda". An id without a dash gives itself, as npos + 1 is 0.
                const std::string kind = id.substr(id.find('-') + 1);
                for (const Act& a : acts())
                    if (a.kind == kind)
                        for (const auto& [state, timer] : a.states) {
                            film.each([&](core::Enemy& e) { e.state = state, e.timer = timer, e.dir = core::Dir::Down; });
                            shot("state-" + std::to_string(state));
                        }
                if (kind == "salamandrinha") {
                    film.each([](core::Enemy& e) { e.state = 0, e.hot = 60; });
                    shot("hot");
                }
                // Also takes back the heat set for "salamandrinha". A hurt of 40 is early enough
                // to show the flash as well as the squash; by 32 the flash is over.
                film.each([](core::Enemy& e) { e.state = 0, e.hot = 0, e.hurt = 40; });
                shot("hit");
                film.each([](core::Enemy& e) { e.hurt = 0, e.state = 4, e.timer = 40; });
                shot("dazed");
                std::vector<core::GameEvent> deaths;
                // Gathered before the enemies are cleared, as the events need their places and
                // kinds. Positions are in 256ths of a cell: an x of 896 becomes column 3.
                for (const core::Enemy& e : film.enemies()) deaths.push_back(ev::EnemyDied{e.x / 256, e.y / 256, e.kind, 0});
                film.enemies().clear();
                // The deaths are handed straight to the frame's events, so the effects play
                // without the enemies having been killed by the rules.
                film.world().resource_mut<client::session::FrameEvents>()->events = std::move(deaths);
                film.frames(1);
                shot("dying");
                // The clock is still held, so these eight frames are 8 ms of the effect, not eight
                // steps.
                film.frames(8);
                shot("dying-after");
            }
        }
    }
}

}  // namespace films
}  // namespace
