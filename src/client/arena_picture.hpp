#pragma once
// Lit still pictures of arenas for the menus: a map as a match would start
// on it. A menu asks with map_preview_image and gets an image at once,
// transparent until its picture is written into it. A program with a window
// paints on a worker thread, so the first painting's page decode (tens of
// MiB) and each picture's set-up never hold up a menu frame; the pictures
// land in a later frame. A headless program paints in the frame it asked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/records/preview_request.hpp"
#include "client/settings/enums.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::arena_picture {

// Pictures are kept across requests; past this many the least recently
// asked for goes, and is painted again if asked for later.
inline constexpr std::size_t kMaxPictures = 512;

// The lighting level menus ask for under the player's visual effects.
constexpr std::uint8_t preview_lighting(settings::EffectsLevel effects) {
    switch (effects) {
        case settings::EffectsLevel::Low: return 1;
        case settings::EffectsLevel::High: return 2;
        default: return 0;
    }
}

struct PreviewRequestHash {
    std::uint64_t seed = 0;  // drawn once per process
    std::size_t operator()(const PreviewRequest& request) const;
};

class PictureArt;  // the decoded pages and cave texture, made on first painting
struct PaintJob;   // a batch being painted on a worker, with the art it reads

struct CachedPicture {
    engine::render::ImageId image;
    std::uint64_t last_asked = 0;
};

// Resource.
struct ArenaPictures {
    ArenaPictures();
    explicit ArenaPictures(engine::render::GpuStores gpu);
    ArenaPictures(ArenaPictures&&) noexcept;
    ArenaPictures& operator=(ArenaPictures&&) noexcept;
    ~ArenaPictures();

    engine::render::GpuStores gpu;  // reserves and fills the images
    std::unordered_map<PreviewRequest, CachedPicture, PreviewRequestHash> cache;
    std::vector<std::pair<PreviewRequest, engine::render::ImageId>> pending;  // request order
    std::uint64_t asked = 0;      // request clock for the eviction order
    std::uint64_t paintings = 0;  // pictures painted so far
    std::unique_ptr<PictureArt> art;  // null while a worker holds it
    std::unique_ptr<PaintJob> job;
};

// The image of the request's picture; a new request gets a transparent
// 136 x 120 image now and its picture when the pending list is painted.
engine::render::ImageId map_preview_image(ArenaPictures& pictures, const PreviewRequest& request);

// The pending list is taken whole for painting; what cannot be painted yet
// goes back after whatever was asked for meanwhile.
std::vector<std::pair<PreviewRequest, engine::render::ImageId>> take_pending(ArenaPictures& pictures);
void put_back(ArenaPictures& pictures, std::vector<std::pair<PreviewRequest, engine::render::ImageId>> taken);

// Paints one picture with the painter's own copy of the art.
engine::render::Pixels paint_picture(ArenaPictures& pictures, const PreviewRequest& request);

// Bytes of decoded pages and cave texture the painter holds; 0 while a
// worker holds the art.
std::size_t art_bytes(const ArenaPictures& pictures);

// Whether a batch is out on a worker.
bool painting_off_thread(const ArenaPictures& pictures);

// Writes a finished worker batch into its images and takes the art back;
// with `wait`, waits for the batch first. False while it is still painting.
bool collect_worker_batch(ArenaPictures& pictures, bool wait);

// PostUpdate, every frame: paints what is pending once the art is loaded.
void paint_pending_pictures(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::arena_picture
