#pragma once
// The camera module: the render pipeline of the game world and its plugin.
//
// Three cameras run every frame, in this order:
//   world camera (order -2, layer 0)  -> the scene image (16-bit float with
//                                        high dynamic range; 8-bit sRGB in the touch layout)
//   light-map camera (-1, layer 2)    -> the light-map image, drawn by LitMaterial
//   screen camera (0, layer 1)        -> the window: ScreenMaterial composes scene x light
//                                        map, then bloom, then the UI on top
// On the software path two more run first, and only when the rock behind the
// scene or the arena's ground over it changed; their image is there only
// while the rock can show:
//   backdrop camera (-4, layer 3)     -> the backdrop image, drawn by BackdropMaterial
//   ground camera (-3, layer 4)       -> the same image, the ground laid over the rock
//                                        as the world camera would; the scene starts
//                                        each frame from a copy of it
// Layers 1 to 3 belong to the quads alone. Everything else drawn is on layer 0,
// but the ground: sprites that lie under all else the world camera draws and
// stay as they are while the view stays (the arena's floor), on layer 4, which
// the world camera sees whenever the ground camera does not draw it.

#include <array>
#include <cstdint>
#include <optional>

#include "client/camera/materials.hpp"
#include "client/camera/resources.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::camera {

inline constexpr std::uint32_t kWorldLayer = 0;
inline constexpr std::uint32_t kScreenLayer = 1;
inline constexpr std::uint32_t kLightMapLayer = 2;
inline constexpr std::uint32_t kBackdropLayer = 3;
inline constexpr std::uint32_t kGroundLayer = 4;

inline constexpr std::array<std::uint32_t, 2> kCanvasSize{480, 270};
inline constexpr std::array<std::uint32_t, 2> kSceneSize{1920, 1080};

// Markers.
struct WorldCamera {};
struct ScreenCamera {};
struct LitQuad {};
struct ScreenQuad {};
struct CaveBackground {};
struct BackdropCamera {};
struct BackdropQuad {};
struct GroundCamera {};
struct Letterbox {
    std::uint8_t side = 0;  // 0 to 3
};

// How the window's picture is made.
//   Full      the scene image at the size above (four scene pixels a canvas pixel),
//             the screen camera blooming the composed picture before it goes
//             onto the window (with high dynamic range: two full-window passes).
//   Software  on a device that draws on the CPU, where every pixel costs: the
//             scene at the size the picture takes on the window (never above
//             Full's), and with high dynamic range the world camera's bloom of
//             the scene, from a first level half as large as Full's, added by
//             the screen material in the one pass that composes the picture;
//             the rock behind the scene and the ground over it are drawn
//             into an image of their own when they change, and the scene
//             starts from a copy of it.
//             The switch KESTROVA_GPU_PICTURE (any value but "0") keeps Full on
//             such a device, as the tests of the whole picture do.
enum class PicturePath : std::uint8_t { Full, Software };

// Resource, inserted by the plugin.
struct Picture {
    PicturePath path = PicturePath::Full;
};

// Resource, inserted when the cameras are set up: where the world is drawn and how it is
// combined.
struct Canvas {
    engine::render::ImageId scene_image;
    engine::render::ImageId light_map_image;
    engine::render::MaterialId lit_material;
    engine::render::MaterialId screen_material;
    engine::render::ImageId bloom_image;  // the world camera's bloom on the software path; none otherwise
    std::array<std::uint32_t, 2> size = kCanvasSize;  // canvas pixels (world units)
    std::array<std::uint32_t, 2> scene_size = kSceneSize;
    std::array<float, 2> origin{0, 0};  // world position of the view's top-left corner, after shake
    // The rock the scene starts from on the software path, while it can show
    // (the world camera's start_from names the same); none otherwise.
    engine::render::ImageId backdrop_image;
    friend bool operator==(const Canvas&, const Canvas&) = default;
};

// Resource: the two material types and the one instance of each, with the
// values they were last given (write through set_lit_params and
// set_screen_params, which upload only what differs).
struct CameraMaterials {
    MaterialTypes types;
    LitMaterial lit;
    ScreenMaterial screen;
    // The software path's: the screen material for plain play (no saturation,
    // flash or fade), and the rock's; none otherwise.
    ScreenMaterial screen_still;
    BackdropMaterial backdrop;
    // While the backdrop image lags its block: the renderer's count of frames
    // drawn when the backdrop camera was switched on. It stays on until a
    // frame has drawn what it was given.
    std::optional<std::uint64_t> backdrop_pending;
    std::array<std::uint32_t, 2> backdrop_size{0, 0};  // the image's size when last asked for
    // What the ground was last drawn from: the textures' counts of writes,
    // summed over the ground's sprites and the rock's texture (a page that
    // comes in after the ground was drawn draws it again).
    std::uint64_t ground_writes = 0;
};

// Bloom of the screen camera at start.
engine::render::BloomSettings initial_bloom();
// The same for the world camera on the software path: its first level half as large.
engine::render::BloomSettings software_bloom();

// The points other modules order against. Follow: in a match, the spectated
// player chosen and followed (Update). Place: the canvas fitted, the world
// camera placed and the lighting applied (PostUpdate).
enum class CameraSet : std::uint8_t { Follow, Place };

// Registers the material types and the camera's resources and systems.
// Needs the render plugin and the assets plugin added before.
void plugin(engine::App& app);

// The part of the camera that needs no GPU, added by `plugin`: the view and
// the spectated player, framed anew for every match the session starts.
void framing_plugin(engine::App& app);

}  // namespace kestrova::client::camera
