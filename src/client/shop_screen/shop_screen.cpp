#include "client/shop_screen/shop_screen.hpp"

#include <optional>

#include "client/assets/page_stream.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/app_state.hpp"
#include "client/records/menu_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/stage.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::shop_screen {

namespace {

using engine::Mut;
using engine::World;

void animate_stage(World& world) {
    const auto* time = world.get_resource<engine::Time>();
    const double t = time ? time->elapsed.as_secs_f64() : 0.0;
    // With a window the pages come in while the figure plays; a headless
    // program waits for what it draws.
    const auto* window = world.get_resource<engine::Window>();
    const bool on_show = window && !window->headless;
    world.query<const Stage, engine::ui::ImageNode>().each([&](const Stage& stage, const Mut<engine::ui::ImageNode>& image) {
        const auto sprite_at = [&](std::uint32_t offset) {
            const std::uint64_t id = stage.base + offset;
            return static_cast<sprites::SpriteId>(id > sprites::LAST_SPRITE_ID ? sprites::LAST_SPRITE_ID + 1 : id);
        };
        std::uint32_t offset = stage_frame_offset(t);
        if (on_show && offset >= kStageCheerFrame) {
            const sprites::SpriteEntry cheer = sprites::resolve_sprite(sprite_at(offset));
            if (!assets::cell_in(world, cheer.page, cheer.index)) {
                assets::ask_for_cell(cheer.page, cheer.index);
                offset = stage_frame_offset(t, false);
            }
        }
        const auto sprite = sprite_at(offset);
        // Written only on a real frame change, so the figure re-renders at
        // the loop's rates and not every frame.
        if (sprites::node_sprite_differs(image.get(), sprite)) sprites::set_node_sprite(*image, sprite);
    });
}

// The Shop's cards and its detail figure draw from outfit pages that may
// still be decoding when the Shop opens or shows another tab: those first
// frames wait for them (a few seconds at most) behind the picture before,
// as a match's and the editor's do.
void hold_opening_pictures(World& world) {
    std::optional<std::uint8_t>& shown_tab = world.local<std::optional<std::uint8_t>>();
    const auto* state = world.get_resource<menu::MenuState>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    std::optional<std::uint8_t> tab;
    if (state && state->page == menu::MenuPage::Shop && online) tab = online->shop_ui.tab;
    if (tab && tab != shown_tab) assets::hold_picture_for_pages(world);
    shown_tab = tab;
}

// Once Home's Shop entry is selected: the cards' pages are the Shop's
// longest wait, and asked for before, they hold a few tens of MiB on Home.
void ask_ahead_for_cards(World& world) {
    bool& asked = world.local<bool>();
    const auto* state = world.get_resource<menu::MenuState>();
    const bool on_entry = [&] {
        if (!state || state->page != menu::MenuPage::Home) return false;
        const menu::PageRows& rows = menu::page_rows(world);
        return state->selected < rows.entries.size() && rows.entries[state->selected].kind == menu::EntryKind::Shop;
    }();
    // Again each time the selection comes onto the entry: back from the
    // Shop, Home lets go of the cards' pieces, and a player coming back
    // with the entry still selected is not asking for them again.
    if (state && state->page == menu::MenuPage::Home && !on_entry) asked = false;
    if (!on_entry || asked) return;
    asked = true;
    ask_ahead_for_outfit_cards();
}

}  // namespace

void plugin(engine::App& app) {
    app.add_systems(engine::Update,
                    engine::SystemConfigs(ask_ahead_for_cards).run_if(engine::in_state(AppState::Menu)));
    app.add_systems(engine::Update,
                    engine::SystemConfigs(hold_opening_pictures).run_if(engine::in_state(AppState::Menu)));
    app.add_systems(engine::Update, engine::SystemConfigs(animate_stage)
                                        .run_if(engine::in_state(AppState::Menu) &&
                                                engine::any_with_component<Stage>()));
}

}  // namespace kestrova::client::shop_screen
