#pragma once
// The words of one help page, written for the match at hand: its rules'
// numbers, the device's keys, the campaign level being played.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/pause/help_topics.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/tutorial/topics.hpp"

namespace kestrova::core {
struct Stage;
}
namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::tutorial {

struct PageStep {
    std::string text;
    std::vector<KeyCap> keys;
    friend bool operator==(const PageStep&, const PageStep&) = default;
};
struct PageHint {
    std::string text;
    std::optional<KeyCap> key;
    friend bool operator==(const PageHint&, const PageHint&) = default;
};
struct TutorialPageText {
    std::string caption;
    std::string title;
    std::vector<PageStep> steps;
    std::vector<PageHint> hints;
    sprites::SpriteId icon = 0;
    float icon_size = 12;
};

// What the Goal caption names: the level played, and whether the heart at
// the bottom shows as itself.
struct LevelInfo {
    const core::Stage* stage = nullptr;
    bool heart_known = false;
};

TutorialPageText tutorial_page_text(pause::HelpTopic topic, const session::Match& match,
                                    const settings::Settings& settings, input::InputKind device,
                                    LevelInfo level = {});

// A match length: "3 min", or "2:30" when the seconds are not whole minutes.
std::string duration_text(std::uint32_t seconds);

}  // namespace kestrova::client::tutorial
