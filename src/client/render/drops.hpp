#pragma once
// Things thrown onto a cell (power-ups spilled, gold dropped) or banked fly
// there along a low arc instead of appearing at once. The launcher turns the
// frame's events into flights; the mover advances them and removes each on
// arrival.

#include <array>
#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "core/game/events.hpp"
#include "core/game/item.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::render {

inline constexpr float kDropZ = 25.0f;
inline constexpr float kDropArc = 14.0f;  // pixels above the straight line at mid-flight

// One flight an event asks for. Power-ups name their item, gold its sprite.
struct DropPlan {
    std::optional<core::Item> item;
    sprites::SpriteId sprite = 0;
    std::array<float, 2> from{};  // world pixels
    std::array<std::int32_t, 2> to{};
    float duration = 0;
    std::uint8_t gold = 0;
    bool banked = false;
};

// The flight an event starts, none for other events or a bank-less mode.
std::optional<DropPlan> drop_plan(const core::GameEvent& event, const core::Game& game);

// Where a flight launched at `start` stands at `now`, none once it has arrived.
std::optional<std::array<float, 2>> drop_position(const std::array<float, 2>& from, const std::array<std::int32_t, 2>& to,
                                                  float start, float duration, float now);


}  // namespace kestrova::client::render
