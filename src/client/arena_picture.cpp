/*
 * Turns requests for arena pictures into images that are filled in later. A request takes or
 * creates a cache entry and joins the pending list, which the PostUpdate system empties. With a
 * window, that system moves the requests and the decoded art into one async job, polls it in later
 * frames, then writes the pixels and takes the art back; without one it paints on the spot. The
 * art has one owner at a time, the resource or the job, so the two threads share no pixels and
 * need no lock. At most one job is out at once.
 */
#include "client/arena_picture.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <random>
#include <string>

#include "base/log.hpp"
#include "client/assets/assets.hpp"
#include "client/render/arena_painter.hpp"
#include "engine/app/app.hpp"
#include "engine/os/env.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::arena_picture {

namespace er = engine::render;

// Decodes a page the first time the painter reads it and keeps it: the
// assets module hands its pixels to the renderer and keeps none.
class PictureArt final : public render::SpritePages {
public:
    // The view points into this object's own buffers, so it holds only while the art lives. An
    // index out of range or a page without usable pixels gives an empty view.
    render::PageView page(std::size_t index) override {
        if (index >= assets::PAGE_COUNT) return {};
        Slot& s = pages_[index];
        if (!s.tried) {
            s.tried = true;
            const auto& def = assets::PAGE_SPECS[index];
            auto pixels = er::decode_png(assets::embedded_page_bytes(def.name));
            // The product is taken in std::size_t so that it cannot wrap at 32 bits. A 136 x 120
            // page must hold exactly 65280 bytes.
            if (pixels && pixels->rgba.size() == std::size_t{pixels->width} * pixels->height * 4)
                s.pixels = std::move(*pixels);
            else
                log::warn("imagem da arena: a folha {} não tem pixels; seus sprites ficam de fora", def.name);
        }
        if (s.pixels.rgba.empty()) return {};
        return {s.pixels.rgba.data(), s.pixels.rgba.size(), s.pixels.width, s.pixels.height};
    }

    // Follows the same rule as page(): one attempt, and after a failure an empty view without a
    // second warning.
    render::CaveView cave() {
        if (!cave_tried_) {
            cave_tried_ = true;
            auto pixels = er::decode_png(assets::embedded_cave_texture());
            if (pixels && pixels->rgba.size() == std::size_t{pixels->width} * pixels->height * 4)
                cave_ = std::move(*pixels);
            else
                log::warn("imagem da arena: a textura da caverna não tem pixels");
        }
        if (cave_.rgba.empty()) return {};
        return {cave_.rgba.data(), cave_.width, cave_.height};
    }

    // Stays 0 until something has been decoded, which the idle check in paint_pending_pictures
    // reads as having nothing to let go of.
    std::size_t bytes() const {
        std::size_t n = cave_.rgba.size();
        for (const Slot& s : pages_) n += s.pixels.rgba.size();
        return n;
    }

private:
    struct Slot {
        // Tells a page not read yet from one that failed to decode; both have empty pixels, and
        // only the first is worth decoding.
        bool tried = false;
        er::Pixels pixels;
    };
    std::array<Slot, assets::PAGE_COUNT> pages_;
    bool cave_tried_ = false;
    er::Pixels cave_;
};

// Everything the worker touches travels in here, by move in both directions. A batch with nothing
// taken only carries the art away.
struct PaintedBatch {
    std::unique_ptr<PictureArt> art;
    std::vector<std::pair<PreviewRequest, er::ImageId>> taken;
    std::vector<er::Pixels> pixels;  // one per taken request
};

struct PaintJob {
    std::future<PaintedBatch> done;
};

namespace {

// Frames with nothing to paint before the art goes: a menu browsing maps
// asks for its next picture well within them.
constexpr int kArtKeptFrames = 300;

// Folds one value into a running hash. The result depends on the order of the calls, and the
// unsigned arithmetic is meant to wrap.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

std::uint64_t process_seed() {
    static const std::uint64_t seed = [] {
        // A scripted capture draws the same pictures run after run.
        if (engine::os::env_var("KELMIT_AUTOSHOT")) {
            std::uint64_t h = 0x6b657374726f7661ull;
            // With the seed variable unset or empty the loop does not run and the constant above
            // is the seed. The cast keeps bytes above 127 from being sign-extended.
            for (const char c : engine::os::env_var("KELMIT_SEED").value_or("")) h = mix(h, static_cast<unsigned char>(c));
            return h;
        }
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }();
    return seed;
}

// Scans the whole cache, which is affordable because it runs only when a new request meets a full
// one.
void evict_oldest(ArenaPictures& pictures) {
    auto oldest = std::min_element(pictures.cache.begin(), pictures.cache.end(), [](const auto& a, const auto& b) {
        return a.second.last_asked < b.second.last_asked;
    });
    if (oldest == pictures.cache.end()) return;
    const er::ImageId image = oldest->second.image;
    // A request still waiting must go with its image, or it would be painted into one that was
    // removed. One already on a worker is not in this list; collect_worker_batch drops it instead.
    std::erase_if(pictures.pending, [&](const auto& p) { return p.second == image; });
    pictures.gpu.remove_image(image);
    pictures.cache.erase(oldest);
}

}  // namespace

std::size_t PreviewRequestHash::operator()(const PreviewRequest& q) const {
    // The shift by one keeps "no skin" (0) apart from skin 0 (1).
    std::uint64_t h = mix(seed, q.skin ? *q.skin + 1ull : 0ull);
    h = mix(h, q.map.index());
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&q.map)) h = mix(h, static_cast<std::uint8_t>(fixed->trick));
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&q.map))
        for (std::uint8_t b : custom->id.bytes) h = mix(h, b);
    h = mix(h, q.lighting);
    h = mix(h, static_cast<std::uint8_t>(q.mode));
    // Each count has its own bits: 3 humans, 5 bots and a team size of 2 give 0x030502.
    h = mix(h, (std::uint64_t{q.humans} << 16) | (std::uint64_t{q.bots} << 8) | q.team_size);
    return static_cast<std::size_t>(h);
}

ArenaPictures::ArenaPictures() : ArenaPictures(er::GpuStores{}) {}
ArenaPictures::ArenaPictures(er::GpuStores stores)
    : gpu(std::move(stores)), cache(16, PreviewRequestHash{process_seed()}), art(std::make_unique<PictureArt>()) {}
// The moves and the destructor are defined here because the header only declares PictureArt and
// PaintJob, and unique_ptr needs the full types to delete them.
ArenaPictures::ArenaPictures(ArenaPictures&&) noexcept = default;
ArenaPictures& ArenaPictures::operator=(ArenaPictures&&) noexcept = default;
ArenaPictures::~ArenaPictures() {
    // The worker reads the art it was handed; it must end before the store does.
    if (job && job->done.valid()) job->done.wait();
}

er::ImageId map_preview_image(ArenaPictures& pictures, const PreviewRequest& request) {
    // Ticks on hits as well as misses, so no two entries share a last_asked value and the oldest
    // is unambiguous.
    ++pictures.asked;
    if (auto it = pictures.cache.find(request); it != pictures.cache.end()) {
        it->second.last_asked = pictures.asked;
        return it->second.image;
    }
    // Evicting before the insertion keeps the cache within kMaxPictures and means the new entry
    // cannot be the one chosen.
    if (pictures.cache.size() >= kMaxPictures) evict_oldest(pictures);
    er::ImageId image;
    if (pictures.gpu)
        image = pictures.gpu.create_image({{kPictureWidth, kPictureHeight}},
                                          std::vector<std::uint8_t>(std::size_t{kPictureWidth} * kPictureHeight * 4, 0));
    pictures.cache.emplace(request, CachedPicture{image, pictures.asked});
    pictures.pending.emplace_back(request, image);
    return image;
}

std::vector<std::pair<PreviewRequest, er::ImageId>> take_pending(ArenaPictures& pictures) {
    return std::exchange(pictures.pending, {});
}

void put_back(ArenaPictures& pictures, std::vector<std::pair<PreviewRequest, er::ImageId>> taken) {
    pictures.pending.insert(pictures.pending.end(), std::make_move_iterator(taken.begin()),
                            std::make_move_iterator(taken.end()));
}

std::size_t art_bytes(const ArenaPictures& pictures) { return pictures.art ? pictures.art->bytes() : 0; }

bool painting_off_thread(const ArenaPictures& pictures) { return pictures.job != nullptr; }

bool collect_worker_batch(ArenaPictures& pictures, bool wait) {
    // No job counts as collected, so the caller may go on to start one.
    if (!pictures.job) return true;
    auto& done = pictures.job->done;
    if (!wait && done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    PaintedBatch batch = done.get();
    pictures.job.reset();
    pictures.art = std::move(batch.art);
    for (std::size_t i = 0; i < batch.taken.size(); ++i) {
        const auto& [request, image] = batch.taken[i];
        ++pictures.paintings;
        // A picture evicted while it was painted has lost its image.
        const auto kept = pictures.cache.find(request);
        // Comparing the image matters too: a request evicted and asked for again meanwhile has a
        // new image and its own place in the pending list.
        if (kept == pictures.cache.end() || kept->second.image != image) continue;
        pictures.gpu.write_image(image, std::move(batch.pixels[i].rgba));
    }
    return true;
}

er::Pixels paint_picture(ArenaPictures& pictures, const PreviewRequest& request) {
    // The art is null after it was let go, or while a worker holds it.
    if (!pictures.art) pictures.art = std::make_unique<PictureArt>();
    ++pictures.paintings;
    return render::paint_arena_picture(*pictures.art, pictures.art->cave(), request);
}

namespace {

// Sends the art to a worker that frees it, so the next painting decodes
// its pages anew: tens of MiB a menu no longer painting has no use for.
void let_go_of_art(ArenaPictures& pictures) {
    PaintedBatch batch{std::move(pictures.art), {}, {}};
    pictures.job = std::make_unique<PaintJob>();
    // The async policy is required: a deferred task never reports ready, so the polling in
    // collect_worker_batch would wait forever.
    pictures.job->done = std::async(std::launch::async, [batch = std::move(batch)]() mutable {
        // The batch comes back with null art, collect_worker_batch stores that null, and the next
        // painting makes a fresh PictureArt.
        batch.art.reset();
        return std::move(batch);
    });
}

}  // namespace

void paint_pending_pictures(engine::World& world) {
    auto* pictures_res = world.get_resource<ArenaPictures>();
    if (!pictures_res) return;
    // Headless programs (tests, films, benchmarks) want the picture in the
    // frame that asked, and a thread's own map under test is only seen on it.
    const auto* window = world.get_resource<engine::Window>();
    const bool headless = !window || window->headless;
    // With a window, the art goes once nothing was painted for a while
    // (New match left): the pictures painted stay.
    int& idle = world.local<int>();
    if (pictures_res->pending.empty() && !pictures_res->job) {
        // The counter moves only with a window and decoded art in hand: 299 idle frames return
        // here and the 300th lets the art go.
        if (headless || art_bytes(*pictures_res) == 0 || ++idle < kArtKeptFrames) return;
        idle = 0;
        let_go_of_art(world.resource_mut<ArenaPictures>().bypass_change_detection());
        return;
    }
    idle = 0;
    ArenaPictures& pictures = world.resource_mut<ArenaPictures>().bypass_change_detection();
    // Headless waits for the batch; with a window an unfinished one ends the frame here, leaving
    // new requests pending for the next batch.
    if (!collect_worker_batch(pictures, headless) || pictures.pending.empty()) return;
    auto taken = take_pending(pictures);
    // The carried art is what the painter reads; until the assets are
    // loaded the requests wait.
    if (!world.has_resource<assets::GameAssets>()) {
        put_back(pictures, std::move(taken));
        return;
    }
    if (headless) {
        for (const auto& [request, image] : taken) {
            const er::Pixels pixels = paint_picture(pictures, request);
            pictures.gpu.write_image(image, pixels.rgba);
        }
        return;
    }
    if (!pictures.art) pictures.art = std::make_unique<PictureArt>();
    // From here until the batch is collected pictures.art is null.
    PaintedBatch batch{std::move(pictures.art), std::move(taken), {}};
    pictures.job = std::make_unique<PaintJob>();
    pictures.job->done = std::async(std::launch::async, [batch = std::move(batch)]() mutable {
        batch.pixels.reserve(batch.taken.size());
        // Painting in the order taken keeps pixels[i] paired with taken[i], which
        // collect_worker_batch relies on.
        for (const auto& entry : batch.taken)
            batch.pixels.push_back(render::paint_arena_picture(*batch.art, batch.art->cave(), entry.first));
        return std::move(batch);
    });
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    world.insert_resource(ArenaPictures(er::gpu_stores(world)));
    app.add_systems(engine::PostUpdate, paint_pending_pictures);
}

}  // namespace kestrova::client::arena_picture
