// Pictures of the crate screen for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: each tier sealed, cracked, opening
// and opened (one, two and three reward chips) in English on the wide
// window; the opened crates in Portuguese and Spanish; the portrait touch
// layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
namespace co = kestrova::client::crate_open;
using client::Lang;
using protocol::CrateTier;

// Wood: coins alone; iron: coins and a look paid as a duplicate; gold:
// coins and a look; kelmit: coins, a look and a race.
protocol::OpenCrateResult result_of(CrateTier tier) {
    protocol::OpenCrateResult r;
    r.id = 1;
    r.tier = tier;
    // With iron, coins is 200 and total_coins starts equal to it; the duplicate's 400 is added
    // below, so the total shown is 600.
    r.coins = tier == CrateTier::Wood ? 100 : tier == CrateTier::Iron ? 200 : tier == CrateTier::Gold ? 400 : 800;
    r.total_coins = r.coins;
    r.balance = 900 + r.coins;
    if (tier == CrateTier::Iron) {
        r.item_key = "dinamite_melancia";
        r.duplicate_converted = true;
        r.duplicate_coins = 400;
        r.total_coins += 400;
    }
    if (tier == CrateTier::Gold || tier == CrateTier::Kelmit) r.item_key = "capivara";
    if (tier == CrateTier::Kelmit) r.race = protocol::Race::Anao;
    return r;
}

// The base fixture supplies env_, through which the test sets and clears the variables each App is
// built under.
class CrateShots : public kestrova::testing::DataFolderTest {};

TEST_F(CrateShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // GTEST_SKIP returns from the test, so the path below is never built from a null pointer and
    // no folder is created on an ordinary run.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "crates";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    // The names are indexed by the same number that is cast to CrateTier below, so their order
    // must follow the enum's values from 0 to 3. Otherwise a picture is saved under another tier's
    // name.
    const char* tiers[] = {"wood", "iron", "gold", "kelmit"};
    // The wide pass saves 24 pictures, six for each of four tiers. The tall pass saves 15: three
    // opened ones for each tier, plus the three closed phases of gold.
    for (const Screen& screen : {Screen{"1440x810", false, "wide"}, Screen{"810x1440", true, "tall"}}) {
        env_.set("KESTROVA_WINDOW", screen.window);
        // The wide pass unsets the variable instead of leaving it alone, so a value already in the
        // environment cannot turn touch on.
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        // Writes the wanted state straight into the resource, so a picture needs neither taps nor
        // an answer to an open request.
        const auto show = [&](CrateTier tier, co::CratePhase phase, std::uint8_t taps, Lang lang,
                              const std::string& name, int frames) {
            w.resource_mut<client::settings::Settings>()->lang = lang;
            co::CrateOpenState s;
            s.phase = phase;
            s.crate.id = 1;
            s.crate.tier = tier;
            s.crate.source = "trophy_road";
            s.taps = taps;
            if (phase == co::CratePhase::Opened) s.result = result_of(tier);
            // Starting the phase at the current clock makes the frame count pick the moment of the
            // animation that is pictured, whatever was shown before.
            s.since = w.resource<engine::Time>().elapsed_secs();
            s.dirty = true;
            *w.resource_mut<co::CrateOpenState>() = s;
            for (int i = 0; i < frames; ++i) program.update();
            // A name comes out as gold-opened-pt-wide.png. One more frame runs after the request,
            // before the next call replaces the state.
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            program.update();
        };
        for (std::size_t t = 0; t < 4; ++t) {
            const auto tier = static_cast<CrateTier>(t);
            const std::string base = std::string(tiers[t]);
            if (!screen.touch || t == 2) {
                show(tier, co::CratePhase::Sealed, 0, Lang::En, base + "-sealed-en", 20);
                show(tier, co::CratePhase::Sealed, 2, Lang::En, base + "-cracked-en", 20);
                show(tier, co::CratePhase::Opening, 0, Lang::En, base + "-opening-en", 10);
            }
            show(tier, co::CratePhase::Opened, 0, Lang::En, base + "-opened-en", 12);
            show(tier, co::CratePhase::Opened, 0, Lang::Pt, base + "-opened-pt", 12);
            show(tier, co::CratePhase::Opened, 0, Lang::Es, base + "-opened-es", 12);
        }
    }
}

}  // namespace
