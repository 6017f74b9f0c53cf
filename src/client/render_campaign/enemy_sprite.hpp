#pragma once
// Which picture shows a campaign enemy in this frame: its kind's block of
// the sprite table, by facing, state and animation phase, and whether the
// picture is mirrored (a left-facing enemy shows its right-facing frames).

#include <cstdint>
#include <string_view>

namespace kestrova::core {
struct Enemy;
struct EnemyDef;
}  // namespace kestrova::core

namespace kestrova::client::render_campaign {

struct EnemyPicture {
    std::uint32_t sprite = 0;
    bool mirror = false;
    friend bool operator==(const EnemyPicture&, const EnemyPicture&) = default;
};

// `key` is the kind's key ("" without a definition); `wounded`: fewer lives
// than the kind starts with. Every input gives a picture.
EnemyPicture enemy_sprite(std::string_view key, const core::Enemy& enemy, bool wounded, const core::EnemyDef* def);

}  // namespace kestrova::client::render_campaign
