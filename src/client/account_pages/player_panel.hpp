#pragma once
// The player panel of the account page and the header the profile page
// shares with it: what they show, worked out as plain values, and the
// functions that spawn them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/league.hpp"
#include "engine/render/color.hpp"

namespace kestrova::protocol {
struct Looks;
struct Account;
struct ShopView;
struct ModeRating;
}  // namespace kestrova::protocol

namespace kestrova::client::account_pages {

inline constexpr sprites::SpriteId kDefaultAvatar = 148;
inline constexpr sprites::SpriteId kPlainCard = 2468;
inline constexpr Srgb kNoLeagueAccent{0.85f, 0.70f, 0.40f};

engine::render::Color to_color(Srgb c, float alpha = 1);

// The worn skin's avatar; the default one without a known skin.
sprites::SpriteId worn_avatar(const protocol::Looks* looks);

// The panel's background: the worn frame's card (frames 0-8), else the
// plain card.
struct PanelCard {
    sprites::SpriteId sprite = kPlainCard;
    float slice = 8;
    friend bool operator==(const PanelCard&, const PanelCard&) = default;
};
PanelCard panel_card(const protocol::Looks* looks);

// The league of the best rating, in its colour, and "· Classic".
struct BestLeague {
    LeaguePlace place;
    std::string label;
    Srgb colour;
    std::string mode;
};
std::optional<BestLeague> best_league(Lang lang, std::span<const protocol::ModeRating> modes);

struct Balances {
    std::uint32_t coins = 0;
    std::int32_t diamonds = 0;
    friend bool operator==(const Balances&, const Balances&) = default;
};

struct PlayerPanelInput {
    Lang lang = Lang::En;
    const protocol::Looks* looks = nullptr;      // the worn set of the settings
    const protocol::Account* account = nullptr;  // the account record, once come
    const protocol::ShopView* shop = nullptr;    // the shop state, once come
    std::string_view net_name;                   // the online client's player name
};
struct PlayerPanel {
    sprites::SpriteId avatar = kDefaultAvatar;
    PanelCard card;
    Srgb accent = kNoLeagueAccent;
    std::string name, subtitle;
    std::optional<BestLeague> league;  // none: "no games yet"
    std::optional<Balances> balances;  // the shop's, else the account's
};
PlayerPanel player_panel(const PlayerPanelInput& in);

struct HeaderLine {
    std::string text;
    float size = 5.5f;
    engine::render::Color color{1, 1, 1, 1};
};
void spawn_player_header(engine::ChildSpawner& parent, const PageContext& c, sprites::SpriteId avatar,
                         engine::render::Color accent, std::string name, HeaderLine line);
// The three account actions: both sign-outs side by side, then the deletion.
void spawn_account_actions(engine::ChildSpawner& parent, const PageContext& c);
void build_player_panel(engine::ChildSpawner& parent, const PageContext& c, engine::ui::Node node);

}  // namespace kestrova::client::account_pages
