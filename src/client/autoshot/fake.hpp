#pragma once
// Invented online state for scripted captures of the online screens: the
// account, clan, friends, shop, season pass, leaderboard, profile, trophy
// road, ranked search and room lobbies, put straight into the resources the
// web service's and the game server's answers would fill, so that each of
// those screens draws the same picture on every run without a server.
//
// Everything here is fixed data, except the shop's discounted offers, which
// follow the week of the clock value given to `fake_shop_view`.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/web_records.hpp"

namespace kestrova::engine {
class World;
}  // namespace kestrova::engine

namespace kestrova::client::settings {
struct Settings;
}  // namespace kestrova::client::settings

namespace kestrova::client::autoshot {

inline constexpr std::int64_t kFakeAccountId = 1;
inline constexpr std::int32_t kFakeSeason = 3;
inline constexpr std::uint32_t kFakeCoins = 1240;
inline constexpr std::int32_t kFakeDiamonds = 340;
inline constexpr std::string_view kFakeRoomCode = "K7MP";

// The player's own nickname, the same on every screen.
std::string_view own_fake_nick();
// Entry i (mod 16) of the table of other players' invented nicknames.
std::string_view fake_nick(std::size_t i);
// A switch read under exactly this name: none when absent or not UTF-8.
std::optional<std::string> env_text(const char* name);

protocol::SeasonInfo fake_season(std::int32_t n);
protocol::Account fake_account();
// The shop as it stands at `unix_secs`: the week's picks among the diamond
// items are discounted until the next Monday 03:00 UTC.
protocol::ShopView fake_shop_view(std::int64_t unix_secs);
// The same at the wall clock's time (a clock before 1970 counts as 0).
protocol::ShopView fake_shop_view();
// Board 255 is the total board, else a mode 0..4; pages count from 1.
protocol::LeaderboardPage fake_board_page(std::uint8_t board, std::uint32_t page);
// "empty", "many", anything else the six friends.
protocol::FriendsView fake_friends_view(std::string_view variant);
// "new", "max", "capped", "paid", anything else the free level-11 pass.
protocol::PassView fake_pass_view(std::string_view variant);
protocol::PastSeason fake_past_season(std::int32_t season, std::int32_t classic, std::int32_t deathmatch,
                                      std::int32_t gold, std::int32_t paint);
protocol::Profile fake_profile(std::string nick);
protocol::TrophyRoadView fake_trophy_road();
protocol::MyClan fake_my_clan(std::string_view variant);

struct FakeOffer {
    protocol::Currency currency = protocol::Currency::Coins;
    std::uint32_t price = 0;
    std::size_t index = 0;  // catalogue position
    friend bool operator==(const FakeOffer&, const FakeOffer&) = default;
};
std::optional<FakeOffer> fake_offer_price(const protocol::ShopView& view, std::string_view key);

// The paid track's prizes of pass levels 1 to 11, as the "bought" pass
// screen sums them.
struct PrizeTotals {
    std::uint32_t coins = 0;
    std::uint32_t diamonds = 0;
    std::vector<std::string> items;
    friend bool operator==(const PrizeTotals&, const PrizeTotals&) = default;
};
PrizeTotals pass_prize_totals();

// "total" the total board (255), a mode key that mode, anything else classic.
std::uint8_t fake_board_from_key(std::optional<std::string_view> key);
// Unsigned decimal with an optional "+", clamped to 1..7; anything else 1.
std::uint32_t fake_board_page_number(std::optional<std::string_view> text);

// Puts the invented state in place for the screen while the program is
// built (the capture's settings are not yet inserted, so they come apart).
void install_fake_online(engine::World& world, settings::Settings& settings, std::string_view screen,
                         bool signed_in);

// Once after start-up: the gift dialog for the item at catalogue position
// `item`, over the friends variant `friends`, armed on the second friend who
// may receive gifts.
void fake_gift_scene(engine::World& world, const std::string& friends, std::size_t item);

// ---- rooms and the ranked search (fake_room.cpp)

// The room of "rankedlobby", "privatelobby" or "roomrules".
void fake_room_view(engine::World& world, std::string_view screen);
// A ranked search under way; with `found`, a match found too.
void fake_ranked_search(engine::World& world, bool found);
// The ranked modes of a comma-separated list of mode keys (blanks around
// each ignored); classic and deathmatch when none is one.
std::vector<std::uint8_t> fake_search_modes(std::optional<std::string_view> keys);

}  // namespace kestrova::client::autoshot
