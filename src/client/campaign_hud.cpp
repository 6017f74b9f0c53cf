// The campaign HUD's plugin and its four systems: the builder of the tree,
// the layout of its boxes, the lives, objective, sample and health blocks,
// and the boss card. Every updater writes a value only when it differs, so a
// frame in which nothing happens marks no node changed.

#include "client/campaign_hud.hpp"

#include <string>

#include "client/app/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/boss_look.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign_hud_neighbours.hpp"
#include "client/campaign_hud_rules.hpp"
#include "client/campaign_hud_systems.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/writes.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_hud {
namespace {

namespace ui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::Entity;
using engine::Mut;
using engine::With;
using engine::render::Color;
using engine::render::linear;
using engine::render::srgb;
using ui::px;

// Plain white doubles as the neutral tint: update_campaign_status gives it to the sample icon once
// the sample is taken, so the sprite shows in its own colours.
const Color kWhite = linear(1, 1, 1, 1);
const Color kGold = srgb(1.0f, 0.839f, 0.322f);

// Falls back to English when the world holds no Settings resource, so the callers need no check of
// their own.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Reads what InputKind holds at this moment, and a missing resource counts as not touch. This is a
// separate question from input::touch_layout(), which picks the text sizes; layout_campaign_hud
// passes both answers on.
bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

// Null without a match and also when the match is of another mode. The chain's run condition asks
// for a Match but not for its mode, so the status and boss card systems depend on this null to
// leave other modes alone.
const core::LevelState* level_of(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return match ? core::mode_as<core::LevelState>(match->game) : nullptr;
}

// ---- the tree -------------------------------------------------------------

float sized(float normal, float touch) { return input::touch_layout() ? touch : normal; }

tx::TextShadow shadow() { return {srgb(0.05f, 0.04f, 0.1f, 0.92f), {0, 1.1f}}; }

// The marker is the handle by which the layout and the updaters later find this text again, so
// each text needs a marker type of its own. NoWrap keeps a longer objective or boss name on one
// line instead of letting it grow the box downwards.
void spawn_text(ChildSpawner& parent, auto marker, std::string text, float size, Color colour) {
    parent.spawn(marker, ui::Node{}, tx::Text{std::move(text)}, tx::TextFont{tx::FontId{}, size},
                 tx::TextColor{colour}, shadow(), tx::TextLayoutSettings{tx::Justify::Left, tx::LineBreak::NoWrap});
}

ui::Node square(float side) {
    ui::Node n;
    n.width = n.height = px(side);
    return n;
}
// Display::None takes the node out of the layout altogether, so a hidden icon or health block
// leaves no empty space in its row.
ui::Node hidden(ui::Node n) {
    n.display = ui::Display::None;
    return n;
}
// A root of the campaign HUD: no offsets of its own until it is laid out.
ui::Node root(ui::FlexDirection direction, float gap) {
    ui::Node n;
    n.position_type = ui::PositionType::Absolute;
    n.flex_direction = direction;
    n.align_items = ui::AlignItems::Center;
    n.column_gap = n.row_gap = px(gap);
    return n;
}

// Called on every frame in a level and tries again until both the level and the assets are there.
// Built is raised only after those checks, so a frame that comes too early does not use up the
// single build.
void build_campaign_hud(engine::World& world, engine::Commands& commands) {
    if (world.resource<Built>().value) return;
    const auto* match = world.get_resource<session::Match>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    const auto* level = match ? core::mode_as<core::LevelState>(match->game) : nullptr;
    if (!level || !assets) return;
    world.resource_mut<Built>()->value = true;

    const auto* run = world.get_resource<campaign::Campaign>();
    const bool heart_known = run && campaign::false_heart_known(*run);
    // The name is worked out once per build, from the language, the level and what the run knows
    // by then. The systems below recolour or move the boss name but do not rewrite its text,
    // unlike the objective line, which is read anew each frame.
    const std::string name = boss_name(lang_of(world), core::current_level(*level), heart_known);
    const auto in_game = engine::StateScoped<AppState>{AppState::InGame};
    const auto image = [&](sprites::SpriteId id) { return sprites::sprite_image_node(*assets, id); };

    // StateScoped ties each root to InGame, so the boxes with all their children go when that
    // state is left; nothing in this chain despawns them by hand.
    commands.spawn(LeftBox{}, root(ui::FlexDirection::Row, 3), ui::GlobalZIndex{3}, ui::Pickable::ignore(), in_game)
        .with_children([&](ChildSpawner& b) {
            b.spawn(square(11), image(kLifeIcon));
            spawn_text(b, LivesText{}, "", sized(9, 10.5f), kWhite);
            ui::Node sample = square(8);
            sample.margin.left = px(5);
            b.spawn(SampleIcon{}, sample, image(kSampleIcon));
        });
    commands.spawn(RightBox{}, root(ui::FlexDirection::Row, 2), ui::GlobalZIndex{3}, ui::Pickable::ignore(), in_game)
        .with_children([&](ChildSpawner& b) {
            // Starts hidden with a stand-by sprite: update_campaign_status picks the real icon and
            // decides whether it shows.
            b.spawn(ObjectiveIcon{}, hidden(square(10)), image(kHuntIcon));
            spawn_text(b, ObjectiveText{}, "", sized(8, 9.5f), kWhite);
        });
    commands
        .spawn(BottomBox{}, root(ui::FlexDirection::Column, 1), ui::GlobalZIndex{3}, ui::Pickable::ignore(), in_game)
        .with_children([&](ChildSpawner& b) {
            spawn_text(b, BossName{}, name, sized(7, 8.5f), kGold);
            ui::Node blocks;
            blocks.column_gap = px(1);
            b.spawn(blocks).with_children([&](ChildSpawner& row) {
                // All the blocks are spawned whether or not the level has a boss, each carrying
                // its index. Later updates only show, hide, tint and swap these entities, so a
                // change of health spawns and despawns nothing.
                for (std::uint8_t i = 0; i < kBossBlocks; ++i)
                    row.spawn(BossBlock{i}, hidden(square(8)), image(kFullBlock));
            });
        });
    // The card needs the boss's kind for its portrait, so a level without a boss gets no card
    // entities, and the queries of layout and card update then find nothing to change.
    if (!level->boss) return;
    ui::Node holder = root(ui::FlexDirection::Row, 0);
    // The holder is as wide as the layout says and centres the panel within it. Start replaces
    // root's Center, so the panel hangs from the top edge and its top margin works as the slide.
    holder.align_items = ui::AlignItems::Start;
    holder.justify_content = ui::JustifyContent::Center;
    ui::Node panel;
    panel.align_items = ui::AlignItems::Center;
    panel.padding = ui::UiRect::axes(px(6), px(4));
    panel.column_gap = px(6);
    const sprites::SpriteId portrait = static_cast<sprites::SpriteId>(boss_look(level->boss->kind).sprite_base(kPortraitSet));
    // One z-index above the other three boxes, so the card is drawn over them where they overlap.
    commands.spawn(BossCardBox{}, holder, ui::GlobalZIndex{4}, ui::Pickable::ignore(), in_game)
        .with_children([&](ChildSpawner& box) {
            // The panel begins hidden and fully transparent, so nothing flashes up before
            // update_hud_boss_card has set its first look.
            box.spawn(BossCardPanel{}, hidden(panel), ui::BackgroundColor{srgb(0.07f, 0.04f, 0.1f, 0.0f)})
                .with_children([&](ChildSpawner& card) {
                    card.spawn(BossPortrait{}, square(32), image(portrait));
                    card.spawn(BossCardName{}, ui::Node{}, tx::Text{name}, tx::TextFont{tx::FontId{}, 12.0f},
                               tx::TextColor{kGold}, shadow(),
                               tx::TextLayoutSettings{tx::Justify::Left, tx::LineBreak::NoWrap});
                });
        });
}

// Lowers the flag and nothing more, because the entities leave with the state. If it stayed
// raised, the next level entered would get no HUD.
void reset_campaign_hud(engine::World& world) { world.resource_mut<Built>()->value = false; }

// ---- the layout -----------------------------------------------------------

template <typename Marker, typename Edit>
void edit_single_node(engine::World& world, Edit&& edit) {
    // Works on a copy and writes it back only if it differs, which keeps an unchanged box from
    // being marked changed. No matching entity is a normal case here, such as the boss card in a
    // level without a boss, and is passed over.
    const auto e = world.query<With<Marker>, ui::Node>().single();
    if (!e) return;
    auto node = world.get_mut<ui::Node>(*e);
    ui::Node next = node.get();
    edit(next);
    node.set_if_neq(next);
}

// Collects the view, canvas and input facts into BoxInputs and leaves the arithmetic to
// campaign_box_places, so a placing rule is changed there and not here. Run every frame, it
// follows a resized canvas without any resize event.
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
    in.touch = touch_input(world);
    in.touch_layout = input::touch_layout();
    const BoxPlaces p = campaign_box_places(in);

    edit_single_node<BossCardBox>(world, [&](ui::Node& n) {
        n.left = px(p.card_left);
        n.width = px(p.card_width);
        n.top = px(p.card_top);
    });
    edit_single_node<LeftBox>(world, [&](ui::Node& n) {
        n.left = px(p.left_left);
        n.top = px(p.left_top);
    });
    // This box is held by its right edge, so a longer objective text grows to the left, into the
    // screen.
    edit_single_node<RightBox>(world, [&](ui::Node& n) {
        n.right = px(p.right_right);
        n.top = px(p.right_top);
    });
    edit_single_node<BottomBox>(world, [&](ui::Node& n) {
        n.left = px(p.bottom_left);
        n.width = px(p.bottom_width);
        n.top = px(p.bottom_top);
    });
    if (const auto e = world.query<With<ObjectiveText>, tx::TextFont>().single()) {
        auto font = world.get_mut<tx::TextFont>(*e);
        // Compares through get() first, since writing through the arrow is what marks the font
        // changed. This also replaces the size given at build time.
        if (font.get().size != p.objective_font) font->size = p.objective_font;
    }
}

// ---- lives, objective, sample and health ----------------------------------

void set_display(const Mut<ui::Node>& node, bool shown) {
    // Showing means Flex, the counterpart of the None set by hidden().
    const auto d = shown ? ui::Display::Flex : ui::Display::None;
    if (node.get().display != d) node->display = d;
}

void set_single_text(engine::World& world, std::optional<Entity> e, std::string_view value) {
    if (!e) return;
    if (auto text = world.get_mut<tx::Text>(*e)) client::ui::set_text(text, value);
}

void update_campaign_status(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const core::LevelState* level = level_of(world);
    if (!match || !level) return;
    const core::Game& game = match->game;
    const bool touch = touch_input(world);

    set_single_text(world, world.query<With<LivesText>, tx::Text>().single(), std::to_string(level->lives));

    std::optional<RushProgress> rush;
    // Filled in only during a rush; otherwise objective_reading receives an empty optional and
    // goes by the game and the level alone.
    if (const auto* c = world.get_resource<campaign::Campaign>(); c && c->rush)
        rush = RushProgress{c->rush->nodes.size(), c->rush->index, c->rush->ticks};
    const ObjectiveReading line =
        objective_reading(game, core::current_level(*level), rush, lang_of(world), touch);
    set_single_text(world, world.query<With<ObjectiveText>, tx::Text>().single(), line.text);
    if (const auto e = world.query<With<ObjectiveIcon>, ui::Node, ui::ImageNode>().single()) {
        // A reading may come without a sprite, in which case the old one stays on the node;
        // icon_shown alone decides whether it can be seen.
        if (line.icon) client::ui::set_sprite(world.get_mut<ui::ImageNode>(*e), *line.icon);
        set_display(world.get_mut<ui::Node>(*e), line.icon_shown);
    }
    if (const auto e = world.query<With<SampleIcon>, ui::ImageNode>().single())
        client::ui::set_tint(world.get_mut<ui::ImageNode>(*e),
                             level->sample_taken ? kWhite : srgb(0.45f, 0.42f, 0.5f, 0.55f));

    // Without a boss the pointer is null, and boss_block is still asked for every block, so the
    // blocks' look without a boss is decided in one place.
    const core::BossState* boss = level->boss ? &*level->boss : nullptr;
    world.query<const BossBlock, ui::Node, ui::ImageNode>().each(
        [&](const BossBlock& block, const Mut<ui::Node>& node, const Mut<ui::ImageNode>& image) {
            const BlockLook look = boss_block(boss, block.index);
            client::ui::set_sprite(image, look.sprite);
            client::ui::set_tint(image, linear(look.tint[0], look.tint[1], look.tint[2], look.tint[3]));
            // Display and margin are gathered in one copy and compared together, so a block whose
            // two values both stay the same is not laid out again.
            ui::Node next = node.get();
            next.display = look.shown ? ui::Display::Flex : ui::Display::None;
            next.margin = ui::UiRect{px(look.margin_left), px(0), px(0), px(0)};
            node.set_if_neq(next);
        });
}

// ---- the boss card --------------------------------------------------------

void update_hud_boss_card(engine::World& world) {
    const core::LevelState* level = level_of(world);
    if (!level || !level->boss) return;
    const core::BossState& boss = *level->boss;
    const CardLook card = boss_card(boss);
    const float a = card.alpha;

    world.query<With<BossCardPanel>, ui::Node, ui::BackgroundColor>().each(
        [&](const Mut<ui::Node>& node, const Mut<ui::BackgroundColor>& background) {
            ui::Node next = node.get();
            // A fully faded card leaves the layout instead of staying as an invisible box. At
            // alpha 0.5 it is shown and the background below gets 0.78 * 0.5 = 0.39.
            next.display = a <= 0 ? ui::Display::None : ui::Display::Flex;
            next.margin = ui::UiRect{px(0), px(0), px(card.slide), px(0)};
            node.set_if_neq(next);
            background.set_if_neq(ui::BackgroundColor{srgb(0.07f, 0.04f, 0.1f, 0.78f * a)});
        });
    const BossLook& look = boss_look(boss.kind);
    // The lower bound of 1 guards the subtraction below: with a count of 0, the unsigned frames -
    // 1 would wrap to a huge number. With 4 frames, a card frame of 9 is held at 3, the last one;
    // with 0 or 1 frames the base sprite is used.
    const std::uint64_t frames = std::max<std::uint64_t>(look.frame_count(kPortraitSet), 1);
    const auto sprite =
        static_cast<sprites::SpriteId>(look.sprite_base(kPortraitSet) + std::min<std::uint64_t>(card.frame, frames - 1));
    world.query<With<BossPortrait>, ui::ImageNode>().each([&](const Mut<ui::ImageNode>& image) {
        client::ui::set_sprite(image, sprite);
        client::ui::set_tint(image, srgb(1, 1, 1, a));
    });
    // Portrait, name and background take the same alpha, so the card fades as one piece.
    world.query<With<BossCardName>, tx::TextColor>().each(
        [&](const Mut<tx::TextColor>& colour) { client::ui::set_tint(colour, srgb(1.0f, 0.84f, 0.32f, a)); });
}

}  // namespace

engine::SystemConfigs campaign_hud_chain() {
    // The order puts building first and the box places before the contents. The updaters look
    // their entities up afresh each time and skip missing ones, so a tree not spawned yet does no
    // harm.
    return engine::chain(build_campaign_hud, layout_campaign_hud, update_campaign_status, update_hud_boss_card);
}

void plugin(engine::App& app) {
    app.init_resource<Built>();
    app.on_exit(AppState::InGame, reset_campaign_hud);
    app.add_systems(engine::Update, campaign_hud_chain().run_if(engine::in_state(AppState::InGame) &&
                                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::campaign_hud
