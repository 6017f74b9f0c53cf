#pragma once
// The program's own pictures and fonts, carried inside it: the atlas pages,
// the cave texture, the lobby backgrounds, the default text font and the UI
// font. All but the pages' pixels load while the application is built; the
// pages exist from then on and their pixels arrive once a picture of theirs
// is asked for and decoded (page_stream.hpp), each page keeping only the
// texels its cells reach (page_texels.hpp).
//
// Besides the GameAssets resource there are two process-wide stores, for
// code that has no access to resources: the loaded pages (AtlasPages) and
// the UI font (UiFontCell). Both are written once, by load_game_assets, and
// read under a shared lock afterwards.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "engine/app/app.hpp"
#include "engine/render/gpu_stores.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/font.hpp"

namespace kestrova::client::assets {

struct AtlasPage {
    engine::render::ImageId image;
    engine::render::AtlasLayoutId layout;
    float world_scale = 0.25f;  // world units per texel
    float ui_scale = 1.0f;      // the UI draws 4 / ui_scale texels per UI pixel
    friend bool operator==(const AtlasPage&, const AtlasPage&) = default;
};

// Resource, present from start-up on for the program's life. Images, layouts
// and fonts are never removed from their stores, so the ids stay valid.
struct GameAssets {
    std::vector<AtlasPage> pages;         // PAGE_SPECS order
    engine::render::ImageId fallback_image;  // page 1, or page 0 with a single page
    engine::render::AtlasLayoutId fallback_layout;
    engine::render::ImageId cave_texture;
    engine::render::ImageId lobby_background;
    engine::render::ImageId lobby_background_mobile;
    bool lobby_background_mobile_in = false;  // its pixels are loaded (load_portrait_backdrop)
    engine::text::FontId ui_font_handle;
    engine::text::FontId text_font;  // the engine's default font, now ours
    // UI pictures by small key (24 the caption tab's icon, 27 the New match
    // mosaic's emblem); a missing key draws the default picture.
    std::vector<std::pair<std::uint8_t, engine::render::ImageId>> ui_images;
};
std::optional<engine::render::ImageId> ui_image(const GameAssets& assets, std::uint8_t key);

// The carried bytes.
std::span<const uint8_t> embedded_page_bytes(std::string_view name);  // empty for an unknown name
std::span<const uint8_t> embedded_cave_texture();
std::span<const uint8_t> embedded_lobby_background();
std::span<const uint8_t> embedded_lobby_background_mobile();
std::span<const uint8_t> embedded_text_font();
std::span<const uint8_t> embedded_ui_font();

// Decodes carried image bytes into the renderer's image store; stops the
// program with "<failure>: <decoder's error>" when they do not decode.
engine::render::ImageId load_embedded_image(engine::World& world, std::span<const uint8_t> bytes,
                                            std::string_view failure);

// Builds the resource: pages (created empty; the start-up pages' decoding
// starts on other threads), AtlasPages, the cave and lobby images (the
// portrait one empty), the UI font and UiFontCell.
GameAssets load_game_assets(engine::World& world);

// Puts the portrait backdrop's pixels behind GameAssets::lobby_background_mobile
// (one transparent texel until then) the first time it is called; at once,
// so the frame that asks draws it.
void load_portrait_backdrop(engine::World& world);

// Copies of the loaded pages (empty before start-up) and of one page.
std::vector<AtlasPage> atlas_pages();
std::optional<AtlasPage> atlas_page(size_t page);
// Replaces the content of AtlasPages. Only load_game_assets (and tests) write it.
void set_atlas_pages(std::vector<AtlasPage> pages);

// The UI font once loaded; none before.
std::optional<engine::text::FontId> ui_font_cell();
void set_ui_font_cell(std::optional<engine::text::FontId> font);

// Puts the carried default font behind the engine's default font id, then
// loads GameAssets when absent. Needs the render plugin (images and atlas
// layouts) and the UI plugin (fonts) added before. Registers the system that
// hands decoded pages to the renderer (Last, before the frame is drawn).
void plugin(engine::App& app);

}  // namespace kestrova::client::assets
