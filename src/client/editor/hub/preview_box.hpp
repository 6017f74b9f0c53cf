#pragma once
// The framed map pictures of the hub: the box a map is shown in at a larger
// size (a lit picture of the map at its fixed size, smaller in a box too
// low for it, or a small thumbnail
// enlarged by a whole factor), the tinted tile of a card, and the choice of
// picture a detail pane makes by the room it has.

#include <cstdint>
#include <optional>
#include <string>

#include "client/editor/hub/thumbs.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::editor::hub {

// The lit picture's fixed size, the largest it is shown at.
inline constexpr float kMapPictureWidth = 136, kMapPictureHeight = 120;

struct PreviewPicture {
    enum Kind : std::uint8_t { MapPicture = 0, Thumbnail = 2, Nothing = 255 };
    Kind kind = Nothing;
    engine::render::ImageId image;       // the lit picture
    std::optional<hub_art::MapPreview> small;  // the thumbnail
    bool overview = false;  // with a map picture, the thumbnail in its corner (battle-royale worlds)
};

struct Caption {
    std::string text;
    std::optional<engine::render::Color> color;  // none: no caption at all
};

// The tint of a theme byte (255 or anything past 8: no theme).
engine::render::Color theme_tint(std::uint8_t theme);

// The image at width × height inside a 1 px dark rim.
void spawn_framed_image(engine::ChildSpawner& parent, engine::render::ImageId image, float width, float height);

// The scale a thumbnail is drawn at in a box: whole from 1 up, else as is.
float thumbnail_scale(float box_width, float box_height, std::uint32_t width, std::uint32_t height);
void spawn_preview_box(engine::ChildSpawner& parent, float width, float height, std::uint8_t theme,
                       const PreviewPicture& picture, const Caption& caption = {});

// A card's picture tile: the preview enlarged by a whole factor (never
// shrunk: a larger one is cut), or the tinted box alone.
// The box is returned, for what goes over the picture.
engine::EntityCommands spawn_tinted_card(engine::ChildSpawner& parent, float width, float height,
                                         const std::optional<hub_art::MapPreview>& preview, bool selected);
float tinted_card_scale(float width, float height, std::uint32_t preview_width, std::uint32_t preview_height);

// A detail pane's box: what the pane's width and the height left after
// `reserved` allow.
struct DetailPreviewSize {
    float width = 0, height = 0;
    bool map_picture = false;  // the lit picture fits, else the thumbnail
};
DetailPreviewSize detail_preview_size(float pane_width, float pane_height, float reserved, bool short_preview,
                                      bool has_map_picture);
void spawn_detail_preview(engine::ChildSpawner& parent, bool short_preview, float pane_width, float pane_height,
                          float reserved, std::uint8_t theme, const PreviewPicture& preferred,
                          const Caption& caption = {});

}  // namespace kestrova::client::editor::hub
