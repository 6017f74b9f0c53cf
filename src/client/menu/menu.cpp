#include "client/menu/menu.hpp"

#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/text_input.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/ui.hpp"
#include "engine/app/app.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu {

namespace {

// Mirrored before the input's latch reads it, so the frame that starts or
// ends an edit is seen by the stick and the device tracking at once.
void claim_text_field(engine::World& world) {
    const auto* state = world.get_resource<MenuState>();
    const bool editing = state && state->edit.has_value();
    if (input::nav_claimed(world, input::NavClaim::TextField) != editing)
        input::set_nav_claim(world, input::NavClaim::TextField, editing);
}

}  // namespace

void plugin(engine::App& app) {
    app.init_resource<MenuState>();
    app.init_resource<MenuView>();
    app.init_resource<HoverGate>();
    app.init_resource<ControlsRestored>();
    app.init_resource<Hooks>();
    app.init_resource<ExtraPages>();
    // The menu asks for sounds and clears the music override whether or not
    // the audio module is built.
    app.add_message<audio::PlaySfx>();
    app.add_message<audio::PlaySynth>();
    app.add_message<audio::PlayVoice>();
    app.init_resource<touch::ScrollDrag>();
    app.init_resource<audio::MusicOverride>();
    app.on_enter(AppState::Menu, enter_systems());
    app.on_exit(AppState::Menu, exit_systems());
    // The frame's chain, each after the one before, only in the menu:
    // capture_binding, navigate_menu, type_into_field, (the second text-input
    // place), apply_net_events_to_menu, blink_cursor, draw_menu. They come
    // with the input, text-entry, online and drawing work of the menu.
    app.configure_set(engine::Update,
                      engine::SetConfig(MenuSet::Input).run_if(engine::in_state(AppState::Menu)));
    app.configure_set(engine::Update, engine::SetConfig(MenuSet::Draw)
                                          .after(MenuSet::Input)
                                          .before(ui::UiSet::Sparkle)
                                          .run_if(engine::in_state(AppState::Menu)));
    // The online client's event place between typing and the caret is still
    // empty; a typed commit or cancel runs right after the typing system.
    app.add_systems(engine::Update, engine::chain(capture_systems(), text_input::enter_guard_systems(), navigation_systems(),
                                                  text_input::typing_systems(), text_input::caret_systems())
                                        .in_set(MenuSet::Input));
    app.add_systems(engine::Update, draw_systems().in_set(MenuSet::Draw));
    app.add_systems(engine::PreUpdate, hover_gate_systems().before(engine::ui::ui_pointers));
    app.add_systems(engine::PreUpdate, engine::SystemConfigs(claim_text_field).before(input::InputSet::Latch));
}

}  // namespace kestrova::client::menu
