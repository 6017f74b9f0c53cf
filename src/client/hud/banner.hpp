#pragma once
// The plate under the middle of the arena that names the map during the
// countdown: a built-in arena's name, a community map's, or a campaign
// level's title. It shows at once, stays while more than 110 countdown steps
// remain and is gone for the last 90.

#include <string>

#include "client/texts.hpp"

namespace kestrova::core {
struct Game;
struct Stage;
}  // namespace kestrova::core

namespace kestrova::client::custom_meta {
struct CustomMeta;
}

namespace kestrova::client::hud {

struct BannerReading {
    std::string text;
    float alpha = 0;        // of the text; the shadow takes 0.9 and the plate 0.6 of it
    float margin_top = 16;  // lower from round 2 on, under the two-line round count
    friend bool operator==(const BannerReading&, const BannerReading&) = default;
};

// `meta`: the community maps' names known here, if any; `stage`: a campaign
// level's stage when known; `heart_known`: whether the final level shows as
// itself.
BannerReading map_banner(const core::Game& game, Lang lang, const custom_meta::CustomMeta* meta,
                         const core::Stage* stage, bool heart_known);

}  // namespace kestrova::client::hud
