#pragma once
// The two strips at the foot of the hub: the editor's short notice, and the
// bar naming the keys of the device in use (not on touch screens).

#include <cstdint>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

struct KeyCap {
    std::string name;   // empty: an arrow
    float degrees = 0;  // the arrow's turn
    friend bool operator==(const KeyCap&, const KeyCap&) = default;
};
struct Hint {
    std::vector<KeyCap> keys;
    std::string caption;
    friend bool operator==(const Hint&, const Hint&) = default;
};

// The hints in order: move, then confirm alone while a layer (a dialog, a
// sheet, a detail's panel, the rating question) is open, else switch tab and
// confirm; then back.
std::vector<Hint> hub_hints(Lang lang, bool gamepad, bool layer_open);

void build_status_notice(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout);
void build_hint_bar(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout);

}  // namespace kestrova::client::editor::hub
