#pragma once
// What the HUD adds to a match played online: the round trip to the server
// at the top right, a banner while the link is being made again, and the
// column of short notices about the other players (dropped, back, gone),
// each shown four seconds, the newest three at a time, fading at the end.

#include <cstdint>
#include <optional>
#include <string>

#include "client/texts.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::online {
struct OnlineNotice;
}

namespace kestrova::client::online_hud {

// Markers of the three elements; the banner's first child is its text.
struct PingText {};
struct NoticeList {};
struct ReconnectBanner {};

inline constexpr float kNoticeSecs = 4.0f;
inline constexpr float kNoticeFadeSecs = 0.6f;
inline constexpr std::size_t kNoticesShown = 3;

// "57 ms", or empty without a measured round trip.
std::string ping_text(const std::optional<std::uint32_t>& ping);
std::string reconnect_text(Lang lang);
// The player's name and what happened, in the language.
std::string notice_text(const online::OnlineNotice& notice, Lang lang);
// 1 while the notice is fresh, down to 0 over its last 0.6 s.
float notice_fade(float added_at, float now);

// Where the ping and the notices sit, for a canvas and a view of `cols` x
// `rows` cells (`royale`: the battle-royale view) on the layout of a touch
// screen or not: the notices just under the frame's clock strip.
struct OnlineHudPlace {
    float ping_left = 0, ping_top = 0, notices_top = 0;
    friend bool operator==(const OnlineHudPlace&, const OnlineHudPlace&) = default;
};
OnlineHudPlace online_hud_place(std::uint32_t canvas_w, std::uint32_t canvas_h, std::int32_t cols,
                                std::int32_t rows, bool royale, bool touch);

void spawn_online_hud(engine::World& world);
void update_ping_text(engine::World& world);
void update_reconnect_banner(engine::World& world);
void update_notices(engine::World& world);
void place_online_hud(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::online_hud
