#pragma once
// The changes the menus make to the settings record: pads and keys given to a
// player slot, races unlocked, and the options that step through their values.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/settings/settings.hpp"

namespace kestrova::client::settings {

void assign_pad_to_slot(Settings& settings, std::size_t slot, std::optional<std::uint8_t> gamepad);
void bind_control(Settings& settings, std::size_t slot, controls::ControlAction action, engine::KeyCode key);
void reset_default_controls(Settings& settings);
bool unlock_race(Settings& settings, protocol::Race race);

Lang next_lang(Lang current, int delta);
EffectsLevel next_effects_level(EffectsLevel current, int delta);
// An unset resolution steps as High.
Resolution next_resolution(std::optional<Resolution> current, int delta);

}  // namespace kestrova::client::settings
