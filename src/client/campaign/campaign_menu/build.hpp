#pragma once
// The campaign menu's one builder: what it is given, the page it builds, and
// the three pieces that frame the pages (the header, the footer of key hints
// and the phone counter). Builders only spawn; every button runs a command
// (commands.hpp) and the next rebuild shows what it changed.

#include <cstdint>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/support.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::campaign {
struct Campaign;
}
namespace kestrova::client::campaign_map {
struct Thumbs;
}
namespace kestrova::engine {
class World;
}
namespace kestrova::protocol {
struct RoomView;
}

namespace kestrova::client::campaign_menu {

struct MenuView;

// What the rebuild hands the builder. Widths and heights are the canvas's,
// in UI pixels (480 x 270 at 1440 x 810), which every menu page lays out in.
struct BuildInput {
    const MenuView* view = nullptr;
    const assets::GameAssets* assets = nullptr;
    Lang lang = Lang::En;
    const campaign::Campaign* campaign = nullptr;
    std::string confirm_label = "Enter";
    std::string back_label = "Esc";
    float width = 480;
    float height = 270;
    std::uint64_t phones = 0;  // paired phones connected
    float now = 0;             // seconds of the clock
    bool touch = false;        // the touch layout
    bool touch_input = false;  // the last input came from a touch screen, which has no pad to give
    campaign_map::Thumbs* thumbs = nullptr;  // the level pictures, drawn as the mine map's card needs them
    const protocol::RoomView* room = nullptr;  // the game server's room this client is in, if any
};

// A hint of the footer: a key chip, or one arrow per angle (0 up, 90 right).
struct Hint {
    std::string key;
    std::vector<float> angles;
    std::string text;
};
Hint key_hint(std::string key, std::string text);
Hint arrows_hint(std::vector<float> angles, std::string text);

// What a button runs when pressed (with world access).
using Command = engine::Fn<void(engine::World&)>;

// Builds the page of the view under the root.
void build_campaign_menu(engine::ChildSpawner& root, const BuildInput& in);

void spawn_campaign_header(engine::ChildSpawner& parent, const BuildInput& in, std::string title, Command back);
// Nothing in the touch layout.
void spawn_key_hints(engine::ChildSpawner& parent, const BuildInput& in, const std::vector<Hint>& hints);
void spawn_phone_counter(engine::ChildSpawner& parent, const BuildInput& in);

// Marker of the buttons that run a command, for tests and the scripted walks:
// which button it is and, for a row of them, its index.
struct Button {
    std::uint8_t kind = 0;
    std::uint8_t index = 0;
    friend bool operator==(const Button&, const Button&) = default;
};
enum class ButtonKind : std::uint8_t {
    Back,
    Phones,
    SlotCard,
    BossRush,
    Delete,
    Challenges,
    Difficulty,
    FriendlyFire,
    Start,
    GoDown,
    Character,
    People,
    Bots,
    Journal,
    MapBossRush,
    WithFriends,
    StoryPage,
    StorySkip,
    StoryGoOn,
    ExtraFrame,
    Chapter,
    PageUp,
    PageDown,
    CreditsPage,
    Invite,
    LeaveRoom,
    CreditSlot,
};
inline Button button(ButtonKind kind, std::size_t index = 0) {
    return {static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(index)};
}
// Makes the node a button that runs `command` on press.
void on_press(engine::EntityCommands& node, Button which, Command command);

}  // namespace kestrova::client::campaign_menu
