// Pictures of the trophy road: signed out, signed in at peaks 0, 450, 1200
// and 2400 with the service's road, and a claim on its way.

#include <gtest/gtest.h>

#include "client/menu/menu.hpp"
#include "client/page_shots.hpp"
#include "client/records/online_ui.hpp"
#include "client/trophy_road/trophy_road.hpp"

namespace kestrova::client::trophy_road {
namespace {

// Builds a road as the service would send it and writes it, with the account and the menu state,
// straight into the program's resources before each picture. The one test goes through the three
// languages on each screen, first signed out, then at four peaks, then with a claim on its way.
// Resources outlive a pass of the loop, so what one picture sets has to be cleared before the next
// language.
protocol::TrophyRoadView served(std::int32_t peak, std::size_t claimed) {
    protocol::TrophyRoadView v;
    for (const auto& m : DEFAULT_ROAD) v.milestones.push_back(protocol::milestone_view(m, peak, peak));
    for (std::size_t i = 0; i < claimed && i < v.milestones.size(); ++i) v.milestones[i].claimed = true;
    v.all_time_peak = v.season_peak = peak;
    v.season_id = 3;
    // Crates wait only from a peak of 1200, so the pictures at 0 and 450 show none.
    v.pending_crates = peak >= 1200 ? 2 : 0;
    return v;
}

class TrophyRoadShots : public kestrova::testing::PageShotsTest {};

TEST_F(TrophyRoadShots, Screenshots) {
    each_screen("trophy_road", [](engine::App& program, const Shoot& shoot) {
        auto& w = program.world();
        const auto open = [&](std::size_t selected) {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{menu::MenuPage::Home, 0, 0}};
            st->page = menu::MenuPage::TrophyRoad;
            st->selected = selected;
        };
        for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es}) {
            const std::string tag = lang == Lang::Pt ? "pt" : lang == Lang::En ? "en" : "es";
            w.resource_mut<settings::Settings>()->lang = lang;
            // The pass before left a token and a road behind; both have to go for the signed-out
            // picture.
            w.resource_mut<settings::Settings>()->account_token.reset();
            w.resource_mut<online_menu::OnlineUi>()->road.reset();
            open(0);
            shoot("signed-out-" + tag);
            w.resource_mut<settings::Settings>()->account_token = "t";
            for (const auto& [peak, claimed] : {std::pair{0, 0}, {450, 2}, {1200, 5}, {2400, 11}}) {
                w.resource_mut<online_menu::OnlineUi>()->road = served(peak, static_cast<std::size_t>(claimed));
                // With the first claimed milestones taken, the same number is the index of the
                // next one. At 11 claimed there is no next, so the last index, 10, is selected.
                open(static_cast<std::size_t>(claimed < 11 ? claimed : 10));
                shoot("peak-" + std::to_string(peak) + "-" + tag);
            }
            w.resource_mut<online_menu::OnlineUi>()->road = served(450, 1);
            w.resource_mut<online_menu::OnlineUi>()->trophy_claiming = true;
            // Index 1 is the milestone of 200 trophies, reached at 450 and not among the one
            // claimed, so the selected card is the one being claimed.
            w.resource_mut<online_menu::OnlineUi>()->claiming_trophies = 200;
            open(1);
            shoot("claiming-" + tag);
            // Otherwise the next language's peak pictures would still show a claim on its way.
            w.resource_mut<online_menu::OnlineUi>()->trophy_claiming = false;
        }
    });
}

}  // namespace
}  // namespace kestrova::client::trophy_road
