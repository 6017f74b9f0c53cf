// The invented online records and the installer that puts them in place for
// a capture's screen. Names, addresses and tokens are fixed words of ours.

#include "client/autoshot/fake.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <limits>
#include <utility>

#include "client/api/transport/api.hpp"
#include "client/autoshot/fake_maps.hpp"
#include "client/comp/account_flow.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/board_ui.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/pass.hpp"
#include "protocol/trophy_road.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::autoshot {

namespace {

using protocol::Currency;
using protocol::Race;

constexpr std::string_view kOwnNick = "Teo";
constexpr std::array<std::string_view, 16> kNicks{
    "Bia",  "Duda", "Caju", "Nina", "Rafa", "Lelo", "Mel",  "Kiko",
    "Zeca", "Juca", "Tito", "Beto", "Lia",  "Gabi", "Nando", "Pipa",
};
// The clan's members, the requests and the kept invite's sender.
constexpr std::array<std::string_view, 9> kOtherNicks{
    "Dani", "Vavá", "Cris", "Tuca", "Lulu", "Bento", "Iara", "Rui", "Fafá",
};
// Five lowercase letters: enough for the menus to count as signed in. A
// capture without KELMIT_AUTOSHOT_LIVE sends no request with it.
constexpr std::string_view kPlaceholderToken = "tatus";
constexpr std::string_view kOwnEmail = "teo@exemplo.com";
constexpr std::string_view kNewEmail = "teo.novo@exemplo.com";

// Epoch seconds. The other season starts are counted back from here in whole season lengths by
// fake_season.
constexpr std::int64_t kSeason3Start = 1790000000;
// Eight weeks of 604800 seconds.
constexpr std::int64_t kSeasonSecs = 4838400;
constexpr std::int64_t kWeekSecs = 604800;
// Where week 0 begins, in epoch seconds: four days and three hours in. Week w therefore starts at
// w * kWeekSecs + kWeekZero.
constexpr std::int64_t kWeekZero = 356400;
// Season 1 ends where season 2 begins.
constexpr std::int64_t kSeason1End = kSeason3Start - kSeasonSecs;

// One board's standing for the signed-in player. An empty position means the player has no place
// on that board, which fake_board_page handles as a case of its own.
struct RatingRow {
    std::string_view mode;
    std::optional<std::uint32_t> position;
    std::int32_t points, peak, floor;
    std::uint32_t games, wins;
    std::uint8_t shield;
};
// The order is a contract: fake_board_page uses one board number to index both the account's
// modes, built from these rows, and kBoardKeys. Moving a row would show one mode's points under
// another's key. The third row has no position, so one board shows a player without a standing.
constexpr std::array<RatingRow, 5> kRatings{{
    {"classic", 41, 747, 807, 600, 36, 9, 0},
    {"deathmatch", 3, 1874, 1934, 0, 120, 30, 2},
    {"gold", std::nullopt, 130, 130, 0, 3, 0, 0},
    {"paint", 12, 1010, 1070, 0, 44, 11, 0},
    {protocol::wire::kRankedBoards[4], 12, 520, 520, 0, 18, 4, 0},
}};
constexpr const auto& kBoardKeys = protocol::wire::kRankedBoards;

protocol::Presence lobby(std::string code, core::Mode mode, std::uint8_t members, std::uint8_t capacity) {
    return protocol::presence::Lobby{std::move(code), mode, members, capacity};
}

// Reads the whole text as a signed number, or gives none. std::from_chars accepts a leading "-"
// but not a "+", so the plus is removed by hand; "+12" gives 12, while "12x" and values past 32
// bits give none.
std::optional<std::int32_t> signed_decimal(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // Without the second test "+-5" would pass as -5 once its plus is gone.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int32_t value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A switch that is set but empty counts as not given.
bool non_empty(const std::optional<std::string>& v) { return v && !v->empty(); }

// Calls f with each trimmed piece, empty ones included: "a,,b" makes three calls and an empty list
// makes one. The callbacks must therefore cope with a key that matches nothing.
template <typename F>
void each_piece(std::string_view list, F&& f) {
    while (true) {
        const std::size_t comma = list.find(',');
        f(env::trim_white_space(list.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
    }
}

// Kinds 6 to 9 are the general goals. Any other kind is a mission to play one mode, with the
// number capped at 4, so kind 5 becomes mode 4.
protocol::MissionGoal mission_of(std::uint8_t kind) {
    switch (kind) {
        case 6: return protocol::mission_goal::Play{};
        case 7: return protocol::mission_goal::Win{};
        case 8: return protocol::mission_goal::Top3{};
        case 9: return protocol::mission_goal::Kills{};
        default: return protocol::mission_goal::PlayMode{static_cast<core::Mode>(std::min<std::uint8_t>(kind, 4))};
    }
}

// The first four entries belong to kinds 6 to 9 and the last to every other kind, matching the
// split in mission_of. A weekly kind 8 gives 10; a daily kind 3 gives 2.
std::uint16_t goal_of(std::uint8_t kind, bool weekly) {
    constexpr std::array<std::uint16_t, 5> kDaily{3, 1, 2, 5, 2};
    constexpr std::array<std::uint16_t, 5> kWeekly{6, 5, 10, 30, 8};
    const auto& goals = weekly ? kWeekly : kDaily;
    return kind >= 6 && kind < 10 ? goals[kind - 6] : goals[4];
}

// Even positions have no emblem, so a board page mixes rows with and without one. Position 13
// gives the pair 3 and 1.
std::optional<protocol::ClanEmblem> odd_emblem(std::uint32_t p) {
    if (p % 2 == 0) return std::nullopt;
    return protocol::ClanEmblem{static_cast<std::uint8_t>(p % 10), static_cast<std::uint8_t>(p % 6)};
}

// Newest first. fake_season leaves the end open, so the two older seasons get theirs here and
// season 3 stays without one.
std::vector<protocol::SeasonInfo> board_seasons() {
    std::vector<protocol::SeasonInfo> out{fake_season(3), fake_season(2), fake_season(1)};
    out[1].ends_at = kSeason3Start;
    out[2].ends_at = kSeason1End;
    return out;
}

// The largest float as fetch time: no reading of the frame clock can be later than it.
void never_stale(shop::PassUi& pass) { pass.fetched = std::numeric_limits<float>::max(); }

// Builds the shop capture in layers: the offers, then the balances, then an exchange dialog if one
// is asked for, and last the pass. Later layers may overwrite earlier ones, so the order matters.
// Runs after install_fake_online has set the account and the looks.
void fake_shop_screen(engine::World& world, settings::Settings& settings, bool signed_in) {
    auto ui_ref = world.resource_mut<online_menu::OnlineUi>();
    online_menu::OnlineUi& ui = *ui_ref;
    if (signed_in) ui.shop = fake_shop_view();
    else ui.shop.reset();
    const auto part = env_text("KELMIT_AUTOSHOT_PART").value_or("");
    // A missing or unknown part opens tab 0.
    ui.shop_ui.tab = part == "showcase" ? 1 : part == "pass" ? 2 : part == "diamonds" ? 3 : 0;
    shop::set_shop_shows_all(true);
    // The balance is held in the shop and in the account, so both are changed to keep them equal.
    // Text that is not a number leaves the invented balance as it was.
    if (const auto diamonds = env_text("KELMIT_AUTOSHOT_DIAMONDS"))
        if (const auto value = signed_decimal(*diamonds)) {
            if (ui.shop) ui.shop->diamonds = *value;
            if (ui.account) ui.account->diamonds = *value;
        }
    // The value is either "pass" or the key of a cosmetic. A key without an offer opens no dialog.
    if (const auto short_of = env_text("KELMIT_AUTOSHOT_SHORT"); short_of && !short_of->empty()) {
        if (*short_of == "pass") {
            ui.shop_ui.pass.view = fake_pass_view("free");
            shop::open_exchange_dialog(world, protocol::purchase_target::Pass{});
        } else if (ui.shop) {
            if (const auto offer = fake_offer_price(*ui.shop, *short_of)) {
                // The menu selection is moved to the item's own row before the dialog opens, so
                // the list behind it points at the same item. Rows of other kinds are skipped,
                // since only a cosmetic row's id is compared with the catalogue index.
                const auto rows = shop::shop_rows(ui, signed_in);
                for (std::size_t i = 0; i < rows.size(); ++i)
                    if (rows[i].kind == shop::ShopRowKind::Cosmetic && rows[i].id == offer->index)
                        world.resource_mut<menu::MenuState>()->selected = i;
                shop::open_exchange_dialog(world,
                                           protocol::purchase_target::Item{offer->index, offer->currency, offer->price});
            }
        }
    }
    // The skin switch has already been applied by install_fake_online; this default must not
    // replace a skin that was chosen there.
    if (!non_empty(env_text("KELMIT_AUTOSHOT_SKIN"))) settings.looks.skin = "caramelo";
    const auto pass = env_text("KELMIT_AUTOSHOT_PASS");
    auto& ui2 = *world.resource_mut<online_menu::OnlineUi>();
    // An unset switch never equals "none". This case leaves before a view is stored, and it
    // applies to every tab.
    if (pass == "none") {
        ui2.shop_ui.pass.unavailable = true;
        return;
    }
    if (part != "pass") return;
    // From here the special variants are reduced to one that fake_pass_view knows: "ask" and
    // "short" become "free", "bought" becomes "paid". Other text goes through unchanged and, if
    // unknown there, gives the free pass at level 11.
    std::string variant = pass.value_or("");
    if (variant == "ask") {
        variant = "free";
        // Only the shop's balance is changed; the account keeps its own.
        if (ui2.shop) ui2.shop->diamonds = 600;
        ui2.shop_ui.pass.confirm = true;
    } else if (variant == "short") {
        variant = "free";
        // The view is stored before the dialog opens, and the same variant is stored again at the
        // end of the function.
        ui2.shop_ui.pass.view = fake_pass_view(variant);
        shop::open_exchange_dialog(world, protocol::purchase_target::Pass{});
    } else if (variant == "bought") {
        variant = "paid";
        // The status line adds up the real reward table up to level 11, the level the "paid" view
        // shows, so the text and the pass behind it agree.
        const PrizeTotals totals = pass_prize_totals();
        std::vector<std::string> titles;
        for (const std::string& key : totals.items) titles.push_back(shop::cosmetic_title(settings.lang, key));
        ui2.status = online_menu::Status{
            shop::rewards_summary_label(settings.lang, totals.coins, totals.diamonds, titles), false};
    }
    auto& ui3 = *world.resource_mut<online_menu::OnlineUi>();
    ui3.shop_ui.pass.view = fake_pass_view(variant);
    never_stale(ui3.shop_ui.pass);
}

// Fills the mode choice and the pass for a signed-in player, then starts the invented search if
// that is the screen. The search does not depend on being signed in.
void fake_ranked_screens(engine::World& world, std::string_view screen, bool signed_in) {
    if (signed_in) {
        auto& ui = *world.resource_mut<online_menu::OnlineUi>();
        if (const auto modes = env_text("KELMIT_AUTOSHOT_MODES"); non_empty(modes)) {
            // Turned off only when modes are named; an empty switch leaves the choice as it was.
            ui.ranked.any = false;
            each_piece(*modes, [&](std::string_view piece) {
                const std::uint8_t mode = protocol::mode_from_rating_key(piece);
                // The bound protects the array and drops every key whose number is 4 or more,
                // whether unknown or not.
                if (mode < 4) ui.ranked.modes[mode] = true;
            });
        }
        const auto pass = env_text("KELMIT_AUTOSHOT_PASS");
        if (pass == "none") {
            ui.shop_ui.pass.unavailable = true;
        } else {
            ui.shop_ui.pass.view = fake_pass_view(non_empty(pass) ? *pass : "free");
            never_stale(ui.shop_ui.pass);
        }
    }
    if (screen == "searching") fake_ranked_search(world, non_empty(env_text("KELMIT_AUTOSHOT_FOUND")));
}

// Puts the account page in the middle of a code flow, with the matching status text. Without a
// known flow the page is left in its resting state.
void fake_account_screen(engine::World& world, const settings::Settings& settings) {
    const auto flow = env_text("KELMIT_AUTOSHOT_FLOW");
    auto& ui = *world.resource_mut<online_menu::OnlineUi>();
    if (flow == "delete") {
        ui.account_ui.flow = comp::account_flow::DeleteCode{};
        // A signed-out capture has no account, so the text falls back to the same invented
        // address.
        const std::string address = ui.account ? ui.account->email : std::string(kOwnEmail);
        ui.status = online_menu::Status{comp::delete_code_sent_text(settings.lang, address), true};
    } else if (flow == "email") {
        // The new address goes both into the flow and into the input field, so the two show the
        // same text.
        ui.account_ui.flow = comp::account_flow::EmailCode{std::string(kNewEmail)};
        ui.account_ui.new_email = kNewEmail;
        ui.status = online_menu::Status{comp::email_code_sent_text(settings.lang, kNewEmail), false};
    }
}

// Fills the board as if its answer had already come in: the loading mark is off and no request
// number is kept.
void fake_leaderboard(engine::World& world, bool signed_in) {
    const std::uint8_t board = fake_board_from_key(env_text("KELMIT_AUTOSHOT_BOARD"));
    const std::uint32_t page = fake_board_page_number(env_text("KELMIT_AUTOSHOT_PAGE"));
    auto& b = world.resource_mut<online_menu::OnlineUi>()->board;
    b.board = board;
    b.page = page;
    b.season = 0;
    b.seasons = board_seasons();
    // The top three always come from page 1, even when a later page is shown. The min keeps the
    // copy inside the list should a page have fewer than three rows.
    const auto first = fake_board_page(board, 1);
    b.top.assign(first.rows.begin(), first.rows.begin() + std::min<std::size_t>(3, first.rows.size()));
    b.data = fake_board_page(board, page);
    // A signed-out player has no row of their own beside the table; the table's rows stay as
    // built.
    if (!signed_in) b.data->me.reset();
    b.loading = false;
    b.req = 0;
}

}  // namespace

std::string_view own_fake_nick() { return kOwnNick; }
// Wraps around, so any index is valid: 17 gives entry 1.
std::string_view fake_nick(std::size_t i) { return kNicks[i % kNicks.size()]; }

std::optional<std::string> env_text(const char* name) { return engine::os::env_var(name); }

// Counts back from the current season: n = kFakeSeason starts at 1790000000 and the one before it
// at 1785161600. The end is left empty for callers to fill in.
protocol::SeasonInfo fake_season(std::int32_t n) {
    return {n, "Temporada " + std::to_string(n), kSeason3Start - (kFakeSeason - n) * kSeasonSecs, std::nullopt};
}

// The one source of the player's standing: the profile and the board pages read it from here, so
// the captured screens agree with each other.
protocol::Account fake_account() {
    protocol::Account a;
    a.id = kFakeAccountId;
    a.nick = kOwnNick;
    a.email = kOwnEmail;
    a.season = fake_season(kFakeSeason);
    for (const RatingRow& r : kRatings) {
        a.modes.push_back(protocol::ModeRating{std::string(r.mode), r.points, r.position, r.peak, r.floor, r.shield,
                                               r.games, r.wins});
        // The total is summed from the table rather than written down, here 4281, and follows any
        // change to a row.
        a.total += r.points;
    }
    a.total_position = 4;
    a.nick_change_at = 1793491200;
    a.coins = kFakeCoins;
    a.diamonds = kFakeDiamonds;
    a.skin = "caramelo";
    a.race = Race::Humano;
    a.races_unlocked = {Race::Humano, Race::Goblin, Race::Anao, Race::Esqueleto};
    a.all_time_peak = 1874;
    a.pending_crates = 1;
    a.clan = protocol::ClanEmblem{3, 0};
    // An unset switch differs from "none" too, so the year is missing only when that is asked for.
    if (env_text("KELMIT_AUTOSHOT_BIRTH") != "none") a.birth_year = 1998;
    return a;
}

// Builds the offers for the week that contains the epoch second s. The same week gives the same
// featured items, so a fixed s makes the result repeatable.
protocol::ShopView fake_shop_view(std::int64_t s) {
    // Times before the epoch are treated as 0, which also keeps the week number fit for the
    // unsigned cast below.
    const std::int64_t w = protocol::week_number(std::max<std::int64_t>(s, 0));
    const auto picks = protocol::featured_items(static_cast<std::uint64_t>(w));
    const auto catalogue = protocol::cosmetic_catalogue();
    protocol::ShopView v;
    // The first catalogue entry is offered for coins without the sold test, which is why the loop
    // starts at 1.
    v.offers.push_back({std::string(catalogue[0].key), Currency::Coins, catalogue[0].price, std::nullopt});
    bool discounted = false;
    for (std::size_t i = 1; i < catalogue.size(); ++i) {
        const protocol::Cosmetic& c = catalogue[i];
        if (!c.sold) continue;
        const Currency currency = c.set == 0 ? Currency::Coins : Currency::Diamonds;
        protocol::Offer o{std::string(c.key), currency, c.price, std::nullopt};
        // Only items priced in diamonds can be discounted; a featured item sold for coins keeps
        // its price.
        if (currency == Currency::Diamonds && std::find(picks.begin(), picks.end(), i) != picks.end()) {
            // Whole-number arithmetic rounds down: 125 becomes 87. The old price is kept in full
            // beside it.
            o.price = c.price * 70 / 100;
            o.full = c.price;
            discounted = true;
        }
        v.offers.push_back(std::move(o));
    }
    // The end of week w, set only if a discount was given. For w = 2 this is 1209600 + 356400 +
    // 604800 = 2170800.
    if (discounted) v.offers_end_at = w * kWeekSecs + kWeekZero + kWeekSecs;
    v.prices_change_at = 1794700800;
    v.owned = {"caramelo", "saci", "chefe_tribo", "lobisomem"};
    v.equipped = "caramelo";
    v.coins = kFakeCoins;
    v.diamonds = kFakeDiamonds;
    return v;
}

// Uses the system clock, so captures taken in different weeks can show different discounts.
protocol::ShopView fake_shop_view() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fake_shop_view(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Builds ten rows around the player's own standing: points change by a fixed step per place, up
// towards the top and down below. On the classic board place 41 has 747 points, so place 1 gets
// 747 + 40 * 41 = 2387 and place 50 gets 378.
protocol::LeaderboardPage fake_board_page(std::uint8_t board, std::uint32_t page) {
    const protocol::Account account = fake_account();
    protocol::LeaderboardPage out;
    // Boards past 4 other than the overall one are treated as 4, here and in the index into the
    // modes, so key and points stay together.
    out.board = board == comp::kOverallBoard ? "total" : std::string(kBoardKeys[std::min<std::uint8_t>(board, 4)]);
    std::optional<std::uint32_t> mine;
    std::int32_t points = 0;
    std::int32_t step = 41;
    if (board == comp::kOverallBoard) {
        mine = account.total_position.value_or(4);
        points = account.total;
        step = 210;
    } else {
        const protocol::ModeRating& r = account.modes[std::min<std::uint8_t>(board, 4)];
        mine = r.position;
        points = r.points;
    }
    // Without a standing the board counts down from 1500 at the top.
    const std::int64_t base_position = mine ? *mine : 1;
    const std::int64_t base_points = mine ? points : 1500;
    // Pages count from 1: page 2 holds places 11 to 20, and the player's place 41 on the classic
    // board opens page 5.
    for (std::uint32_t p = 10 * (page - 1) + 1; p <= 10 * page; ++p) {
        // Signed 64-bit arithmetic, because the difference is negative below the player's place.
        const std::int64_t at = base_points + (base_position - std::int64_t{p}) * step;
        protocol::BoardRow row;
        row.position = p;
        // Points stop at 0. On a board without a standing place 37 still has 24, while place 38
        // would have -17.
        row.points = static_cast<std::int32_t>(std::max<std::int64_t>(at, 0));
        row.nick = mine && p == *mine ? std::string(kOwnNick) : std::string(kNicks[(p - 1) % 16]);
        row.clan = odd_emblem(p);
        out.rows.push_back(std::move(row));
    }
    // At the player's own place the formula gives exactly these points, so this row and the one in
    // the table match.
    if (mine) out.me = protocol::BoardRow{*mine, std::string(kOwnNick), points, odd_emblem(*mine)};
    out.season = account.season;
    out.page = page;
    // Must stay equal to the upper limit in fake_board_page_number.
    out.pages = 7;
    return out;
}

protocol::FriendsView fake_friends_view(std::string_view variant) {
    protocol::FriendsView v;
    if (variant == "empty") return v;
    if (variant == "many") {
        // Forty friends to make a list that scrolls. The index is added to the nick because only
        // sixteen nicks exist, and it keeps all forty different.
        for (std::int64_t i = 0; i < 40; ++i) {
            protocol::Friend f;
            f.nick = std::string(kNicks[i % 16]) + std::to_string(i);
            f.id = 100 + i;
            // Two in three can receive a gift: ids 100 and 101 can, 102 cannot.
            f.gift_ok = (100 + i) % 3 != 0;
            // The states repeat every five friends; remainders 3 and 4 are both offline.
            switch (i % 5) {
                case 0: f.presence = lobby(std::string(kFakeRoomCode), core::Mode::Deathmatch, 2, 4); break;
                case 1: f.presence = protocol::presence::Online{}; break;
                case 2: f.presence = protocol::presence::Playing{core::Mode::Paint}; break;
                default: f.presence = protocol::presence::Offline{}; break;
            }
            v.friends.push_back(std::move(f));
        }
        v.incoming = {{1, std::string(kOtherNicks[4])}, {2, std::string(kOtherNicks[5])}};
        v.outgoing = {{3, std::string(kOtherNicks[6])}};
        return v;
    }
    // The usual list shows every state, and both a room with space and a full one at 4 of 4. The
    // first two friends accept gifts, which fake_gift_scene relies on to find a second one.
    v.friends = {
        {10, std::string(kNicks[0]), protocol::presence::Offline{}, true},
        {11, std::string(kNicks[1]), lobby(std::string(kFakeRoomCode), core::Mode::Deathmatch, 2, 4), true},
        {12, std::string(kNicks[2]), protocol::presence::Online{}, false},
        {13, std::string(kNicks[3]), protocol::presence::Playing{core::Mode::Paint}, true},
        {14, std::string(kNicks[4]), lobby("AB2C", core::Mode::Classic, 4, 4), true},
        {15, std::string(kNicks[5]), protocol::presence::Offline{}, false},
    };
    v.incoming = {{20, std::string(kOtherNicks[4])}, {21, std::string(kOtherNicks[5])}};
    v.outgoing = {{22, std::string(kOtherNicks[6])}};
    return v;
}

protocol::PassView fake_pass_view(std::string_view variant) {
    // Fixed day and week keys, so the missions are the same on whichever day the capture runs.
    const auto daily = protocol::daily_missions("d:2026-11-10");
    const auto weekly = protocol::daily_missions("w:2026-W46");
    protocol::PassView v;
    std::array<protocol::MissionView, 6> m{};
    // Entries 0 to 2 are the daily missions and 3 to 5 the weekly ones; the lines below address
    // them by these positions.
    for (std::uint8_t slot = 0; slot < 3; ++slot) {
        m[slot] = {protocol::MissionPeriod::Daily, slot, mission_of(daily[slot]), goal_of(daily[slot], false), 0,
                   false};
        m[3 + slot] = {protocol::MissionPeriod::Weekly, slot, mission_of(weekly[slot]), goal_of(weekly[slot], true),
                       0, false};
    }
    // Kept short of the goal whatever the mission is: goal 1 gives 0, goal 2 gives 1, and the
    // larger daily goals, 3 and 5, give 2.
    m[0].progress = m[0].goal == 1 || m[0].goal == 2 ? static_cast<std::uint16_t>(m[0].goal - 1) : 2;
    // The smallest weekly goal is 5, so this mission is always under way.
    m[3].progress = 2;
    // The last daily and the last weekly mission are shown as done.
    for (const std::size_t full : {std::size_t{2}, std::size_t{5}}) {
        m[full].progress = m[full].goal;
        m[full].done = true;
    }
    // True when no kind is 5 or below, the range mission_of turns into missions for one mode. The
    // third daily mission is then replaced by one for mode 3, so the picture has that sort as
    // well.
    const bool all_above_five = std::all_of(daily.begin(), daily.end(), [](std::uint8_t k) { return k > 5; }) &&
                                std::all_of(weekly.begin(), weekly.end(), [](std::uint8_t k) { return k > 5; });
    if (all_above_five) {
        m[2].mission = mission_of(3);
        m[2].goal = 2;
    }
    v.missions.assign(m.begin(), m.end());
    // The same season whose rewards pass_prize_totals adds up.
    v.season = 2;
    v.coins = kFakeCoins;
    v.diamonds = kFakeDiamonds;
    if (variant == "new") {
        v.level = 0, v.xp = 0, v.day_xp = 0, v.premium = false;
    } else if (variant == "max") {
        v.level = 50, v.xp = 51200, v.day_xp = 1000, v.premium = true;
    } else if (variant == "capped") {
        // "capped" differs from the default only in the day's experience, 1000 instead of 400, and
        // "paid" only in the premium mark.
        v.level = 11, v.xp = 11340, v.day_xp = 1000, v.premium = false;
    } else if (variant == "paid") {
        v.level = 11, v.xp = 11340, v.day_xp = 400, v.premium = true;
    } else {
        v.level = 11, v.xp = 11340, v.day_xp = 400, v.premium = false;
    }
    return v;
}

protocol::PastSeason fake_past_season(std::int32_t season, std::int32_t c, std::int32_t d, std::int32_t e,
                                      std::int32_t f) {
    protocol::PastSeason p;
    p.season = fake_season(season);
    p.season.ends_at = kSeason3Start;
    // The last value of each board is 40 above the one before it: 1320 is paired with 1360.
    p.boards = {{"classic", 3, c, c + 40}, {"deathmatch", 10, d, d + 40}, {"gold", 17, e, e + 40},
                {"paint", 24, f, f + 40}};
    return p;
}

// Only the nick is the caller's. The standing is that of fake_account, so any profile shows the
// same figures.
protocol::Profile fake_profile(std::string nick) {
    const protocol::Account a = fake_account();
    protocol::Profile p;
    p.nick = std::move(nick);
    p.season = a.season;
    p.modes = a.modes;
    p.clan = a.clan;
    p.race = a.race;
    p.total = a.total;
    p.total_position = a.total_position;
    p.stats = {203, 71, 480, 318};
    p.past = {fake_past_season(2, 1320, 1810, 540, 960), fake_past_season(1, 610, 1105, 220, 700)};
    return p;
}

protocol::TrophyRoadView fake_trophy_road() {
    protocol::TrophyRoadView r;
    r.races_unlocked = {Race::Humano, Race::Goblin};
    for (std::size_t i = 0; i < protocol::kDefaultRoad.size(); ++i) {
        const protocol::RoadMilestone& m = protocol::kDefaultRoad[i];
        protocol::MilestoneView v;
        v.trophies = m.trophies;
        v.scope = m.scope;
        v.race = m.race;
        v.crate_tier = m.crate_tier;
        v.coins = m.coins;
        if (!m.item_key.empty()) v.item_key = std::string(m.item_key);
        // Gives three states in one picture: milestones 0 and 1 are claimed, 2 to 4 are reached
        // and still to claim, and the rest are not reached.
        v.reached = i <= 4;
        v.claimed = i <= 1;
        r.milestones.push_back(std::move(v));
    }
    r.all_time_peak = 700;
    r.season_peak = 640;
    r.season_id = kFakeSeason;
    r.pending_crates = 1;
    return r;
}

// "none" gives a player without a clan who has one request waiting, "member" a clan owned by
// someone else, and anything else a clan owned by the player.
protocol::MyClan fake_my_clan(std::string_view variant) {
    protocol::MyClan mine;
    if (variant == "none") {
        mine.requests.push_back({2, "Picaretas de Ouro", 0, 0, false, 18});
        return mine;
    }
    protocol::ClanView c;
    c.name = "Os Mineiros";
    c.id = 1;
    // Id 2 is the second entry in the member list below, so the owner is one of the members in
    // both cases.
    c.owner = variant == "member" ? 2 : kFakeAccountId;
    c.wins = 97;
    c.week_ends_at = 1796612400;
    c.icon = 3;
    c.color = 0;
    c.open = false;
    c.members = {
        {kFakeAccountId, std::string(kOwnNick), 14, static_cast<Race>(kFakeAccountId % 4), "caramelo"},
        {2, std::string(kOtherNicks[0]), 22, Race::Anao, std::nullopt},
        {3, std::string(kOtherNicks[1]), 9, Race::Esqueleto, std::nullopt},
        {4, std::string(kOtherNicks[2]), 0, Race::Humano, std::nullopt},
    };
    c.tiers = {{true, true}, {true, true}, {false, false}};
    c.requests = {{7, std::string(kOtherNicks[3])}};
    mine.clan = std::move(c);
    return mine;
}

// The key must be both on offer in this view and in the catalogue. The price comes from the view,
// so a discounted item gives its reduced price.
std::optional<FakeOffer> fake_offer_price(const protocol::ShopView& view, std::string_view key) {
    const protocol::Offer* offer = protocol::find_offer(view.offers, key);
    const auto index = protocol::cosmetic_exists(key);
    if (!offer || !index) return std::nullopt;
    return FakeOffer{offer->currency, offer->price, *index};
}

PrizeTotals pass_prize_totals() {
    PrizeTotals t;
    const auto def = protocol::season_definition(2);
    // Without a definition the totals are returned as they were constructed.
    if (!def) return t;
    for (const protocol::PassReward& r : def->second) {
        // Level 11 is the level of the "paid" view in fake_pass_view; change the two together.
        if (r.level < 1 || r.level > 11) continue;
        switch (r.kind) {
            case protocol::RewardKind::Coins: t.coins += r.amount; break;
            case protocol::RewardKind::Diamonds: t.diamonds += r.amount; break;
            case protocol::RewardKind::Item: t.items.emplace_back(r.key); break;
        }
    }
    return t;
}

std::uint8_t fake_board_from_key(std::optional<std::string_view> key) {
    const std::uint8_t mode = protocol::mode_from_key(key.value_or(""));
    // Tested before the range check, which would send a total key outside 0 to 4 to board 0.
    if (mode == protocol::kModeKeyTotal) return comp::kOverallBoard;
    return mode < 5 ? mode : 0;
}

// Always gives a page from 1 to 7: "0" becomes 1, "12" becomes 7, and text that is not a number
// becomes 1.
std::uint32_t fake_board_page_number(std::optional<std::string_view> text) {
    if (!text) return 1;
    std::string_view t = *text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // On overflow std::from_chars still moves past all the digits, so a number too long for 64
    // bits passes this test and reaches the next one, while "12x" ends here.
    if (t.empty() || ec == std::errc::invalid_argument || end != t.data() + t.size()) return 1;
    if (ec == std::errc::result_out_of_range) return 7;
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(value, 1, 7));
}

// Lays the signed-in data first, then the looks, then what the one screen needs. The screen
// helpers depend on that order: they read the account, change the shop and check the skin switch.
// The settings are changed in place for the caller.
void install_fake_online(engine::World& world, settings::Settings& settings, std::string_view screen,
                         bool signed_in) {
    // The plugin order guarantees these; a missing one stops the build here.
    world.resource<online_menu::OnlineUi>();
    world.resource<menu::MenuState>();
    world.resource<api::Api>();
    world.resource<net::Net>();

    if (signed_in) {
        settings.account_token = std::string(kPlaceholderToken);
        auto& ui = *world.resource_mut<online_menu::OnlineUi>();
        ui.account = fake_account();
        ui.my_clan = fake_my_clan(env_text("KELMIT_AUTOSHOT_CLAN").value_or(""));
        const std::string friends = env_text("KELMIT_AUTOSHOT_FRIENDS").value_or("");
        ui.friends = fake_friends_view(friends);
        ui.kept_invites = {online_menu::KeptInvite{1, std::string(kOtherNicks[7]), std::string(kFakeRoomCode),
                                                   core::Mode::BattleRoyale, 1000000000.0f}};
        // The kept invite is wanted only on the online and friends screens, and not beside an
        // empty friends list.
        if ((screen != "online" && screen != "friends") || friends == "empty") ui.kept_invites.clear();
        if (non_empty(env_text("KELMIT_AUTOSHOT_PRICES"))) ui.shop = fake_shop_view();
    }
    if (const auto skin = env_text("KELMIT_AUTOSHOT_SKIN")) settings.looks.skin = *skin;
    if (const auto wear = env_text("KELMIT_AUTOSHOT_WEAR"))
        each_piece(*wear, [&](std::string_view piece) {
            // Unknown keys, and the empty pieces each_piece passes on, are skipped. The catalogue
            // decides the slot, so the switch names only items.
            if (const protocol::Cosmetic* c = protocol::find_cosmetic(piece))
                protocol::looks_set_item(settings.looks, c->slot, std::string(piece));
        });

    if (screen == "shop") {
        fake_shop_screen(world, settings, signed_in);
    } else if (screen == "login") {
        const auto step = env_text("KELMIT_AUTOSHOT_LOGIN");
        auto& login = world.resource_mut<online_menu::OnlineUi>()->login;
        // Steps 0, 1 and 2 follow each other; an unknown or missing value shows the first.
        login.step = step == "code" ? 1 : step == "nick" ? 2 : 0;
        // The code step names the address the code went to.
        if (login.step != 0) login.email = kOwnEmail;
        if (login.step == 2) login.nick = kOwnNick;
    } else if (screen == "editor" || screen == "editor-hub") {
        // From here on the API's level requests are given to the invented answers through this
        // hook.
        world.resource_mut<api::Api>()->answer_hook = fake_maps::answer_fake_level_request;
    } else if ((screen == "ranked" && signed_in) || screen == "searching") {
        // Reached signed out only for "searching"; the ranked page itself needs a signed-in
        // player.
        fake_ranked_screens(world, screen, signed_in);
    } else if (screen == "account") {
        fake_account_screen(world, settings);
    } else if (screen == "profile") {
        const auto nick = env_text("KELMIT_AUTOSHOT_PROFILE");
        auto& profile = world.resource_mut<online_menu::OnlineUi>()->profile;
        profile.nick = non_empty(nick) ? *nick : std::string(kOwnNick);
        // Built from the nick stored just above, so the page's heading and its data name the same
        // player.
        profile.data = fake_profile(profile.nick);
        profile.loading = false;
        profile.req = 0;
    } else if (screen == "trophyroad") {
        world.resource_mut<online_menu::OnlineUi>()->road = fake_trophy_road();
    } else if (screen == "leaderboard") {
        fake_leaderboard(world, signed_in);
    } else if (screen == "rankedlobby" || screen == "privatelobby" || screen == "roomrules") {
        fake_room_view(world, screen);
    }
}

// Opens the gift dialog for an item and confirms a friend in it. Needs the friends variant to hold
// two friends who can receive gifts; with fewer, the dialog stays open with nobody confirmed.
void fake_gift_scene(engine::World& world, const std::string& friends, std::size_t item) {
    {
        // The block ends this access to the online state before the dialog call gets the whole
        // world.
        auto& ui = *world.resource_mut<online_menu::OnlineUi>();
        if (ui.shop) ui.shop->gifts_left = 3;
        ui.friends = fake_friends_view(friends);
    }
    shop::open_gift_dialog(world, item);
    const auto& list = world.resource<online_menu::OnlineUi>().friends->friends;
    const auto first = std::find_if(list.begin(), list.end(), [](const protocol::Friend& f) { return f.gift_ok; });
    if (first == list.end()) return;
    // Starting at first + 1 is valid because the list's end was ruled out above. The usual list
    // yields id 11 and "many" yields 101.
    const auto second = std::find_if(first + 1, list.end(), [](const protocol::Friend& f) { return f.gift_ok; });
    if (second == list.end()) return;
    shop::confirm_gift(world, static_cast<std::uint64_t>(second->id));
    // Set after the confirmation, so row 1 is the selection the scene ends with.
    world.resource_mut<menu::MenuState>()->selected = 1;
}

}  // namespace kestrova::client::autoshot
