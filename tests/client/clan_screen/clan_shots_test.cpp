// Pictures of the clan page: no clan with search results and own requests,
// the wait notice, a full clan as its owner with requests, and as a member.

#include <gtest/gtest.h>

#include "client/menu/menu.hpp"
#include "client/page_shots.hpp"
#include "client/records/online_ui.hpp"

namespace kestrova::client::clan_screen {
namespace {

// Takes four pictures of the clan page in each of three languages, by writing the online data and
// the menu state directly and then calling `shoot`. The steps build on each other: the wait is
// added to the clanless page, the full clan then replaces both, and the last picture only changes
// the owner. Each language starts by putting back an empty `my_clan`, so the order inside the loop
// matters.
protocol::ClanView full_clan(std::int64_t owner) {
    protocol::ClanView c;
    c.id = 9;
    c.name = "Mineiros do Sul";
    c.icon = 7;
    c.color = 2;
    c.owner = owner;
    c.wins = 112;
    c.week_ends_at = 1'800'000'000;
    c.tiers = {{true, true}, {true, false}, {false, false}};
    const char* nicks[] = {"Ana", "BiaBrasa", "CaioCarvao", "Duda", "EvaExplosiva", "UmNomeMuitoMuitoComprido30chr"};
    // The first six members carry the bare nicks and later ones add their number, as in "Ana6".
    // Wins fall from 30 to 1, the races take turns, and every fifth member, six in all, has the
    // optional text set.
    for (std::int64_t i = 0; i < 30; ++i)
        c.members.push_back({i + 1, std::string(nicks[i % 6]) + (i < 6 ? "" : std::to_string(i)),
                             static_cast<std::uint32_t>(30 - i), static_cast<protocol::Race>(i % 4),
                             i % 5 == 0 ? std::optional<std::string>("mineiro_minas") : std::nullopt});
    c.requests = {{40, "Tonho"}, {41, "MaluMineiro"}};
    return c;
}

class ClanShots : public kestrova::testing::PageShotsTest {};

TEST_F(ClanShots, Screenshots) {
    each_screen("clan", [](engine::App& program, const Shoot& shoot) {
        auto& w = program.world();
        const auto open = [&](std::size_t selected) {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{menu::MenuPage::Home, 0, 0}};
            st->page = menu::MenuPage::Clan;
            st->selected = selected;
        };
        for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es}) {
            const std::string tag = lang == Lang::Pt ? "pt" : lang == Lang::En ? "en" : "es";
            w.resource_mut<settings::Settings>()->lang = lang;
            {
                auto ui = w.resource_mut<online_menu::OnlineUi>();
                ui->account = protocol::Account{};
                ui->account->id = 1;
                ui->my_clan = protocol::MyClan{};
                ui->my_clan->requests = {{5, "Os Brutos", 1, 3, false, 12}};
                ui->clan_results = {{6, "Mineiros do Norte", 2, 1, true, 29}, {7, "Mina Funda", 4, 5, false, 30}};
                ui->new_clan_name = "Pavio Curto";
                ui->new_clan_icon = 1;
                ui->new_clan_color = 5;
            }
            // The second search result: four rows for the new clan and the search field come
            // before the results, which start at 5.
            open(6);
            shoot("search-" + tag);
            w.resource_mut<online_menu::OnlineUi>()->my_clan->wait_until = 1'800'000'000;
            open(0);
            shoot("wait-" + tag);
            {
                auto ui = w.resource_mut<online_menu::OnlineUi>();
                ui->my_clan = protocol::MyClan{full_clan(1), {}, {}};
                ui->crates = {protocol::CrateView{}};
            }
            open(6);  // the first join request
            shoot("owner-" + tag);
            // Account 1 stays signed in but no longer owns the clan, so the joining rows go away.
            w.resource_mut<online_menu::OnlineUi>()->my_clan->clan->owner = 2;
            w.resource_mut<online_menu::OnlineUi>()->crates.clear();
            // Members start at 5 on this page, so this selects the fifth one.
            open(9);
            shoot("member-" + tag);
        }
    });
}

}  // namespace
}  // namespace kestrova::client::clan_screen
