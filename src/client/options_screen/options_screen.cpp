/*
 * Animates the preview scene of the settings page. On an update in the menu state, a single system
 * takes the first Preview it meets and the engine clock, has preview_frame turn the two into one
 * frame, and then walks the Piece nodes, applying that frame to each according to its kind.
 * Nothing is remembered between runs, so what is drawn depends on the clock and on the settings
 * copied into the Preview. The plugin orders the system after the menu's drawing set.
 */
#include "client/options_screen/options_screen.hpp"

#include <cmath>

#include "client/menu/menu.hpp"
#include "client/options_screen/preview.hpp"
#include "client/options_screen/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/query.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen {

namespace {

namespace eui = engine::ui;
using engine::Mut;
using engine::Opt;
using engine::render::Visibility;
using Kind = Piece::Kind;

// Both tints are kept with alpha 0. tint_background puts in the frame's own alpha before writing,
// so just the colour channels matter here.
const engine::render::Color kFlash = engine::render::srgb(1.0f, 0.97f, 0.9f, 0);
const engine::render::Color kGlow = engine::render::srgb(1.0f, 0.6f, 0.2f, 0);

// Visibility is an optional part of the query, so a node without one is passed over.
void show(const Mut<Visibility>& visibility, bool shown) {
    if (visibility) ui::set_shown(visibility, shown);
}

// The colour comes in by value, so setting its alpha leaves the shared constants as they are.
void tint_background(const Mut<eui::BackgroundColor>& background, engine::render::Color color, float alpha) {
    if (!background) return;
    color.a = alpha;
    background.set_if_neq(eui::BackgroundColor{color});
}

// The phase comes from the clock alone, so a rebuilt page picks the loop up
// where it stands; only what changes is written, so still nodes cost the
// layout nothing.
void animate_settings_preview(engine::World& world) {
    // The pointer is read after the walk has ended, so no entity may be added or removed between
    // here and preview_frame.
    const Preview* preview = nullptr;
    world.query<const Preview>().each([&](const Preview& p) {
        if (!preview) preview = &p;
    });
    if (!preview) return;
    const float elapsed = world.resource<engine::Time>().elapsed_secs();
    const PreviewFrame f = preview_frame(elapsed, *preview);
    // Counts Spark nodes in the order the query yields them. With f.sparks at 3 and eight nodes,
    // the first three met are shown and the other five hidden.
    int spark = 0;
    world.query<const Piece, eui::Node, Opt<eui::ImageNode>, Opt<Visibility>, Opt<eui::BackgroundColor>,
                Opt<eui::UiTransform>>()
        .each([&](const Piece& piece, const Mut<eui::Node>& node, const Mut<eui::ImageNode>& image,
                  const Mut<Visibility>& visibility, const Mut<eui::BackgroundColor>& background,
                  const Mut<eui::UiTransform>& transform) {
            switch (piece.kind) {
                case Kind::ShakeRoot:
                    if (transform) {
                        // Starts from a copy of the current transform, so its rotation and scale
                        // survive and just the translation follows the shake.
                        eui::UiTransform t = transform.get();
                        t.translation[0] = f.jitter[0];
                        t.translation[1] = f.jitter[1];
                        transform.set_if_neq(t);
                    }
                    return;
                case Kind::FuseBomb:
                    show(visibility, f.bomb_shown);
                    if (image) ui::set_sprite(image, f.fuse);
                    return;
                case Kind::BlastCell:
                    show(visibility, !f.outside);
                    // The blast sprites must lie in a row in the order of Piece::part: part 5, the
                    // left end, draws blast_base + 5. A hidden cell keeps its last sprite.
                    if (!f.outside && image)
                        ui::set_sprite(image, f.blast_base + static_cast<std::uint32_t>(piece.part));
                    return;
                case Kind::Victim:
                    show(visibility, f.victim_shown);
                    return;
                case Kind::FlashOverlay:
                    tint_background(background, kFlash, f.flash_alpha);
                    return;
                case Kind::GlowOverlay:
                    tint_background(background, kGlow, f.glow_alpha);
                    return;
                case Kind::Spark: {
                    // The count goes up for hidden sparks too, and f.outside hides them all
                    // whatever the count.
                    const bool shown = spark < f.sparks && !f.outside;
                    ++spark;
                    show(visibility, shown);
                    if (!shown) return;
                    // Rounding to whole pixels means that a move too small to see gives an equal
                    // margin and no write. With dx 0.5 and travel 9, 4.5 becomes 5; with dy -1 and
                    // drop 2, the other side becomes -7.
                    const eui::UiRect margin{eui::px(std::round(piece.dx * f.travel)), eui::px(0),
                                             eui::px(std::round(piece.dy * f.travel + f.drop)), eui::px(0)};
                    if (node.get().margin != margin) node->margin = margin;
                    return;
                }
            }
        });
}

}  // namespace

engine::SystemConfigs preview_systems() { return animate_settings_preview; }

void plugin(engine::App& app) {
    app.add_systems(engine::Update,
                    preview_systems().after(menu::MenuSet::Draw).run_if(engine::in_state(AppState::Menu)));
}

}  // namespace kestrova::client::options_screen
