#pragma once
// The capture's online steps, while the program is built: the invented
// online state (or, with KELMIT_AUTOSHOT_LIVE, the real service's data for
// the shown page), a toast, the rewarded-ad offer, a ranked outcome, a
// community map to rate, the shop's filter and item, the gift scene and the
// typed text; and the systems that carry them out frame by frame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/menu/menu.hpp"
#include "client/records/match.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::settings {
struct Settings;
}  // namespace kestrova::client::settings

namespace kestrova::client::autoshot {

struct CapturePlan;

// Whether the fake data counts the player as signed in: by
// KELMIT_AUTOSHOT_ACCOUNT when it is set (only "0" is signed out), else by
// the screen.
bool capture_signed_in(std::optional<std::string_view> account, std::string_view screen);

// The ranked outcome KELMIT_AUTOSHOT_RANK names, into the connection's
// ranked-result record; "waiting" writes nothing.
void write_capture_rank(engine::World& world, std::string_view value);
// The toast KELMIT_AUTOSHOT_TOAST names, pushed onto the toast queue.
void push_capture_toast(engine::World& world, std::string_view kind);
// The rewarded-ad offer KELMIT_AUTOSHOT_AD names.
void set_capture_ad(engine::World& world, std::string_view value);

// The steps that come before the settings go in (they write the settings
// too) and the systems they ask for.
void add_online_steps(engine::App& app, const CapturePlan& plan, settings::Settings& settings);
// A community map to play and rate (KELMIT_AUTOSHOT_RATE): known by name,
// cached and chosen for the capture's mode.
void add_rate_step(engine::App& app, settings::Settings& settings, session::LocalSetup& setup);
// The rarity filter and the item (with a chosen page only), the gift scene
// and the typed text.
void add_page_steps(engine::App& app, const CapturePlan& plan);

// Frame 5 of a lobby capture: creates (lobby 0) or joins (lobby 1) the room.
void join_capture_room(engine::World& world);
void join_room_command(engine::World& world, std::uint8_t lobby);

// Typed as if by the keyboard into a new field of `kind`, on the players and
// friends pages.
void type_into_field(engine::World& world, std::string_view text, std::uint8_t kind);
// Opens the shop on the item at catalogue position `index` and selects its row.
void select_shop_item(engine::World& world, std::size_t index);

}  // namespace kestrova::client::autoshot
