/*
 * Draws the crate screen from CrateOpenState with two systems that run in Update. The overlay
 * system acts on a dirty state: it takes down the old tree and, unless the phase is Idle, builds a
 * new one for the current phase. The animation system builds nothing; it finds the crate and the
 * confetti by their marker components and writes their poses into the nodes already there. Buttons
 * change neither state nor tree themselves: each queues a command on the world.
 */
#include "client/crate_open/screen.hpp"

#include <cmath>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/crate_open/reveal.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/scaled_text.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::crate_open {
namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::World;
using engine::render::Color;
using engine::render::srgb_u8;

constexpr std::int32_t kScreenOrder = 22;

Color rgb(const std::uint8_t (&c)[3]) { return srgb_u8(c[0], c[1], c[2]); }

// Pressing a button queues its command, not the press under it.
template <class Command>
void on_press(engine::EntityCommands& button, Command command) {
    // The command is captured by value because the observer outlives this call. Each press queues
    // it from a const capture, so one press does not use it up for the next.
    button.observe<eui::Activate>([command](engine::Trigger<eui::Activate>& t, World& world) {
        t.stop_propagation();
        world.commands().queue(command);
    });
}

// Placed absolutely, so it takes no room in the centred column. The overlay spawns it in every
// phase but Idle, which leaves a way out even while there is no continue button.
void spawn_skip_button(ChildSpawner& root, const assets::GameAssets& assets, Lang lang) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.top = eui::px(10);
    n.right = eui::px(12);
    n.height = eui::px(20);
    n.padding = {eui::px(10), eui::px(10), eui::px(0), eui::px(0)};
    n.flex_direction = eui::FlexDirection::Row;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    auto button = root.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    on_press(button, skip_crate);
    button.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, assets, 138, 4);
        ui::spawn_scaled_text(b, std::string(skip_text(lang)), 7.5f, Color{1, 1, 1, 1});
    });
}

void spawn_crate_button(ChildSpawner& root, const assets::GameAssets& assets, const CrateOpenState& s) {
    eui::Node n;
    // The 48 in kBurstTop is half of this 96. Change them together, or the confetti no longer
    // bursts from the middle of the crate.
    n.width = n.height = eui::px(96);
    n.flex_shrink = 0;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    // CrateHero is how the animation system finds this node. The UiTransform starts at its default
    // and takes its pose from there.
    auto button = root.spawn(CrateHero{}, n, eui::UiTransform{}, eui::Button{}, eui::ActivateOnPress{});
    on_press(button, tap_crate);
    // A tier's pictures follow one another from first_sprite, and the phase and tap count pick the
    // offset: an offset of 2 shows the sprite two after the first.
    const auto sprite = static_cast<std::uint16_t>(tier_look(s.crate.tier).first_sprite + crate_picture(s.phase, s.taps));
    button.with_children([&](ChildSpawner& b) { ui::spawn_picture(b, assets, sprite, 84, 84); });
}

// The three rewards are tested separately, so the row can hold from no chip to three, in the order
// coins, race, cosmetic.
void spawn_rewards(ChildSpawner& root, const assets::GameAssets& assets, const protocol::OpenCrateResult& r,
                   Lang lang) {
    eui::Node row;
    row.flex_direction = eui::FlexDirection::Row;
    row.column_gap = eui::px(8);
    row.align_items = eui::AlignItems::Center;
    root.spawn(row).with_children([&](ChildSpawner& chips) {
        // A total of 250 reads "+250"; a total of zero gets no chip. The caption also depends on
        // whether a duplicate was turned into coins.
        if (r.total_coins != 0)
            spawn_reward_chip(chips, assets, kCoinChipIcon, "+" + std::to_string(r.total_coins),
                              std::string(coins_caption(lang, r.duplicate_converted)), srgb_u8(255, 214, 82));
        if (r.race)
            spawn_reward_chip(chips, assets, race_chip_icon(*r.race), std::string(race_name(*r.race, lang)),
                              std::string(race_caption(lang)), srgb_u8(120, 238, 172));
        if (r.item_key)
            spawn_reward_chip(chips, assets, cosmetic_chip_icon(*r.item_key), cosmetic_chip_value(*r.item_key, lang),
                              std::string(cosmetic_caption(lang)), srgb_u8(178, 146, 255));
    });
}

void spawn_continue_button(ChildSpawner& root, const assets::GameAssets& assets, Lang lang, std::size_t left) {
    eui::Node n;
    n.height = eui::px(24);
    n.margin.top = eui::px(4);
    n.padding = {eui::px(16), eui::px(16), eui::px(0), eui::px(0)};
    n.flex_direction = eui::FlexDirection::Row;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    auto button = root.spawn(n, eui::Button{}, eui::ActivateOnPress{});
    on_press(button, continue_crates);
    button.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, assets, 10608, 5);
        ui::spawn_text(b, continue_text(lang, left), {ui::touch_or(9.0f, 10.5f), Color{1, 1, 1, 1}, ui::Shadow::Strong});
    });
}

// The burst is drawn about the crate wherever the layout puts it: the
// pieces fly in a 480 x 240 box centred on the crate, from a node of no
// size at the top of the crate's place in the column.
constexpr float kBurstLeft = -240;
// Half the box up and half the 96 px crate down, -72 in all. A piece at (240, 120), the middle of
// the box, lands 48 px under the anchor, which is the crate's centre.
constexpr float kBurstTop = -120 + 48;

void spawn_confetti(ChildSpawner& column, float gap) {
    eui::Node anchor;
    anchor.width = anchor.height = eui::px(0);
    anchor.flex_shrink = 0;
    // Even an empty node costs the column one more row gap. The negative margin takes it back, so
    // the crate does not move when the burst appears; gap must therefore equal the column's
    // row_gap.
    anchor.margin.bottom = eui::px(-gap);
    // Neither the anchor nor the pieces can be picked, so confetti flying over a button does not
    // catch its presses.
    auto holder = column.spawn(anchor, eui::Pickable::ignore());
    ChildSpawner root(column.commands().world(), holder.id());
    for (std::size_t i = 0; i < kConfettoCount; ++i) {
        eui::Node n;
        // No left or top is given here; the animation system sets both from the piece's own
        // position.
        n.position_type = eui::PositionType::Absolute;
        n.width = eui::px(4);
        n.height = eui::px(3);
        root.spawn(n, eui::BackgroundColor{rgb(kConfettoPalette[confetto_colour(i)])}, eui::UiTransform{},
                   confetto_start(i), eui::Pickable::ignore());
    }
}

// The flag is read through const access first, and the state is opened for writing only in a frame
// that has something to rebuild.
void crate_overlay_system(World& world) {
    const auto* state = world.get_resource<CrateOpenState>();
    if (!state || !state->dirty) return;
    world.resource_mut<CrateOpenState>()->dirty = false;
    engine::Commands commands = world.commands();
    for (const engine::Entity e : world.query<const eui::Node, engine::With<CrateOverlay>>().entities())
        commands.despawn(e);
    const CrateOpenState& s = world.resource<CrateOpenState>();
    // Idle ends here with the old tree already despawned, which is how the screen closes.
    if (s.phase == CratePhase::Idle || !world.has_resource<assets::GameAssets>()) return;
    const auto& assets = world.resource<assets::GameAssets>();
    const auto* settings = world.get_resource<settings::Settings>();
    // Without settings the texts are English, and without the online state the count of crates
    // left is 0.
    const Lang lang = settings ? settings->lang : Lang::En;
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const std::size_t left = online ? online->crates.size() : 0;

    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.width = n.height = eui::percent(100);
    n.flex_direction = eui::FlexDirection::Column;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.row_gap = eui::px(8);
    // 236/255 as a blend of sRGB values would give it; the renderer blends in
    // linear light.
    static const float alpha = ui::linear_light_alpha({10 / 255.0f, 14 / 255.0f, 24 / 255.0f}, 236 / 255.0f);
    engine::EntityCommands root = commands.spawn(
        CrateOverlay{}, n, eui::BackgroundColor{engine::render::srgb(10 / 255.0f, 14 / 255.0f, 24 / 255.0f, alpha)},
        eui::GlobalZIndex{kScreenOrder});
    ChildSpawner inside(commands.world(), root.id());
    spawn_skip_button(inside, assets, lang);
    ui::spawn_scaled_text(inside, std::string(tier_name(s.crate.tier, lang)), 13, rgb(tier_look(s.crate.tier).rgb));
    ui::spawn_text(inside, std::string(instruction_text(s.phase, s.taps, lang)),
                   {ui::touch_or(7.5f, 9.0f), srgb_u8(226, 224, 236), ui::Shadow::Standard, false,
                    engine::text::Justify::Left, true});
    // The 8 is the column's row_gap set above. The call must come right before the crate button,
    // because the burst is measured from the crate's top edge.
    if (s.phase == CratePhase::Opened) spawn_confetti(inside, 8);
    spawn_crate_button(inside, assets, s);
    // An opened crate may have no result; then neither the chips nor the continue button is
    // spawned, and the result is not dereferenced.
    if (s.phase == CratePhase::Opened && s.result) {
        spawn_rewards(inside, assets, *s.result, lang);
        spawn_continue_button(inside, assets, lang, left);
    }
}

void crate_animation_system(World& world) {
    const auto* state = world.get_resource<CrateOpenState>();
    if (!state || state->phase == CratePhase::Idle) return;
    const auto& time = world.resource<engine::Time>();
    const float clock = time.elapsed_secs();
    // Seconds since the phase's start mark, never below zero: a clock of 14.0 and a mark of 12.5
    // give 1.5, while a mark ahead of the clock gives 0.
    const float t = std::max(clock - state->since, 0.0f);
    // There may be no crate node in a frame, for instance before the overlay is built; the pose is
    // then skipped.
    if (world.query<eui::UiTransform, engine::With<CrateHero>>().count() == 1) {
        const HeroPose p = hero_pose(state->phase, state->taps, t, clock);
        world.query<eui::UiTransform, engine::With<CrateHero>>().each([&](const engine::Mut<eui::UiTransform>& tr) {
            tr.set_if_neq(eui::UiTransform{{0, 0}, {p.sx, p.sy}, p.angle});
        });
    }
    const float dt = time.delta_secs();
    world.query<CrateConfetto, eui::Node, eui::UiTransform, engine::Without<CrateHero>>().each(
        [&](const engine::Mut<CrateConfetto>& piece, const engine::Mut<eui::Node>& node,
            const engine::Mut<eui::UiTransform>& transform) {
            // The piece moves first, so the position read below is this frame's.
            fly_confetto(*piece, dt);
            // Rounding to whole pixels lets the test below skip the node while a piece creeps: x
            // of 243.1 and then 243.4 both give a left of 3, and nothing is written.
            const eui::Val left = eui::px(std::round(piece.get().x + kBurstLeft));
            const eui::Val top = eui::px(std::round(piece.get().y + kBurstTop));
            if (!(node.get().left == left) || !(node.get().top == top)) {
                node->left = left;
                node->top = top;
            }
            // The angle comes straight from the clock instead of being added up: a spin of 2 at
            // clock 3 gives 6.
            transform.set_if_neq(eui::UiTransform{{0, 0}, {1, 1}, piece.get().spin * clock});
        });
}

}  // namespace

void spawn_reward_chip(ChildSpawner& parent, const assets::GameAssets& assets, std::uint16_t icon, std::string value,
                       std::string caption, Color colour) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    // A minimum, not a fixed width: short values still give chips of equal width, and a long name
    // widens its own.
    n.min_width = eui::px(78);
    n.padding = {eui::px(10), eui::px(10), eui::px(7), eui::px(7)};
    n.row_gap = eui::px(3);
    n.align_items = eui::AlignItems::Center;
    parent.spawn(n).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, assets, 10607, 6);
        ui::spawn_picture(c, assets, icon, 26, 26);
        // Both texts are moved out of this function's parameters, which the callback holds by
        // reference, so it has to run once and before the function returns.
        ui::spawn_text(c, std::move(value), {ui::touch_or(9.5f, 11.0f), colour, ui::Shadow::Strong});
        ui::spawn_text(c, std::move(caption), {ui::touch_or(6.5f, 8.0f), srgb_u8(210, 214, 228), ui::Shadow::None,
                                              false, engine::text::Justify::Left, true});
    });
}

void add_screen_systems(engine::App& app) {
    // No order is set between the two systems. The animation works from whichever marked nodes
    // exist when it runs.
    app.add_systems(engine::Update, crate_overlay_system);
    app.add_systems(engine::Update, crate_animation_system);
}

}  // namespace kestrova::client::crate_open
