// Pictures of the ranked league page for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: with and without an account, any
// mode on, nothing ticked, the pass loading and shown, at the three screens
// in the three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/page_shots.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace {

namespace client = kestrova::client;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
using client::Lang;

// The ratings are filled by position, so the order of the fields in ModeRating matters here: after
// key, points and place, the fifth value is the floor, the sixth the shield, then games and wins.
// Long names and six-digit numbers are there to strain the width of the cards.
protocol::Account league_account() {
    protocol::Account a;
    a.nick = "MariaDaSerraAlta";
    a.season.name = "Temporada 3";
    a.total = 123456;
    a.total_position = 100012;
    // Classic in Silver with a gate, Deathmatch shielded, Gold Rush in Black
    // Diamond with six-digit points and place, Paint without games, the squads' in Copper.
    a.modes = {{"classic", 945, 12, 1000, 900, 0, 5, 3},
               {"deathmatch", 1290, std::nullopt, 1290, 0, 2, 9, 1},
               {"gold", 104850, 100003, 104850, 0, 0, 140000, 122000},
               {"paint", 0, std::nullopt, 0, 0, 0, 0, 0},
               {"battle_royale", 410, 88, 410, 0, 0, 6, 2}};
    return a;
}

class LeagueShots : public kestrova::testing::PageShotsTest {};

// The body runs once per screen and takes six pictures per language: four of the ranked page and
// two of the search page. One world serves them all, so each picture must set whatever state it
// depends on.
TEST_F(LeagueShots, Screenshots) {
    // An optional filter matched as a substring of the case and language, without the "league-" or
    // "search-" prefix. "any-en" keeps one picture per screen and "-pt" keeps one language; when
    // unset, nothing is skipped.
    const char* only = std::getenv("KESTROVA_RENDER_SHOTS_ONLY");
    each_screen("league", [&](kestrova::engine::App& program, const Shoot& shoot) {
        auto& w = program.world();
        const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
        for (std::size_t l = 0; l < 3; ++l) {
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = langs[l];
            struct Case {
                const char* name;
                bool account;
                bool any;
                bool none;
                std::size_t selected;
            };
            for (const Case c : {Case{"account", true, false, false, 0}, Case{"loading", false, false, false, 1},
                                 Case{"any", true, true, false, 4}, Case{"none", true, false, true, 6}}) {
                const std::string name = std::string(c.name) + "-" + tag;
                if (only && name.find(only) == std::string::npos) continue;
                {
                    auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                    // Clears the account left by the previous picture; without this the "loading"
                    // case would still show one.
                    ui->account.reset();
                    if (c.account) ui->account = league_account();
                    ui->ranked = {};
                    ui->ranked.any = c.any;
                    // Runs after the defaults are restored, so only the ticks are emptied and the
                    // any-mode flag keeps the value just set.
                    if (c.none) ui->ranked.modes = {};
                    ui->shop_ui.pass = {};
                    if (c.account) {
                        protocol::PassView v;
                        v.season = 2;
                        v.level = 12;
                        v.xp = 12340;
                        // The any-mode picture goes over the daily 1000 to show the capped line,
                        // while the others show a day in progress at 300.
                        v.day_xp = c.any ? 1500 : 300;
                        ui->shop_ui.pass.view = v;
                    } else {
                        ui->shop_ui.pass.loading = true;
                    }
                }
                auto st = w.resource_mut<menu::MenuState>();
                st->back = {{menu::MenuPage::Home, 0, 0}};
                st->page = menu::MenuPage::Ranked;
                // Moves the focus between cases: a mode card for 0 and 1, the any-mode toggle for
                // 4 and the squads card for 6.
                st->selected = c.selected;
                shoot("league-" + name);
            }
            // The search page: searching three modes with the queue, then found.
            for (const bool found : {false, true}) {
                const std::string name = std::string(found ? "found-" : "searching-") + tag;
                if (only && name.find(only) == std::string::npos) continue;
                {
                    auto ui = w.resource_mut<client::online_menu::OnlineUi>();
                    ui->account = league_account();
                    ui->status.reset();
                    ui->queued_modes = std::vector<std::uint8_t>{0, 2, 3};
                    ui->queued_at = 1;
                    ui->searching = true;
                }
                {
                    auto net = w.resource_mut<client::net::Net>();
                    net->queue_status = protocol::QueueStatus{{}, 83, 1};
                    // Mode 2 is among the queued ones, so the found picture fits the search;
                    // kNoMode keeps the page searching.
                    net->found_mode = found ? 2 : client::net::kNoMode;
                }
                auto st = w.resource_mut<menu::MenuState>();
                // The stack holds Home and then Ranked, as if the search had been opened from the
                // ranked page.
                st->back = {{menu::MenuPage::Home, 0, 0}, {menu::MenuPage::Ranked, 0, 0}};
                st->page = menu::MenuPage::RankedSearch;
                st->selected = 0;
                shoot("search-" + name);
            }
            // The ranked pictures do not reset these three fields, so leaving them set would carry
            // the finished search into the next language.
            w.resource_mut<client::net::Net>()->found_mode = client::net::kNoMode;
            w.resource_mut<client::online_menu::OnlineUi>()->queued_modes.reset();
            w.resource_mut<client::online_menu::OnlineUi>()->searching = false;
        }
    });
}

}  // namespace
