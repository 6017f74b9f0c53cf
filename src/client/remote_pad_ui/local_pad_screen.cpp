// The local pad screen: shown while this device is the pad of another game,
// rebuilt whole whenever pad mode flags a change or the language changes.
// Its buttons answer the pointer only: this device's keys are the host's.

#include "client/remote_pad_ui/local_pad_screen.hpp"

#include <string>

#include "client/assets/assets.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/look.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/remote_pad_ui/texts.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/frame.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::remote_pad_ui {

namespace {

namespace eui = engine::ui;
namespace ls = remote_pad::local_state;
using engine::ChildSpawner;

// Queued by the button's press, so it looks the controller up when it runs and holds no pointer
// from the time the screen was built.
void leave(engine::World& world) {
    if (auto pad = world.get_resource_mut<remote_pad::LocalController>()) remote_pad::leave_local_pad(*pad);
}

// Back, Cancel and Disconnect all run the same `leave`; the state decides only the label and the
// width.
void leave_button(ChildSpawner& panel, const assets::GameAssets& assets, Lang lang, PadText label, float width) {
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(22);
    pad_button(panel, assets, node, 139, std::string(pad_text(lang, label)), engine::render::Color{1, 1, 1, 1}, leave);
}

// Draws four boxes whatever the length of the code. With two characters typed, boxes 0 and 1 show
// them, box 2 is lit and box 3 is blank; with four typed, no index equals the size and none is
// lit.
void code_boxes(ChildSpawner& panel, const std::string& code) {
    eui::Node row;
    row.column_gap = eui::px(6);
    panel.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (std::size_t i = 0; i < 4; ++i) {
            eui::Node box;
            box.width = eui::px(30);
            box.height = eui::px(36);
            box.border = eui::UiRect{eui::px(2), eui::px(2), eui::px(2), eui::px(2)};
            box.align_items = eui::AlignItems::Center;
            box.justify_content = eui::JustifyContent::Center;
            box.flex_shrink = 0;
            // The box the next character fills is lit.
            const auto border = i == code.size() ? pad_gold() : rgb8(62, 74, 108);
            r.spawn(box, eui::BackgroundColor{rgb8(14, 18, 30)}, eui::BorderColor{border}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& b) {
                    // The size is fixed, so the large-text rule cannot grow a character past its
                    // 30 by 36 px box. An empty box still gets a label, holding one space.
                    pad_label(b, i < code.size() ? std::string(1, code[i]) : std::string(" "),
                              {15, pad_gold(), true, true, true});
                });
        }
    });
}

void seat_box(ChildSpawner& panel, const ls::Joined& seat) {
    eui::Node box;
    box.padding = eui::UiRect{eui::px(12), eui::px(12), eui::px(4), eui::px(4)};
    box.border = eui::UiRect{eui::px(2), eui::px(2), eui::px(2), eui::px(2)};
    // A copy of the seat's colour: the thinner alpha applies to the fill, and the border below
    // asks for the colour again at its own strength.
    engine::render::Color fill = seat_colour(seat.slot);
    fill.a = 0.25f;
    panel.spawn(box, eui::BackgroundColor{fill}, eui::BorderColor{seat_colour(seat.slot)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& b) {
            pad_label(b, seat_badge(seat), {11, engine::render::Color{1, 1, 1, 1}, true, true});
        });
}

// Picks the lines under the title by the state held in the variant. A state outside these three
// adds nothing; `local_pad_screen` has already returned when pad mode is idle.
void content(ChildSpawner& panel, const assets::GameAssets& assets, Lang lang, const remote_pad::LocalPadState& state) {
    if (const auto* entry = std::get_if<ls::CodeEntry>(&state)) {
        pad_label(panel, std::string(pad_text(lang, PadText::TypeCode)), {7.0f, pad_light()});
        code_boxes(panel, entry->code);
        // The error goes under the boxes, so what has been typed stays in view beside the reason.
        if (entry->error)
            pad_label(panel, std::string(pad_text(lang, PadText::Error)) + ": " + *entry->error,
                      {6.5f, pad_error()});
        leave_button(panel, assets, lang, PadText::Back, 110);
    } else if (const auto* linking = std::get_if<ls::Connecting>(&state)) {
        pad_label(panel, std::string(pad_text(lang, PadText::ConnectingTo)) + " " + linking->code + "…",
                  {8.0f, pad_light()});
        leave_button(panel, assets, lang, PadText::Cancel, 110);
    } else if (const auto* seat = std::get_if<ls::Joined>(&state)) {
        seat_box(panel, *seat);
        pad_label(panel, seat_status_line(lang, *seat), {7.0f, pad_light()});
        pad_label(panel, std::string(pad_text(lang, PadText::PadHint)), {5.8f, pad_muted()});
        leave_button(panel, assets, lang, PadText::Disconnect, 130);
    }
}

// Kept between runs of the system. 255 is the mark for no language seen yet, so the first run does
// not match the current language and gets past the early return; no language may take that number.
struct ScreenMemory {
    std::uint8_t last_lang = 255;
};

}  // namespace

// Spawns one tree under a `LocalPadRoot`, the mark by which the system finds it again to remove
// it. It only adds: the caller must have despawned the former screen, or two would lie on top of
// each other. The z-index of 62 puts it above the pairing page's 60. The panel has a set width but
// no set height, since the states differ in how many lines they show.
void build_local_pad_screen(engine::Commands& commands, const assets::GameAssets& assets, Lang lang,
                            const remote_pad::LocalPadState& state) {
    const eui::Node root = pad_screen_root();
    eui::Node panel;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.width = eui::px(320);
    panel.padding = eui::UiRect{eui::px(14), eui::px(14), eui::px(14), eui::px(14)};
    panel.row_gap = eui::px(10);
    panel.align_items = eui::AlignItems::Center;
    // Over the pairing modal; presses beside the panel reach nothing beneath.
    commands
        .spawn(LocalPadRoot{}, root, eui::BackgroundColor{rgb8(10, 14, 24, 240)}, eui::GlobalZIndex{62},
               eui::Pickable{true, false})
        .with_children([&](ChildSpawner& top) {
            top.spawn(panel, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
                ui::spawn_frame(p, assets, 136, 8);
                pad_label(p, std::string(pad_text(lang, PadText::ControllerMode)), {12, pad_gold(), true, true, true});
                content(p, assets, lang, state);
            });
        });
}

// Runs each update and mostly stops at the comparison below. Closing the screen is a rebuild as
// well: the old tree is removed and no new one made.
void local_pad_screen(engine::World& world, engine::Commands& commands) {
    auto& memory = world.local<ScreenMemory>();
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    auto pad = world.get_resource_mut<remote_pad::LocalController>();
    // Returns before the memory or the flag is touched, so a change that arrives while the assets
    // are absent is still pending on a later run.
    if (!settings || !assets || !pad) return;
    const auto lang = static_cast<std::uint8_t>(settings->lang);
    // The controller is only read up to here; it is written, to clear the flag, once a rebuild is
    // due.
    if (memory.last_lang == lang && !pad.get().dirty) return;
    memory.last_lang = lang;
    // Cleared before the build, along with the language noted above, so one change causes one
    // rebuild and not one every frame.
    pad->dirty = false;
    world.query<const LocalPadRoot>().each([&](engine::Entity e, const LocalPadRoot&) { commands.despawn(e); });
    // Must come after the despawn: leaving pad mode would otherwise leave the last screen
    // standing.
    if (remote_pad::local_pad_idle(pad.get())) return;
    // The state is read in the same run that cleared the flag, so the new screen shows the change
    // that raised it.
    build_local_pad_screen(commands, *assets, settings->lang, pad.get().state);
}

}  // namespace kestrova::client::remote_pad_ui
