#include "client/app/app.hpp"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/log.hpp"
#include "client/api/transport/plugin.hpp"
#include "client/arena_picture.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/early_pages.hpp"
#include "client/audio/audio.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/bench.hpp"
#include "client/br_world.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/boss_card/boss_card.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/clan_menu/clan_menu.hpp"
#include "client/community/community.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/editor.hpp"
#include "client/emote/emote.hpp"
#include "client/env.hpp"
#include "client/friends_menu/friends_menu.hpp"
#include "client/fx/fx.hpp"
#include "client/hud/br_hud.hpp"
#include "client/hud/campaign_hud/campaign_hud.hpp"
#include "client/hud/feed/feed.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/hud/online_hud/online_hud.hpp"
#include "client/input/input.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/looks.hpp"
#include "client/map_thumb.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/menu_scene/menu_scene.hpp"
#include "client/mobile.hpp"
#include "client/net/net.hpp"
#include "client/online/online.hpp"
#include "client/online/online_menu.hpp"
#include "client/online/room_maps.hpp"
#include "client/options_screen/options_screen.hpp"
#include "client/pause/pause.hpp"
#include "client/rate/rate.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/records/app_state.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/render/render.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/resolution.hpp"
#include "client/results/results.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/shop.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/sprites/sprites.hpp"
#include "client/testrun/testrun.hpp"
#include "client/tombstone.hpp"
#include "client/touch/touch.hpp"
#include "client/trophy_road/trophy_road.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/ui/ui.hpp"
#include "client/win_icon.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/net/worker_thread.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::app {

namespace {

// The program's own plugins in the order they build. The settings come first
// because later plugins read them while they build; the window icon comes
// last. A module another plugin adds keeps its place as a comment.
constexpr ModulePlugin kModulePlugins[] = {
    {"settings", settings::plugin},
    {"assets", assets::plugin},
    {"audio", audio::plugin},
    {"camera", camera::plugin},
    {"input", input::plugin},
    {"session", session::plugin},
    {"render", render::plugin},
    {"fx", fx::plugin},
    {"hud", hud::plugin},
    {"feed", feed::plugin},
    {"results", results::plugin},
    {"rank_panel", rank_panel::plugin},
    {"map_thumb", map_thumb::plugin},
    {"menu", menu::plugin},
    {"menu_scene", menu_scene::plugin},
    {"pause", pause::plugin},
    {"remote_pad", remote_pad::plugin},
    {"remote_pad_ui", remote_pad_ui::plugin},
    {"touch", touch::plugin},
    {"sprites", sprites::plugin},
    {"resolution", resolution::plugin},
    {"mobile", mobile::plugin},
    {"tutorial", tutorial::plugin},
    {"arena_picture", arena_picture::plugin},
    {"br_world", br_world::plugin},
    {"br_hud", br_hud::plugin},
    {"minimap", minimap::plugin},
    {"net", net::plugin},
    {"api", api::plugin},
    {"online_menu", online_menu::plugin},
    {"online", online::plugin},
    {"online_hud", online_hud::plugin},
    {"invite_toast", invite_toast::plugin},
    {"friends_menu", friends_menu::plugin},
    {"clan_menu", clan_menu::plugin},
    {"trophy_road", trophy_road::plugin},
    {"looks", looks::plugin},
    {"shop", shop::plugin},
    {"shop_screen", shop_screen::plugin},
    // wide_kit: the kit's (ui::plugin)
    {"options_screen", options_screen::plugin},
    {"crate_open", crate_open::plugin},
    {"rewarded", rewarded::plugin},
    {"emote", emote::plugin},
    {"tombstone", tombstone::plugin},
    {"custom_meta", custom_meta::plugin},
    {"maps_cache", maps_cache::plugin},
    {"community", community::plugin},
    {"rate", rate::plugin},
    {"room_maps", room_maps::plugin},
    {"testrun", testrun::plugin},
    {"campaign", campaign::plugin},
    {"campaign_menu", campaign_menu::plugin},
    {"campaign_online", campaign_online::plugin},
    {"campaign_story", campaign_story::plugin},
    {"campaign_map", campaign_map::plugin},
    {"campaign_results", campaign_results::plugin},
    {"boss_card", boss_card::plugin},
    {"render_campaign", render_campaign::plugin},
    {"campaign_hud", campaign_hud::plugin},
    {"editor", editor::plugin},
    {"bench", bench::plugin},
    // After every module whose resources the capture writes; it adds the
    // drive scripts too.
    {"autoshot", autoshot::plugin},
    {"win_icon", win_icon::plugin},
};

// The framework's standard set, with the program's window, and the UI kit
// every screen is built from; images keep the renderer's default sampler
// (linear filtering and mip-mapping, clamped to the edge, detail levels
// 0..32), which is the one the program wants.
void add_default_plugins(engine::App& app, const engine::WindowSettings& window, bool headless) {
    if (headless && !app.world().has_resource<engine::audio::AudioSettings>())
        app.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
    // Listening without a sound card: the mix goes to a WAV file instead.
    if (const auto wav = env::env_lookup("KELMIT_AUDIO_CAPTURE");
        wav && !wav->empty() && !app.world().has_resource<engine::audio::AudioCaptureSettings>())
        app.insert_resource(engine::audio::AudioCaptureSettings{.wav_path = *wav, .keep = false});
    app.add_plugin(engine::WindowPlugin{.primary = window, .headless = headless});
    // With a window, the sound card opens while the renderer is made; a
    // headless program's silent output is made in a moment.
    if (!headless && !app.exit_requested()) engine::audio::start_output(app);
    app.add_plugin(engine::render::plugin);
    app.add_plugin(engine::ui::plugin);
    app.add_plugin(ui::plugin);
    app.add_plugin(engine::audio::plugin);
}

}  // namespace

engine::WindowSettings primary_window_settings() {
    engine::WindowSettings window;
    window.title = "Kestrova";
    const std::optional<std::string> text = env::env_lookup("KELMIT_WINDOW");
    const std::optional<WindowSize> size = text ? parse_window_size(*text) : std::nullopt;
    const WindowSize chosen = size.value_or(kDefaultWindowSize);
    window.width = chosen.width;
    window.height = chosen.height;
    window.resizable = !size.has_value();
    window.min_width = 1;
    window.min_height = 1;
    // A film is captured frame by frame; waiting for the display would only slow it.
    window.present_mode = env::env_lookup("KELMIT_AUTOSHOT_FILM") ? engine::PresentMode::AutoNoVsync
                                                                  : engine::PresentMode::Fifo;
    if (const auto rate = env::env_lookup("KESTROVA_FRAME_RATE")) {
        std::uint32_t n = 0;
        const char* end = rate->data() + rate->size();
        const auto [stop, error] = std::from_chars(rate->data(), end, n);
        if (!rate->empty() && error == std::errc{} && stop == end && n <= 1000) window.frame_rate_cap = n;
        else log::warn("KESTROVA_FRAME_RATE: '{}' is no rate from 0 to 1000 frames a second; ignored", *rate);
    }
    return window;
}

std::span<const ModulePlugin> module_plugins() { return kModulePlugins; }

void build(engine::App& app, const BuildOptions& options) {
#ifdef __GLIBC__
    // The C library gives each thread that allocates a heap of its own, and
    // this program starts many (the software rasteriser's, the page
    // decoders', the sound's); each heap keeps its own slack. Two heaps in all
    // hold about 75 MiB less in the menu at the same frame cost. Set before
    // the renderer and the decoders start their threads.
    mallopt(M_ARENA_MAX, 2);
    // Blocks of a MiB or more (the driver's images and buffers, decoded
    // pages) come from the system and go back to it when freed. Left to
    // itself the C library raises that bar to the largest such block freed
    // so far (a decoded page, 16 MiB), after which images are carved from the
    // heaps and the holes replaced ones leave stay resident: 15-40 MiB in a
    // battle royale, more or less from run to run.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    assets::start_page_decoding(app);
    add_default_plugins(app, primary_window_settings(), options.headless);
    // Without a window the program ends before its first frame: loading the
    // modules (the atlas pages among them) would only keep the error waiting.
    if (app.exit_requested()) return;
    app.insert_resource(engine::render::ClearColor{{0.0f, 0.0f, 0.0f, 1.0f}});
    engine::FixedTime fixed;
    fixed.timestep = engine::Duration::from_secs_f64(1.0 / 60.0);
    app.insert_resource(fixed);
    app.init_state(AppState::Menu);
    for (const ModulePlugin& module : kModulePlugins) {
        if (options.before_plugin) options.before_plugin(module.name);
        app.add_plugin(module.plugin);
    }
}

int run() {
    int code = 0;
    {
        engine::App app;
        build(app);
        code = app.run();
    }
    // Let network workers finish their last reports before globals go away.
    engine::net::wait_for_workers(std::chrono::milliseconds(2000));
    return code;
}

}  // namespace kestrova::client::app
