#pragma once
// Captions placed over a page's content: the accent-tinted tab with an icon
// and the bare caption that takes a dark backdrop only when its text is too
// long for its width.

#include <string>
#include <string_view>

#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// Where a caption goes: left `x`, width `w`; its bottom edge lies `a` + 11
// below the top of a containing block `b` high.
struct CaptionPlace {
    float x = 0, w = 0, a = 0, b = 0;
};

// The caption's text size: 6.5, larger in the touch layout.
float caption_size();
// Whether a title of this text fits `width` at `size` without a backdrop
// (every character taken as 0.55 of the size wide).
bool title_fits(std::string_view title, float size, float width);

// `images` gives the icon (its key 24); without one the icon is a plain
// square of the accent.
void spawn_framed_panel(engine::ChildSpawner& parent, const assets::GameAssets& images, CaptionPlace place,
                        std::string title, engine::render::Color accent);
void spawn_fitted_title(engine::ChildSpawner& parent, CaptionPlace place, std::string title,
                        engine::render::Color color);

}  // namespace kestrova::client::ui
