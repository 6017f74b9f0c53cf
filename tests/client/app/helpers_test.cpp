/*
 * Checks three small client plugins, each in an engine App of its own with no real window: the
 * back key acting as Escape, the window icon, and the display names of community maps. Input or
 * resources are changed first and take effect in the next update(), so each check follows the
 * frame it depends on. The name lookup takes no World; its store is reached through free
 * functions, and texts once stored stay there.
 */
#include <gtest/gtest.h>

#include "client/custom_meta.hpp"
#include "client/mobile.hpp"
#include "client/win_icon.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace engine = kestrova::engine;
namespace client = kestrova::client;
using client::settings::Lang;

namespace {

// Only queues the event; nothing changes until the next update(). Several calls before one update
// land in the same frame.
void back_key(engine::World& world, bool pressed) {
    engine::injected_input(world).events.emplace_back(
        engine::KeyEvent{engine::KeyCode::BrowserBack, "BrowserBack", pressed, false, ""});
}

// An app with the window plugin in headless mode, which supplies the key state without a system
// window.
struct HeadlessWindow {
    engine::App app;
    HeadlessWindow() { app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true}); }
    // Reads the resource anew on each call, so a check sees the state after the latest update().
    const engine::KeyInput& keys() { return app.world().resource<engine::KeyInput>(); }
};

// Ids differ in their first byte alone, so map_id(1) and map_id(2) are two separate maps.
kestrova::core::MapId map_id(std::uint8_t first) {
    kestrova::core::MapId id;
    id.bytes[0] = first;
    id.bytes[15] = 0xAB;
    return id;
}

}  // namespace

// Walks Escape through press, hold and release. The just_ flags last one frame, while pressed
// lasts until the release.
TEST(AppMobile, BackKeyActsAsEscape) {
    HeadlessWindow rig;
    rig.app.add_plugin(client::mobile::plugin);
    auto& world = rig.app.world();

    back_key(world, true);
    rig.app.update();
    EXPECT_TRUE(rig.keys().pressed(engine::KeyCode::Escape));
    EXPECT_TRUE(rig.keys().just_pressed(engine::KeyCode::Escape));

    rig.app.update();  // held, nothing new
    EXPECT_TRUE(rig.keys().pressed(engine::KeyCode::Escape));
    EXPECT_FALSE(rig.keys().just_pressed(engine::KeyCode::Escape));

    back_key(world, false);
    rig.app.update();
    EXPECT_FALSE(rig.keys().pressed(engine::KeyCode::Escape));
    EXPECT_TRUE(rig.keys().just_released(engine::KeyCode::Escape));

    // Pressed and released within one frame: both in that frame.
    back_key(world, true);
    // Both edges must survive even though the key ends the frame up; looking only at the final
    // state would lose the tap.
    back_key(world, false);
    rig.app.update();
    EXPECT_FALSE(rig.keys().pressed(engine::KeyCode::Escape));
    EXPECT_TRUE(rig.keys().just_pressed(engine::KeyCode::Escape));
    EXPECT_TRUE(rig.keys().just_released(engine::KeyCode::Escape));

    // Other keys are left alone.
    engine::inject_key(engine::injected_input(world), engine::KeyCode::KeyA, true, "a");
    rig.app.update();
    // The checks read one frame: KeyA arrives and Escape, released a frame earlier, shows no new
    // press.
    EXPECT_TRUE(rig.keys().just_pressed(engine::KeyCode::KeyA));
    EXPECT_FALSE(rig.keys().just_pressed(engine::KeyCode::Escape));
}

TEST(AppWinIcon, WaitsForASystemWindow) {
    HeadlessWindow rig;
    rig.app.add_plugin(client::win_icon::plugin);
    // Several frames, so that a plugin giving up or setting an icon after the first would be
    // noticed.
    for (int i = 0; i < 3; ++i) rig.app.update();
    // Headless there is no system window to give an icon to: it keeps waiting.
    EXPECT_FALSE(rig.app.world().resource<engine::Window>().pending_icon.has_value());

    const engine::WindowIcon icon = client::win_icon::icon_image();
    // Four bytes a pixel. The later checks index into this buffer, so a wrong size must stop the
    // test here.
    ASSERT_EQ(icon.rgba.size(), std::size_t(icon.width) * icon.height * 4);
    // Rows follow one another, and alpha is the fourth byte of a pixel: for (0, 0) that is index
    // 3.
    auto alpha = [&](uint32_t x, uint32_t y) { return icon.rgba[(std::size_t(y) * icon.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);                            // clear ground
    EXPECT_EQ(alpha(icon.width / 2 - 6, icon.height / 2 + 6), 255);  // the stick
}

TEST(AppCustomMeta, NamesReachTheDisplayLookupAfterPublishing) {
    engine::App app;
    app.add_plugin(client::custom_meta::plugin);
    auto& world = app.world();
    const auto a = map_id(1), b = map_id(2), unknown = map_id(3);

    app.update();
    // A map without a known name gets a general one in the player's language, never an empty text.
    EXPECT_EQ(client::custom_meta::custom_map_display_name(unknown, Lang::Pt), "Mapa da comunidade");
    EXPECT_EQ(client::custom_meta::custom_map_display_name(unknown, Lang::En), "Community map");
    EXPECT_EQ(client::custom_meta::custom_map_display_name(unknown, Lang::Es), "Mapa de la comunidad");

    // The store may already hold names from elsewhere in the process, so later counts are compared
    // with this one.
    const std::size_t stored_before = client::custom_meta::stored_name_count();
    {
        // The block ends this mutable access before the update that publishes the names.
        auto meta = world.resource_mut<client::custom_meta::CustomMeta>();
        meta->names[a] = "Mina Funda test-7f3";
        meta->names[b] = "Mina Funda test-7f3";
    }
    EXPECT_FALSE(client::custom_meta::custom_name(a).has_value());  // not published yet
    app.update();
    ASSERT_EQ(client::custom_meta::custom_name(a), "Mina Funda test-7f3");
    ASSERT_EQ(client::custom_meta::custom_name(b), "Mina Funda test-7f3");
    // One stored text for both maps, shared.
    EXPECT_EQ(client::custom_meta::stored_name_count(), stored_before + 1);
    // Equal data pointers prove that both maps view the same characters and not two equal copies.
    EXPECT_EQ(client::custom_meta::custom_name(a)->data(), client::custom_meta::custom_name(b)->data());

    // Publishing the same names again stores nothing new.
    world.resource_mut<client::custom_meta::CustomMeta>()->names[a] = "Mina Funda test-7f3";
    app.update();
    EXPECT_EQ(client::custom_meta::stored_name_count(), stored_before + 1);

    // A replaced name shows; the old text stays stored (references to it stay valid).
    const std::string_view old_text = *client::custom_meta::custom_name(a);
    world.resource_mut<client::custom_meta::CustomMeta>()->names[a] = "Galeria Nova test-7f3";
    app.update();
    EXPECT_EQ(client::custom_meta::custom_map_display_name(a, Lang::En), "Galeria Nova test-7f3");
    // Two texts in all: the first name, still stored, and the new one.
    EXPECT_EQ(client::custom_meta::stored_name_count(), stored_before + 2);
    EXPECT_EQ(old_text, "Mina Funda test-7f3");
    // custom_name tells an unknown map by an empty optional; the general name comes from
    // custom_map_display_name alone.
    EXPECT_FALSE(client::custom_meta::custom_name(unknown).has_value());
}
