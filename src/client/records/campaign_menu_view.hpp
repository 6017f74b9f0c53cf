#pragma once
// The campaign menu's view: the page it shows and what each page keeps (see
// client/campaign/campaign_menu/campaign_menu.hpp for its words). The menu
// owns it; the told scenes, the mine map and the co-op campaign read and
// write it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/read/names.hpp"

namespace kestrova::client::campaign_menu {

enum class CampaignPage : std::uint8_t { Slots, NewGame, Story, Journal, Credits, Map, CoopSlot };
inline constexpr std::size_t kCampaignPageCount = static_cast<std::size_t>(CampaignPage::CoopSlot) + 1;

// The new game's difficulties: easy, normal and hard.
inline constexpr std::size_t kDifficultyCount = 3;

// The mine map's focus: the map itself, or one of its side items.
enum class MapItem : std::uint8_t {
    Map,
    GoDown,
    Character,
    People,
    Bots,
    Journal,
    BossRush,
    WithFriends,
    Invite,
    LeaveRoom,
};

// What follows a told scene.
struct StoryThen {
    enum class Kind : std::uint8_t { Map, Play, Credits, Journal } kind = Kind::Map;
    std::string node;          // Play
    std::uint8_t ending = 0;   // Credits
    friend bool operator==(const StoryThen&, const StoryThen&) = default;
};

// The told scene that is open.
struct StoryView {
    std::string id;
    std::vector<std::size_t> frames;  // the story's frames in the order shown
    StoryThen then;
    std::size_t index = 0;  // into frames
    float shown_at = 0;     // seconds of the clock when the frame appeared
    bool revealed = false;  // the frame's text is shown whole
    friend bool operator==(const StoryView&, const StoryView&) = default;
};

// One frame shown over the map: a sample notice or a boss's last words.
struct ShownFrame {
    std::string portrait;
    core::Names speaker;
    core::Names text;
    float shown_at = 0;
    std::uint8_t voice = 255;
    friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

// Resource, inserted once and kept for the program's life: the difficulty,
// friendly fire, the selected node and the milestones outlive a visit.
struct MenuView {
    CampaignPage page = CampaignPage::Slots;
    std::size_t new_game_slot = 0;  // NewGame: the slot being set up
    std::uint8_t ending = 0;        // Credits: the ending that led there
    std::size_t selected = 0;
    std::optional<std::size_t> erase_armed{};
    bool erase_column = false;
    bool rush_column = false;
    bool friendly_fire = false;
    std::uint8_t difficulty = 1;  // 0 easy, 1 normal, 2 hard
    std::string node{};
    MapItem focus = MapItem::Map;
    std::optional<StoryView> story{};
    std::optional<ShownFrame> frame{};
    std::array<std::uint16_t, 3> milestones{};  // per slot: the last sample milestone announced
    float credits_started = 0;
    friend bool operator==(const MenuView&, const MenuView&) = default;
};

}  // namespace kestrova::client::campaign_menu
