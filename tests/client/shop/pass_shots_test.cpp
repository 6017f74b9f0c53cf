// Pictures of the shop's Pass tab for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: loading, no pass this season, a
// failed load, a newer season's pass, and levels 0, 12 and 50 with and
// without the paid track (a tier row selected, a mission done, the
// purchase question armed); wide, at 800 x 600 and as the portrait touch
// layout, in the three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/shop/rows.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
using client::Lang;
using K = client::shop::ShopRowKind;

// Makes up a pass for the pictures, with no server behind it. Below level 50 the XP sits 340 into
// the level, so 12 gives 12340; level 50 gets exactly 50000, with nothing towards a further level.
// One mission of the six is done, so both looks appear together.
protocol::PassView pass_at(std::uint8_t level, bool premium) {
    protocol::PassView v;
    v.season = 2;
    v.level = level;
    v.xp = level * 1000u + (level == 50 ? 0u : 340u);
    v.premium = premium;
    v.day_xp = level == 50 ? 1200 : 450;
    namespace g = protocol::mission_goal;
    using P = protocol::MissionPeriod;
    v.missions = {{P::Daily, 0, g::Play{}, 3, 2, false},
                  {P::Daily, 1, g::Win{}, 1, 1, true},
                  {P::Daily, 2, g::PlayMode{kestrova::core::Mode::BattleRoyale}, 2, 0, false},
                  {P::Weekly, 0, g::Play{}, 15, 7, false},
                  {P::Weekly, 1, g::Kills{}, 50, 23, false},
                  {P::Weekly, 2, g::Top3{}, 8, 1, false}};
    v.coins = 640;
    v.diamonds = 520;
    return v;
}

class PassShots : public kestrova::testing::DataFolderTest {};

// Takes nine pictures for each of three languages on three screens, 81 in all. Nothing is
// compared, so the test fails only if something breaks on the way.
TEST_F(PassShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "pass";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    const Screen screens[] = {{"1440x810", false, "wide"}, {"800x600", false, "small"}, {"810x1440", true, "tall"}};
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    // The window and touch switches are set before the program is built, and each screen gets a
    // new program so that it starts with its own values. The touch switch is cleared explicitly
    // for the others, since it would otherwise carry over from an earlier screen or the caller's
    // environment.
    for (const Screen& screen : screens) {
        env_.set("KESTROVA_WINDOW", screen.window);
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->account_token = "token";
        // Twenty frames let the page settle after a change, and two more run after the request
        // before the caller can change the page again. A name such as level0-pt gives
        // level0-pt-wide.png on the first screen.
        const auto shoot = [&](const std::string& name) {
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            for (int i = 0; i < 2; ++i) program.update();
        };
        // The pass as given, the page on the first row of `kind` (and `arg`).
        const auto show = [&](auto&& change, K kind, std::uint8_t arg = 0) {
            {
                auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                ui->shop.reset();
                // A fresh state for every picture; otherwise a flag set for the last one, such as
                // `loading`, `failed` or `confirm`, would show in the next. `change` runs last so
                // that its values stand.
                ui->shop_ui = client::shop::ShopUi{};
                ui->shop_ui.tab = 2;
                ui->status.reset();
                change(*ui);
            }
            // The rows are worked out from the state just written, since which rows exist depends
            // on it. The mutable handle went out of scope with the block above.
            const auto rows = client::shop::shop_rows(w.resource<client::online_menu::OnlineUi>(), true);
            std::size_t at = 0;
            // `arg` is compared for tiers only; other kinds match on their first row. If nothing
            // matches, `at` stays 0 and the top row is selected.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].kind == kind && (kind != K::PassTier || rows[i].arg == arg)) {
                    at = i;
                    break;
                }
            auto st = w.resource_mut<menu::MenuState>();
            // Home is the only page to go back to, as if the shop had been opened from there.
            st->back = {{menu::MenuPage::Home, 0, 0}};
            st->page = menu::MenuPage::Shop;
            st->arg = 0;
            st->selected = at;
            st->edit.reset();
            // Asks the scrolling to follow the selected row, so a tier far down the list comes
            // into the picture. The resource may be absent, hence the check.
            if (auto drag = w.get_resource_mut<client::touch::ScrollDrag>()) drag->follow_selection = true;
        };
        using Ui = client::online_menu::OnlineUi;
        for (std::size_t l = 0; l < 3; ++l) {
            // The tags follow the order of `langs`; a change to one has to be made in the other,
            // or files get the wrong language in their names.
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = langs[l];
            show([](Ui& ui) { ui.shop_ui.pass.loading = true; }, K::Tabs);
            shoot("loading-" + tag);
            show([](Ui& ui) { ui.shop_ui.pass.unavailable = true; }, K::Tabs);
            shoot("unavailable-" + tag);
            show([](Ui& ui) { ui.shop_ui.pass.failed = true; }, K::Tabs);
            shoot("failed-" + tag);
            // `pass_at` gives season 2, so the season is raised afterwards to get the newer pass.
            show([](Ui& ui) { ui.shop_ui.pass.view = pass_at(12, false), ui.shop_ui.pass.view->season = 3; }, K::Tabs);
            shoot("newer-" + tag);
            show([](Ui& ui) { ui.shop_ui.pass.view = pass_at(0, false); }, K::PassBuy);
            shoot("level0-" + tag);
            // Sets the armed question directly, the state that a first press on the purchase row
            // leads to.
            show([](Ui& ui) {
                ui.shop_ui.pass.view = pass_at(12, false);
                ui.shop_ui.pass.confirm = true;
            }, K::PassBuy);
            shoot("level12-ask-" + tag);
            // Tier 20 lies above level 12, so the selection is on a tier not reached yet even
            // though the paid track is owned.
            show([](Ui& ui) { ui.shop_ui.pass.view = pass_at(12, true); }, K::PassTier, 20);
            shoot("level12-paid-" + tag);
            show([](Ui& ui) { ui.shop_ui.pass.view = pass_at(50, true); }, K::PassTier, 50);
            shoot("level50-paid-" + tag);
            // `show_past` opens the earlier levels that are otherwise folded into one row; the
            // selection stays up at the first mission.
            show([](Ui& ui) {
                ui.shop_ui.pass.view = pass_at(12, false);
                ui.shop_ui.pass.show_past = true;
            }, K::PassMission, 1);
            shoot("level12-past-" + tag);
        }
    }
}

}  // namespace
