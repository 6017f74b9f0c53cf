#include "client/assets/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "base/check.hpp"
#include "base/log.hpp"
#include "client/assets/default_picture.hpp"
#include "client/assets/page_stream.hpp"
#include "client/assets/page_texels.hpp"
#include "engine/ui/ui.hpp"
#include "engine/gpu/renderer.hpp"
#include "engine/render/render.hpp"
#include "engine/os/clock.hpp"
#include "engine/text/font.hpp"
#include "engine/window/window.hpp"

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

// Decodes every page on a few threads, in page order (the pages the menus
// and the arena draw come first), while the main thread goes on; each page's
// pixels go to the renderer as soon as they are ready and are freed there.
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
    PageDecoder(const PageDecoder&) = delete;
    PageDecoder& operator=(const PageDecoder&) = delete;

    // The page once decoded; with `wait`, waits for it.
    std::optional<Result<gpu::Pixels, std::string>> take(size_t page, bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) ready_cv_.wait(lock, [&] { return results_[page].has_value(); });
        if (!results_[page]) return std::nullopt;
        std::optional<Result<gpu::Pixels, std::string>> r = std::move(results_[page]);
        results_[page].reset();
        return r;
    }

  private:
    void work() {
        for (size_t i; (i = next_++) < PAGE_COUNT;) {
            Result<gpu::Pixels, std::string> r = gpu::decode_png(bytes_[i]);
            const PageTexels want = page_texels(i);
            if (r && (r->width != want.width || r->height != want.height))
                r = Err{fmt::format("{} x {} pixels, expected {} x {}", r->width, r->height, want.width, want.height)};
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

// Resource while pages are still on their way: the decoder and which pages
// the renderer has.
struct PageStream {
    std::shared_ptr<PageDecoder> decoder;
    std::vector<gpu::ImageId> images;  // PAGE_SPECS order
    std::array<bool, PAGE_COUNT> placed{};
    size_t placed_count = 0;
};

// Hands the renderer every page decoded since the last frame. A program with
// a window shows its first frames while the rest decode; a headless one
// (tests, films, benchmarks) waits for every page before its first frame, so
// what it draws never depends on how busy the machine is.
void place_decoded_pages(engine::World& world) {
    auto* stream = world.get_resource<PageStream>();
    if (!stream) return;
    const auto* window = world.get_resource<engine::Window>();
    const bool wait = !window || window->headless;
    auto* ctx = world.get_resource<render::RenderContext>();
    if (!ctx || !ctx->gpu) return;
    PageStream& s = world.resource_mut<PageStream>().bypass_change_detection();
    gpu::Renderer& gpu = renderer(world);
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        if (s.placed[i]) continue;
        auto pixels = s.decoder->take(i, wait);
        if (!pixels) continue;
        if (!*pixels) stop(fmt::format("atlas WebP embutido {} inválido: {}", PAGE_SPECS[i].name, pixels->error()));
        gpu.write_image(s.images[i], (*pixels)->rgba);
        s.placed[i] = true;
        ++s.placed_count;
    }
    if (s.placed_count < PAGE_COUNT) return;
    log::info("start-up: every atlas page ready {:.3f} s after the process started",
              engine::os::seconds_since_process_start());
    world.remove_resource<PageStream>();
}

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
    // Every page exists at once, transparent until its pixels arrive, so the
    // sprite ids and layouts hold from the first frame on. A page's image
    // keeps only the texels its cells reach; its layout keeps the page's size
    // in the list, and the cells' coordinates mean the same in both.
    PageStream stream;
    stream.decoder = std::make_shared<PageDecoder>();
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        AtlasPage page;
        const PageTexels texels = page_texels(i);
        page.image = renderer(world).create_image({texels.width, texels.height}, gpu::Format::Rgba8Srgb,
                                                  page_sampler(), false);
        page.layout = world.resource_mut<render::AtlasLayouts>()->add(page_layout(i));
        page.world_scale = PAGE_SPECS[i].scale * 0.25f;
        page.ui_scale = PAGE_SPECS[i].scale;
        assets.pages.push_back(page);
        stream.images.push_back(page.image);
    }
    world.insert_resource(std::move(stream));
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

bool pages_ready(const engine::World& world) { return !world.has_resource<PageStream>(); }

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
    app.add_systems(engine::First, place_decoded_pages);
}

}  // namespace kestrova::client::assets
