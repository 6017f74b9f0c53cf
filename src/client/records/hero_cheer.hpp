#pragma once
// The hero's cheer on the menu's stage: the hub's hero actions start it and
// the stage counts it down, so it stands below both.

namespace kestrova::client::menu_scene {

// Resource, for the program's life: seconds of the hero's cheer left. The
// hub's hero actions set it to kCheerSecs; the stage counts it down.
struct HeroCheer {
    float secs = 0;
    friend bool operator==(const HeroCheer&, const HeroCheer&) = default;
};
inline constexpr float kCheerSecs = 1.05f;

}  // namespace kestrova::client::menu_scene
