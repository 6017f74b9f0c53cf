#include "client/assets/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "base/check.hpp"
#include "client/assets/default_picture.hpp"
#include "engine/ui/ui.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/text/font.hpp"

namespace kestrova::client::assets {
namespace {

namespace gpu = engine::gpu;
namespace render = engine::render;
namespace text = engine::text;

[[noreturn]] void stop(const std::string& message) {
    KESTROVA_CHECK(false, message.c_str());
    std::abort();
}

struct AtlasPagesStore {
    std::shared_mutex mutex;
    std::vector<AtlasPage> pages;
};
AtlasPagesStore& atlas_pages_store() {
    static AtlasPagesStore store;
    return store;
}

struct UiFontStore {
    std::shared_mutex mutex;
    std::optional<text::FontId> font;
};
UiFontStore& ui_font_store() {
    static UiFontStore store;
    return store;
}

gpu::Renderer& renderer(engine::World& world) {
    // Images go straight into the renderer's store; nothing here is drawn.
    render::RenderContext& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
    KESTROVA_CHECK(ctx.gpu != nullptr, "the renderer is gone");
    return *ctx.gpu;
}

gpu::ImageId add_image(engine::World& world, gpu::Pixels&& pixels, const gpu::SamplerDesc& sampler) {
    return renderer(world).create_image_from_pixels({pixels.width, pixels.height}, gpu::Format::Rgba8Srgb,
                                                    sampler, std::move(pixels.rgba));
}

// Decodes every page on a few threads while the main thread adds the
// finished ones to the stores in page order, freeing each page's pixels as
// soon as the renderer has them.
class PageDecoder {
  public:
    PageDecoder() {
        for (size_t i = 0; i < PAGE_COUNT; ++i) {
            bytes_[i] = embedded_page_bytes(PAGE_SPECS[i].name);
            if (bytes_[i].empty())
                stop(fmt::format("folha multi-atlas desconhecida: {}", PAGE_SPECS[i].name));
        }
        const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        for (unsigned t = 0; t < n; ++t) threads_.emplace_back([this] { work(); });
    }
    ~PageDecoder() {
        next_ = PAGE_COUNT;
        for (auto& t : threads_) t.join();
    }

    Result<gpu::Pixels, std::string> take(size_t page) {
        std::unique_lock lock(mutex_);
        ready_cv_.wait(lock, [&] { return results_[page].has_value(); });
        Result<gpu::Pixels, std::string> r = std::move(*results_[page]);
        results_[page].reset();
        return r;
    }

  private:
    void work() {
        for (size_t i; (i = next_++) < PAGE_COUNT;) {
            Result<gpu::Pixels, std::string> r = gpu::decode_png(bytes_[i]);
            if (r && (r->width != PAGE_SPECS[i].width || r->height != PAGE_SPECS[i].height))
                r = Err{fmt::format("{} x {} pixels, expected {} x {}", r->width, r->height,
                                    PAGE_SPECS[i].width, PAGE_SPECS[i].height)};
            {
                std::lock_guard lock(mutex_);
                results_[i].emplace(std::move(r));
            }
            ready_cv_.notify_all();
        }
    }

    std::array<std::span<const uint8_t>, PAGE_COUNT> bytes_{};
    std::array<std::optional<Result<gpu::Pixels, std::string>>, PAGE_COUNT> results_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_cv_;
    std::vector<std::thread> threads_;
};

render::AtlasLayout page_layout(size_t page) {
    render::AtlasLayout layout;
    layout.size = {PAGE_SPECS[page].width, PAGE_SPECS[page].height};
    const auto rects = page_rects(page);
    layout.cells.reserve(rects.size());
    for (const PageRect& r : rects)
        layout.cells.push_back({{float(r.x), float(r.y)}, {float(r.x + r.w), float(r.y + r.h)}});
    return layout;
}

}  // namespace

gpu::SamplerDesc page_sampler() {
    gpu::SamplerDesc s;
    s.mag = s.min = s.mip = gpu::Filter::Linear;
    s.u = s.v = s.w = gpu::Address::ClampToEdge;
    s.lod_min = 0.0f;
    s.lod_max = 32.0f;
    return s;
}

gpu::ImageId load_embedded_image(engine::World& world, std::span<const uint8_t> bytes,
                                 std::string_view failure) {
    auto pixels = gpu::decode_png(bytes);
    if (!pixels) stop(fmt::format("{}: {}", failure, pixels.error()));
    return add_image(world, std::move(*pixels), page_sampler());
}

GameAssets load_game_assets(engine::World& world) {
    GameAssets assets;
    assets.pages.reserve(PAGE_COUNT);
    {
        PageDecoder decoder;
        for (size_t i = 0; i < PAGE_COUNT; ++i) {
            auto pixels = decoder.take(i);
            if (!pixels)
                stop(fmt::format("atlas WebP embutido {} inválido: {}", PAGE_SPECS[i].name, pixels.error()));
            AtlasPage page;
            page.image = add_image(world, std::move(*pixels), page_sampler());
            page.layout = world.resource_mut<render::AtlasLayouts>()->add(page_layout(i));
            page.world_scale = PAGE_SPECS[i].scale * 0.25f;
            page.ui_scale = PAGE_SPECS[i].scale;
            assets.pages.push_back(page);
        }
    }
    set_atlas_pages(assets.pages);

    gpu::SamplerDesc tiled = page_sampler();
    tiled.u = tiled.v = gpu::Address::Repeat;
    auto cave = gpu::decode_png(embedded_cave_texture());
    if (!cave) stop(fmt::format("textura da caverna WebP embutida é válida: {}", cave.error()));
    assets.cave_texture = add_image(world, std::move(*cave), tiled);
    assets.lobby_background =
        load_embedded_image(world, embedded_lobby_background(), "fundo WebP do Lobby embutido é válido");
    assets.lobby_background_mobile = load_embedded_image(world, embedded_lobby_background_mobile(),
                                                         "fundo WebP mobile do Lobby embutido é válido");
    assets.ui_images.emplace_back(
        kDefaultPicture, load_embedded_image(world, embedded_default_picture(), "the carried default icon decodes"));

    auto ui_font = world.resource_mut<text::Fonts>()->add(embedded_ui_font());
    if (!ui_font) stop(fmt::format("the carried UI font does not load: {}", ui_font.error()));
    assets.ui_font_handle = *ui_font;
    set_ui_font_cell(*ui_font);

    const AtlasPage& fallback = assets.pages.size() == 1 ? assets.pages.at(0) : assets.pages.at(1);
    assets.fallback_image = fallback.image;
    assets.fallback_layout = fallback.layout;
    assets.text_font = text::FontId{0};
    return assets;
}

std::optional<engine::gpu::ImageId> ui_image(const GameAssets& assets, std::uint8_t key) {
    for (const auto& [k, image] : assets.ui_images)
        if (k == key) return image;
    return std::nullopt;
}

engine::ui::ImageNode default_picture(const GameAssets& assets) {
    engine::ui::ImageNode node;
    if (const auto image = ui_image(assets, kDefaultPicture)) node.image = *image;
    return node;
}

std::vector<AtlasPage> atlas_pages() {
    auto& s = atlas_pages_store();
    std::shared_lock lock(s.mutex);
    return s.pages;
}

std::optional<AtlasPage> atlas_page(size_t page) {
    auto& s = atlas_pages_store();
    std::shared_lock lock(s.mutex);
    if (page >= s.pages.size()) return std::nullopt;
    return s.pages[page];
}

void set_atlas_pages(std::vector<AtlasPage> pages) {
    auto& s = atlas_pages_store();
    std::unique_lock lock(s.mutex);
    s.pages = std::move(pages);
}

std::optional<text::FontId> ui_font_cell() {
    auto& s = ui_font_store();
    std::shared_lock lock(s.mutex);
    return s.font;
}

void set_ui_font_cell(std::optional<text::FontId> font) {
    auto& s = ui_font_store();
    std::unique_lock lock(s.mutex);
    s.font = font;
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    auto font = world.resource_mut<text::Fonts>()->replace(text::FontId{0}, embedded_text_font());
    if (!font) stop(fmt::format("the carried text font does not load: {}", font.error()));
    if (!world.has_resource<GameAssets>()) world.insert_resource(load_game_assets(world));
}

}  // namespace kestrova::client::assets
