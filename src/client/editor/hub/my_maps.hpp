#pragma once
// The My maps tab: the drafts on this machine as cards (the type badge, the
// name, the date), one of them selected and shown in a pane with Play,
// Open, Duplicate and Delete, then the player's published levels; and the
// confirmation a deletion asks for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::protocol {
struct MyLevel;
}
namespace kestrova::client::editor::panels {
struct PanelContext;
}

namespace kestrova::client::editor::hub {

struct HubLayout;

// The player's published levels as the level browser holds them.
struct PublishedLevels {
    enum class State : std::uint8_t { NotAsked, Asked, Received, Failed };
    const std::vector<protocol::MyLevel>* levels = nullptr;  // none: the same as empty
    State state = State::NotAsked;
    std::string error;  // when failed
    bool signed_in = false;
};

// How many published levels My maps lists: none while signed out.
std::size_t published_count(const PublishedLevels& levels);

// The date of `seconds` since 1970 (UTC, proleptic Gregorian): 2026-03-07.
std::string date_text(std::uint64_t seconds);

// The map shown as selected: the stored draft or level when it is there,
// else the first draft, else the first level, else nothing.
HubCard effective_selection(const HubCard& stored, const Drafts& drafts, std::size_t levels);

void build_my_maps_tab(engine::ChildSpawner& root, const panels::PanelContext& context, const HubLayout& layout,
                       const Drafts& drafts, float scroll);

// The delete confirmation, over everything, while a deletion is armed on My
// maps.
void build_delete_confirmation(engine::ChildSpawner& root, const panels::PanelContext& context,
                               const HubLayout& layout, const Drafts& drafts);
struct DialogMetrics {
    float width = 0, padding = 0, gap = 0;
};
DialogMetrics dialog_metrics(float view_width, float view_height, float most);

}  // namespace kestrova::client::editor::hub
