// The online pages: a whole rebuild of page 2 of a leaderboard (20
// standings, the kept podium, the own row; despawn, spawn, layout, the UI's
// draw list), one step of its focus rule, and a rebuild of the sign-in page.
//
//   BM_RebuildLeaderboard     aim ≤ 2 ms
//   BM_BoardFocusStep         aim ≤ 1 µs
//   BM_RebuildSignIn          aim ≤ 1.5 ms

#include <benchmark/benchmark.h>

#include "client/menu/account_rows.hpp"
#include "client/menu/menu.hpp"
#include "client/menu_hub/board_focus.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

protocol::BoardRow standing(std::uint32_t position) {
    protocol::BoardRow r;
    r.position = position;
    r.nick = "Mineira" + std::to_string(position);
    r.points = static_cast<std::int32_t>(4000 - 13 * position);
    if (position % 3 == 0) r.clan = protocol::ClanEmblem{static_cast<std::uint8_t>(position % 8), 2};
    return r;
}

void BM_RebuildLeaderboard(benchmark::State& state) {
    bench::MenuPageSetUp set_up;
    client::online_menu::OnlineUi online;
    online.board.board = 1;  // a mode board: every row has its tier icon
    online.board.page = 2;
    online.board.seasons = {{3, "Temporada 3", 0, {}}, {2, "Temporada 2", 0, {}}};
    protocol::LeaderboardPage page;
    page.page = 2;
    page.pages = 3;
    page.season.name = "Temporada 3";
    for (std::uint32_t i = 0; i < 20; ++i) page.rows.push_back(standing(21 + i));
    page.me = standing(57);
    online.board.data = page;
    online.board.top = {standing(1), standing(2), standing(3)};
    set_up.online = std::move(online);
    set_up.menu = bench::page_from_home(menu::MenuPage::Leaderboard);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildLeaderboard)->Unit(benchmark::kMicrosecond);

// The sign-in page at its busiest step: a new account's two fields and its
// button, the welcome column with the look and the four benefits.
void BM_RebuildSignIn(benchmark::State& state) {
    bench::MenuPageSetUp set_up;
    client::online_menu::OnlineUi online;
    online.login = client::comp::Login{2, "mineira@example.com", "Mineira", "1990", "ticket"};
    online.status = client::online_menu::Status{"Esse apelido já está em uso", true};
    set_up.online = std::move(online);
    set_up.menu = bench::page_from_home(menu::MenuPage::SignIn);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildSignIn)->Unit(benchmark::kMicrosecond);

void BM_BoardFocusStep(benchmark::State& state) {
    using T = menu::AccountRowTag;
    const auto item = [](T tag, std::uint64_t value = 0) {
        return menu::RowPayload{static_cast<std::uint64_t>(tag), value};
    };
    std::vector<menu::RowPayload> items = {item(T::Board), item(T::Season), item(T::Podium, 0), item(T::Podium, 1),
                                           item(T::Podium, 2)};
    for (std::uint64_t i = 3; i < 20; ++i) items.push_back(item(T::StandingRow, i));
    items.push_back(item(T::OwnRow));
    items.push_back(item(T::PageRow));
    std::size_t at = 0;
    int direction = 0;
    for (auto _ : state) {
        const auto step = client::menu_hub::board_focus_step(
            items, at, static_cast<client::menu_hub::FocusDirection>(direction), false);
        benchmark::DoNotOptimize(step);
        at = (at + 7) % items.size();
        direction = (direction + 1) % 4;
    }
}
BENCHMARK(BM_BoardFocusStep);

}  // namespace
