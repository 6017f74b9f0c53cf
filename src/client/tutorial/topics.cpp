/*
 * Turns help topics into text ids and the player's bindings into key chips. An id is a fixed word,
 * or a prefix joined to a name that the topic's argument picks from a table. Keyboard chips pass
 * one by one through binding_cap, while a gamepad gets four fixed arrows and two named buttons.
 */
#include "client/tutorial/topics.hpp"

#include "client/menu/formatters.hpp"
#include "client/settings/settings.hpp"

namespace kestrova::client::tutorial {

// These ids are the keys of the seen list, so renaming one makes entries already recorded stop
// matching.
std::string help_topic_id(pause::HelpTopic topic) {
    using K = pause::HelpTopicKind;
    static constexpr const char* kModes[] = {"classic", "deathmatch", "gold", "paint", "battle-royale"};
    static constexpr const char* kDevices[] = {"keys", "pad", "touch"};
    static constexpr const char* kGoals[] = {"hunt",       "keys", "switches", "rescue", "survive",
                                             "demolition", "gold", "escape",   "boss"};
    static constexpr const char* kTricks[] = {"galeria",  "paiol",   "cristal", "britagem", "escorada",
                                              "ramal",    "gaiolas", "termal",  "alagada"};
    // An argument past the table takes its last name: with nine goals, an arg of 12 gives "boss".
    const auto pick = [](const char* const* names, std::size_t count, std::uint8_t arg) {
        return std::string(arg < count ? names[arg] : names[count - 1]);
    };
    switch (pause::topic_kind(topic)) {
        case K::Classic:
        case K::Deathmatch:
        case K::GoldRush:
        case K::Paint:
        case K::BattleRoyale:
            // The topic's kind is itself the index, so the five mode kinds must be numbered 0 to 4
            // in the order of kModes.
            return kModes[topic.kind];
        case K::Controls:
            return "controls-" + pick(kDevices, 3, topic.arg);
        case K::Goal:
            return "goal-" + pick(kGoals, 9, topic.arg);
        case K::Team:
            return "team";
        case K::Items:
            return "items";
        default:
            return "map-" + pick(kTricks, 9, topic.arg);
    }
}

std::string pad_button_name(engine::GamepadButton button) {
    using B = engine::GamepadButton;
    switch (button) {
        case B::South: return "A";
        case B::East: return "B";
        case B::North: return "Y";
        case B::West: return "X";
        case B::LeftTrigger: return "LB";
        case B::LeftTrigger2: return "LT";
        case B::RightTrigger: return "RB";
        case B::RightTrigger2: return "RT";
        case B::Select: return "Select";
        case B::Start: return "Start";
        case B::LeftThumb: return "L3";
        case B::RightThumb: return "R3";
        default: return "?";
    }
}

namespace {

// An arrow key points its way, an unbound direction points its own way, and
// every other binding (an unbound bomb or action too) is named.
KeyCap binding_cap(Lang lang, std::optional<engine::KeyCode> key, std::size_t action) {
    // Degrees for up, down, left and right in the order of the actions, not clockwise: unbound
    // action 1 points down at 180.
    static constexpr float kDirection[] = {0, 180, 270, 90};
    if (key) {
        switch (*key) {
            case engine::KeyCode::ArrowUp: return KeyCap::arrow(0);
            case engine::KeyCode::ArrowRight: return KeyCap::arrow(90);
            case engine::KeyCode::ArrowDown: return KeyCap::arrow(180);
            case engine::KeyCode::ArrowLeft: return KeyCap::arrow(270);
            default: break;
        }
    } else if (action < 4) {
        return KeyCap::arrow(kDirection[action]);
    }
    return KeyCap::text(menu::binding_label(lang, key));
}

}  // namespace

std::array<KeyCap, 6> slot_key_caps(Lang lang, const settings::Settings& settings, std::size_t slot) {
    // A slot past the end falls back to the first player's controls.
    const controls::SlotControls& c = settings.players[slot < settings.players.size() ? slot : 0];
    std::array<KeyCap, 6> out;
    for (std::size_t i = 0; i < 6; ++i) out[i] = binding_cap(lang, c.keys[i], i);
    return out;
}

KeyHints key_hints(Lang lang, const settings::Settings& settings, input::InputKind device) {
    KeyHints hints;
    hints.device = device;
    if (device == input::InputKind::Gamepad) {
        const controls::SlotControls& c = settings.players[0];
        // The directions do not depend on the bindings. Only pad[0] and pad[1] are looked up, for
        // the bomb and action places at the end of the array.
        hints.caps = {KeyCap::arrow(0), KeyCap::arrow(180), KeyCap::arrow(270), KeyCap::arrow(90),
                      KeyCap::text(pad_button_name(c.pad[0])), KeyCap::text(pad_button_name(c.pad[1]))};
        return hints;
    }
    // Every device other than the gamepad gets slot 0's keyboard chips, while hints.device still
    // holds the one asked for.
    hints.caps = slot_key_caps(lang, settings, 0);
    return hints;
}

}  // namespace kestrova::client::tutorial
