#include "client/comp/comp.hpp"

#include <optional>
#include <variant>
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/comp/board.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/navigation.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/service_texts.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

// The online menus' state, made on first use where a test or a program
// without the online plugin asks.
OnlineUi& online(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

void show_failure(engine::World& world, const api::ApiFailure& failure);

// The leaderboard's list as the menu builds it from `ui`.
std::vector<menu::MenuEntry> board_entries(const OnlineUi& ui) {
    menu::PageContext context;
    context.online = &ui;
    menu::RowsInput in;
    in.context = &context;
    std::vector<menu::MenuEntry> out;
    menu::leaderboard_rows(out, in);
    return out;
}

// A page that arrives changes the list under the selection: it stays on
// the row it was on (the page line, the own row, the same place in the
// standings), or on the page line when that row is gone.
void apply_board_keeping_selection(engine::World& world, const api::ApiEvent& event) {
    OnlineUi& ui = online(world);
    auto* state = world.has_resource<menu::MenuState>() ? &*world.resource_mut<menu::MenuState>() : nullptr;
    const bool on_page = state && state->page == menu::MenuPage::Leaderboard;
    std::optional<menu::MenuEntry> held;
    if (on_page) {
        const auto before = board_entries(ui);
        if (state->selected < before.size()) held = before[state->selected];
    }
    if (auto failure = apply_board_answer(ui.board, event.id, event.result)) show_failure(world, *failure);
    if (!held) return;
    const auto after = board_entries(ui);
    std::size_t at = after.size() - 1;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] == *held) at = i;
    if (state->selected != at) state->selected = at;
}

void show_failure(engine::World& world, const api::ApiFailure& failure) {
    show_status_text(world, shop::api_error_text(lang_of(world), failure), true);
}

}  // namespace

std::uint64_t send_api_request(engine::World& world, api::ApiRequest request) {
    if (!world.has_resource<api::Api>() || !world.has_resource<settings::Settings>()) return 0;
    const settings::Settings& settings = world.resource<settings::Settings>();
    return api::submit_api_request(*world.resource_mut<api::Api>(), settings, std::move(request));
}

void show_status_text(engine::World& world, std::string text, bool error) {
    online(world).status = online_menu::Status{std::move(text), error};
}

void open_menu_page(engine::World& world, menu::MenuPage page, std::uint64_t arg) {
    menu::push_menu_page(*world.resource_mut<menu::MenuState>(), page, arg);
    OnlineUi& ui = online(world);
    ui.status.reset();
    if (page == menu::MenuPage::Leaderboard) reset_board(ui.board);
    request_page_data(world, page);
}

void request_page_data(engine::World& world, menu::MenuPage page) {
    if (page != menu::MenuPage::Leaderboard) return;
    if (online(world).board.seasons.empty()) send_api_request(world, api::GetSeasons{});
    request_board_page(world);
}

void request_board_page(engine::World& world) {
    const api::GetLeaderboard request = board_page_request(online(world).board);
    const std::uint64_t id = send_api_request(world, request);
    OnlineUi& ui = online(world);
    board_page_sent(ui.board, id);
    ui.status.reset();
}

void apply_api_event(engine::World& world, const api::ApiEvent& event) {
    // Every other kind waits for the page that asks for it.
    switch (api::api_kind(event.request)) {
        case api::GetLeaderboard::kind:
            apply_board_keeping_selection(world, event);
            break;
        case api::GetSeasons::kind:
            apply_seasons_answer(online(world).board, event.result);
            break;
        default:
            break;
    }
}

bool run_comp_menu_entry(engine::World& world, std::uint8_t code, std::uint64_t, int step, bool) {
    BoardUi& board = online(world).board;
    bool ask = false;
    switch (code) {
        case 13:
            if (step == 0) return false;
            ask = step_board(board, step);
            break;
        case 14:
            if (step == 0) return false;
            ask = step_season(board, step);
            break;
        case 18:
            if (step == 0) return false;
            ask = step_page(board, step);
            break;
        default:
            return false;
    }
    if (ask) request_board_page(world);
    return ask;
}

}  // namespace kestrova::client::comp
