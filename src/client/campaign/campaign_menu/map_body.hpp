#pragma once
// The mine-map page's body at the bottom of the screen: the selected level's
// card (the panel) with the character row under it, and the options column
// (go down, people, bots, Boss Rush, with friends; in a co-op game the
// host's go down, invite, bots and leave room, a guest's invite and leave
// room under "The host chooses").

#include <cstdint>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::core {
struct CampaignFile;
struct CampaignRun;
struct Node;
struct Stage;
}  // namespace kestrova::core
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::campaign {
struct Campaign;
}
namespace kestrova::client::campaign_map {
struct Thumbs;
}
namespace kestrova::protocol {
struct RoomView;
}

namespace kestrova::client::campaign_menu {

struct MenuView;

// What the page hands the body; the first fifteen members are the panel's.
struct MapBody {
    const core::Stage* stage = nullptr;  // none when the node's stage cannot be built
    campaign_map::Thumbs* thumbs = nullptr;
    const assets::GameAssets* assets = nullptr;
    bool playable = false;
    Lang lang = Lang::En;
    const campaign::Campaign* campaign = nullptr;
    const MenuView* view = nullptr;
    bool coop = false;
    const core::CampaignRun* run = nullptr;
    const core::CampaignFile* graph = nullptr;
    const core::Node* node = nullptr;
    bool cleared = false, target = false, sample = false;
    bool show_character = false;
    bool touch = false;  // the touch layout
    bool narrow = false;
    float width = 480;
    bool wide_touch = false;
    float column = 126;
    float tile = 126;
    std::uint64_t phones = 0;
    bool host = false;                         // this client hosts the co-op room
    const protocol::RoomView* room = nullptr;  // none outside a room
    bool touch_input = false;                  // a touch screen has no pad to give
};

void build_mine_map_body(const MapBody& body, engine::ChildSpawner& container);
// The selected level's card, into the map row.
void build_mine_map_panel(const MapBody& body, engine::ChildSpawner& row);

}  // namespace kestrova::client::campaign_menu
