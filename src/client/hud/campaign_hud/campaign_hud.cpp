// The campaign HUD's plugin and its four systems: the builder of the tree,
// the layout of its boxes, the lives, objective, sample and health blocks,
// and the boss card. Every updater writes a value only when it differs, so a
// frame in which nothing happens marks no node changed.

#include "client/hud/campaign_hud/campaign_hud.hpp"

#include <string>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/hud/campaign_hud/rules.hpp"
#include "client/hud/campaign_hud/systems.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/results_overlay.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "client/ui/writes.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_hud {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::Entity;
using engine::Mut;
using engine::With;
using engine::render::Visibility;
using engine::render::Color;
using engine::render::linear;
using engine::render::srgb;
using eui::px;

const Color kWhite = linear(1, 1, 1, 1);
const Color kGold = srgb(1.0f, 0.839f, 0.322f);

// Falls back to English while there are no settings.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// A missing input kind counts as not touch.
bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

// Null both without a match and in any other mode, so one test covers the two cases for the
// updaters.
const core::LevelState* level_of(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return match ? core::mode_as<core::LevelState>(match->game) : nullptr;
}

// ---- the tree -------------------------------------------------------------

// The match screens' texts: the default font, one line.
ui::TextLook hud_text(float size, Color colour) {
    return {size, colour, ui::Shadow::Standard, false, tx::Justify::Left, true};
}

eui::Node square(float side) {
    eui::Node n;
    n.width = n.height = px(side);
    return n;
}
eui::Node hidden(eui::Node n) {
    n.display = eui::Display::None;
    return n;
}
// A root of the campaign HUD: no offsets of its own until it is laid out.
eui::Node root(eui::FlexDirection direction, float gap) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.flex_direction = direction;
    n.align_items = eui::AlignItems::Center;
    n.column_gap = n.row_gap = px(gap);
    return n;
}

// Runs every frame but builds once per stay in the match. Until the level and the assets are both
// there it returns without setting Built, and so tries again on the next frame.
void build_campaign_hud(engine::World& world, engine::Commands& commands) {
    if (world.resource<Built>().value) return;
    const auto* match = world.get_resource<session::Match>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    const auto* level = match ? core::mode_as<core::LevelState>(match->game) : nullptr;
    if (!level || !assets) return;
    // Set before any spawning, so later runs stop at the first line. Only reset_campaign_hud
    // clears it.
    world.resource_mut<Built>()->value = true;

    const auto* run = world.get_resource<campaign::Campaign>();
    // Without a campaign run the false heart counts as unknown, and boss_name picks the name on
    // that basis.
    const bool heart_known = run && campaign::false_heart_known(*run);
    const std::string name = boss_name(lang_of(world), core::current_level(*level), heart_known);
    // Each root carries this scope, so the whole tree goes when the match state is left; the
    // children go with their roots.
    const auto in_game = engine::StateScoped<AppState>{AppState::InGame};
    const auto image = [&](sprites::SpriteId id) { return sprites::sprite_image_node(*assets, id); };

    commands
        .spawn(LeftBox{}, root(eui::FlexDirection::Row, 3), eui::GlobalZIndex{3}, eui::Pickable::ignore(),
               in_game, Visibility::Inherited)
        .with_children([&](ChildSpawner& b) {
            b.spawn(square(11), image(kLifeIcon));
            // The texts are spawned empty and marked; update_campaign_status fills them later in
            // the same chain.
            ui::spawn_text(b, "", hud_text(ui::touch_or(9, 10.5f), kWhite)).insert(LivesText{});
            eui::Node sample = square(8);
            sample.margin.left = px(5);
            b.spawn(SampleIcon{}, sample, image(kSampleIcon));
        });
    commands
        .spawn(RightBox{}, root(eui::FlexDirection::Row, 2), eui::GlobalZIndex{3}, eui::Pickable::ignore(),
               in_game, Visibility::Inherited)
        .with_children([&](ChildSpawner& b) {
            // Hidden from the start, because not every objective reading asks for an icon.
            b.spawn(ObjectiveIcon{}, hidden(square(10)), image(kHuntIcon));
            ui::spawn_text(b, "", hud_text(ui::touch_or(8, 9.5f), kWhite)).insert(ObjectiveText{});
        });
    commands
        .spawn(BottomBox{}, root(eui::FlexDirection::Column, 1), eui::GlobalZIndex{3},
               eui::Pickable::ignore(), in_game, Visibility::Inherited)
        .with_children([&](ChildSpawner& b) {
            ui::spawn_text(b, name, hud_text(ui::touch_or(7, 8.5f), kGold)).insert(BossName{});
            eui::Node blocks;
            blocks.column_gap = px(1);
            // All the blocks a boss could need are made here, each with its index. boss_block
            // later decides for each one whether it shows, and how.
            b.spawn(blocks).with_children([&](ChildSpawner& row) {
                // The blocks' pictures lie on the first boss's page: a level
                // without a boss leaves them blank rather than load it.
                for (std::uint8_t i = 0; i < kBossBlocks; ++i)
                    row.spawn(BossBlock{i}, hidden(square(8)), level->boss ? image(kFullBlock) : eui::ImageNode{});
            });
        });
    // The card exists only for a level with a boss. The layout and the hiding system therefore
    // have to accept that its box is missing.
    if (!level->boss) return;
    // The holder spans the width the layout gives it and centres the panel in it; starting at the
    // top lets the panel keep its own height.
    eui::Node holder = root(eui::FlexDirection::Row, 0);
    holder.align_items = eui::AlignItems::Start;
    holder.justify_content = eui::JustifyContent::Center;
    eui::Node panel;
    panel.align_items = eui::AlignItems::Center;
    panel.padding = eui::UiRect::axes(px(6), px(4));
    panel.column_gap = px(6);
    const sprites::SpriteId portrait = static_cast<sprites::SpriteId>(render_chefes::boss_look(level->boss->kind).portrait_sprite());
    // One layer above the other three boxes, so the card covers them where they meet.
    commands.spawn(BossCardBox{}, holder, eui::GlobalZIndex{4}, eui::Pickable::ignore(), in_game, Visibility::Inherited)
        .with_children([&](ChildSpawner& box) {
            // Hidden and fully clear until update_hud_boss_card gives it an alpha above zero.
            box.spawn(BossCardPanel{}, hidden(panel), eui::BackgroundColor{srgb(0.07f, 0.04f, 0.1f, 0.0f)})
                .with_children([&](ChildSpawner& card) {
                    card.spawn(BossPortrait{}, square(32), image(portrait));
                    ui::spawn_text(card, name, hud_text(12.0f, kGold)).insert(BossCardName{});
                });
        });
}

// Must go with the removal of the scoped roots: if Built stayed true, the next match would have no
// campaign HUD.
void reset_campaign_hud(engine::World& world) { world.resource_mut<Built>()->value = false; }

// ---- the layout -----------------------------------------------------------

template <typename Marker, typename Edit>
void edit_single_node(engine::World& world, Edit&& edit) {
    // Nothing is done when there is no single match, as with the card's box on a level without a
    // boss.
    const auto e = world.query<With<Marker>, eui::Node>().single();
    if (!e) return;
    auto node = world.get_mut<eui::Node>(*e);
    // The edit works on a copy, which keeps every field it does not set. The node is written, and
    // marked changed, only if the copy ends up different, so running this each frame does not
    // force a new layout.
    eui::Node next = node.get();
    edit(next);
    node.set_if_neq(next);
}

// Recomputed every frame, so a change of view, canvas size or input kind moves the boxes without
// any event. The roots have no offsets before this has run.
void layout_campaign_hud(engine::World& world) {
    const auto* view = world.get_resource<camera::View>();
    const auto* canvas = world.get_resource<camera::Canvas>();
    if (!view || !canvas) return;
    BoxInputs in;
    in.cols = view->cols;
    in.rows = view->rows;
    in.follow_view = view->masked;
    in.canvas_w = static_cast<float>(canvas->size[0]);
    in.canvas_h = static_cast<float>(canvas->size[1]);
    // Two separate facts: the kind of input in use now, and whether the touch layout is on. They
    // can differ, so campaign_box_places gets both.
    in.touch = touch_input(world);
    in.touch_layout = ui::touch_layout();
    const BoxPlaces p = campaign_box_places(in);

    edit_single_node<BossCardBox>(world, [&](eui::Node& n) {
        n.left = px(p.card_left);
        n.width = px(p.card_width);
        n.top = px(p.card_top);
    });
    edit_single_node<LeftBox>(world, [&](eui::Node& n) {
        n.left = px(p.left_left);
        n.top = px(p.left_top);
    });
    edit_single_node<RightBox>(world, [&](eui::Node& n) {
        // Placed from the right edge, so a longer objective text grows to the left and stays on
        // the canvas.
        n.right = px(p.right_right);
        n.top = px(p.right_top);
    });
    edit_single_node<BottomBox>(world, [&](eui::Node& n) {
        n.left = px(p.bottom_left);
        n.width = px(p.bottom_width);
        n.top = px(p.bottom_top);
    });
    // The font size depends on the places as well, so the size given at building time holds only
    // until the first layout.
    if (const auto e = world.query<With<ObjectiveText>, tx::TextFont>().single()) {
        auto font = world.get_mut<tx::TextFont>(*e);
        // Compared through get() first, so the font is opened for writing only when the size
        // really changes.
        if (font.get().size != p.objective_font) font->size = p.objective_font;
    }
}

// ---- lives, objective, sample and health ----------------------------------

void set_display(const Mut<eui::Node>& node, bool shown) {
    // Changes the display alone and leaves the node's other fields to whoever owns them.
    const auto d = shown ? eui::Display::Flex : eui::Display::None;
    if (node.get().display != d) node->display = d;
}

// A missing entity or text is passed over, so callers can hand in the result of single()
// unchecked.
void set_single_text(engine::World& world, std::optional<Entity> e, std::string_view value) {
    if (!e) return;
    if (auto text = world.get_mut<tx::Text>(*e)) ui::set_text(text, value);
}

// Reads the game and writes what differs; it keeps no state of its own, so a skipped frame is made
// good by the next.
void update_campaign_status(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const core::LevelState* level = level_of(world);
    if (!match || !level) return;
    const core::Game& game = match->game;
    const bool touch = touch_input(world);

    set_single_text(world, world.query<With<LivesText>, tx::Text>().single(), std::to_string(level->lives));

    // Filled only while the campaign has a rush under way; otherwise objective_reading gets an
    // empty value and works from the level alone.
    std::optional<RushProgress> rush;
    if (const auto* c = world.get_resource<campaign::Campaign>(); c && c->rush)
        rush = RushProgress{c->rush->nodes.size(), c->rush->index, c->rush->ticks};
    const ObjectiveReading line =
        objective_reading(game, core::current_level(*level), rush, lang_of(world), touch);
    set_single_text(world, world.query<With<ObjectiveText>, tx::Text>().single(), line.text);
    if (const auto e = world.query<With<ObjectiveIcon>, eui::Node, eui::ImageNode>().single()) {
        // A reading without an icon leaves the old picture in place; line.icon_shown alone decides
        // whether it is seen.
        if (line.icon) ui::set_sprite(world.get_mut<eui::ImageNode>(*e), *line.icon);
        set_display(world.get_mut<eui::Node>(*e), line.icon_shown);
    }
    // The icon is always there: greyed and half clear until the sample is taken, then in its full
    // colours.
    if (const auto e = world.query<With<SampleIcon>, eui::ImageNode>().single())
        ui::set_tint(world.get_mut<eui::ImageNode>(*e),
                     level->sample_taken ? kWhite : srgb(0.45f, 0.42f, 0.5f, 0.55f));

    // Null on a level without a boss. The blocks exist there too, so boss_block is still asked
    // about each one and has to accept null.
    const core::BossState* boss = level->boss ? &*level->boss : nullptr;
    world.query<const BossBlock, eui::Node, eui::ImageNode>().each(
        [&](const BossBlock& block, const Mut<eui::Node>& node, const Mut<eui::ImageNode>& image) {
            const BlockLook look = boss_block(boss, block.index);
            // A hidden block keeps its last sprite, so no picture is set that nobody would see.
            if (look.shown) ui::set_sprite(image, look.sprite);
            ui::set_tint(image, linear(look.tint[0], look.tint[1], look.tint[2], look.tint[3]));
            // Display and margin go into one copy and are compared together, so a block is written
            // at most once per frame.
            eui::Node next = node.get();
            next.display = look.shown ? eui::Display::Flex : eui::Display::None;
            next.margin = eui::UiRect{px(look.margin_left), px(0), px(0), px(0)};
            node.set_if_neq(next);
        });
}

// ---- the boss card --------------------------------------------------------

void update_hud_boss_card(engine::World& world) {
    const core::LevelState* level = level_of(world);
    if (!level || !level->boss) return;
    const core::BossState& boss = *level->boss;
    // Every part of the card follows this one reading, which keeps the panel, portrait and name in
    // step.
    const CardLook card = boss_card(boss);
    const float a = card.alpha;

    world.query<With<BossCardPanel>, eui::Node, eui::BackgroundColor>().each(
        [&](const Mut<eui::Node>& node, const Mut<eui::BackgroundColor>& background) {
            eui::Node next = node.get();
            // At zero alpha the panel leaves the layout altogether instead of staying as an
            // invisible box.
            next.display = a <= 0 ? eui::Display::None : eui::Display::Flex;
            // The slide is a margin on the panel, while the layout moves the holder around it, so
            // the two systems never write to the same node.
            next.margin = eui::UiRect{px(0), px(0), px(card.slide), px(0)};
            node.set_if_neq(next);
            // The background is never fully solid: an alpha of 1 gives 0.78 and an alpha of 0.5
            // gives 0.39.
            background.set_if_neq(eui::BackgroundColor{srgb(0.07f, 0.04f, 0.1f, 0.78f * a)});
        });
    const render_chefes::BossLook& look = render_chefes::boss_look(boss.kind);
    // At least 1, because the count is unsigned and 0 - 1 below would wrap to a huge last frame.
    const std::uint64_t frames = std::max<std::uint64_t>(look.portrait_frames(), 1);
    const auto sprite =
        static_cast<sprites::SpriteId>(look.portrait_sprite() + std::min<std::uint64_t>(card.frame, frames - 1));
    world.query<With<BossPortrait>, eui::ImageNode>().each([&](const Mut<eui::ImageNode>& image) {
        ui::set_sprite(image, sprite);
        // The portrait and the name each need the alpha in their own tint, since fading the
        // panel's background does not fade its children.
        ui::set_tint(image, srgb(1, 1, 1, a));
    });
    world.query<With<BossCardName>, tx::TextColor>().each(
        [&](const Mut<tx::TextColor>& colour) { ui::set_tint(colour, srgb(1.0f, 0.84f, 0.32f, a)); });
}

// The results' veil lets the match show through; the boxes round the arena
// would read as a second screen under the results' own lines, as the rest
// of the HUD would.
void hide_under_results(engine::World& world) {
    // Asked anew each frame, so the boxes come back as soon as the overlay is gone.
    const bool results = world.query<With<results::ResultsOverlay>>().count() > 0;
    // Uses visibility, not display: the other updaters own display and would undo a change made
    // there. The four roots are spawned with a Visibility so that these queries find them.
    const auto hide = [&](const Mut<Visibility>& vis) { ui::set_shown(vis, !results); };
    world.query<Visibility, With<LeftBox>>().each(hide);
    world.query<Visibility, With<RightBox>>().each(hide);
    world.query<Visibility, With<BottomBox>>().each(hide);
    world.query<Visibility, With<BossCardBox>>().each(hide);
}

}  // namespace

// The order matters: boxes are built, then placed, then filled, and hidden last, so a new tree can
// be complete within its first frame.
engine::SystemConfigs campaign_hud_chain() {
    return engine::chain(build_campaign_hud, layout_campaign_hud, update_campaign_status, update_hud_boss_card,
                         hide_under_results);
}

void plugin(engine::App& app) {
    app.init_resource<Built>();
    // Runs on leaving the match, whatever the mode was; clearing the flag when nothing was built
    // does no harm.
    app.on_exit(AppState::InGame, reset_campaign_hud);
    // Both conditions guard the whole chain. The systems still check for the match themselves, so
    // they can also run in a schedule without these conditions.
    app.add_systems(engine::Update, campaign_hud_chain().run_if(engine::in_state(AppState::InGame) &&
                                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::campaign_hud
