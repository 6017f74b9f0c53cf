/*
 * Edits the settings record in place and works out the next value of the options that step.
 * Nothing here writes to disk, and a slot must be in range.
 */
#include "client/settings/ops.hpp"

#include <algorithm>

#include "base/check.hpp"

namespace kestrova::client::settings {

using protocol::Race;

void assign_pad_to_slot(Settings& settings, std::size_t slot, std::optional<std::uint8_t> gamepad) {
    KESTROVA_CHECK(slot < settings.players.size(), "player slot out of range");
    // One pad serves one slot, so any other slot holding it loses it; with none given, only this
    // slot changes.
    if (gamepad)
        for (std::size_t i = 0; i < settings.players.size(); ++i)
            if (i != slot && settings.players[i].gamepad == gamepad) settings.players[i].gamepad.reset();
    settings.players[slot].gamepad = gamepad;
}

void bind_control(Settings& settings, std::size_t slot, controls::ControlAction action, engine::KeyCode key) {
    KESTROVA_CHECK(slot < settings.players.size(), "player slot out of range");
    // The key is taken from every slot and action first, so it never drives two.
    for (auto& p : settings.players)
        for (auto& k : p.keys)
            if (k == key) k.reset();
    settings.players[slot].keys[static_cast<std::size_t>(action)] = key;
}

void reset_default_controls(Settings& settings) { settings.players = controls::default_bindings(); }

bool unlock_race(Settings& settings, Race race) {
    if (race == Race::Humano) return false;
    auto& list = settings.unlocked_races;
    if (std::find(list.begin(), list.end(), race) != list.end()) return false;
    list.push_back(race);
    return true;
}

namespace {
template <typename E>
E step3(E current, int delta) {
    // A C++ remainder keeps its sign, hence the added 3: from 0 with delta -1, -1 % 3 is -1, and
    // (-1 + 3) % 3 is 2.
    const int position = ((static_cast<int>(current) + delta) % 3 + 3) % 3;
    return static_cast<E>(position);
}
}  // namespace

Lang next_lang(Lang current, int delta) { return step3(current, delta); }
EffectsLevel next_effects_level(EffectsLevel current, int delta) { return step3(current, delta); }
Resolution next_resolution(std::optional<Resolution> current, int delta) {
    return step3(current.value_or(Resolution::High), delta);
}

}  // namespace kestrova::client::settings
