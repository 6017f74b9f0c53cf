/*
 * Builds and drives the node pools behind a help page's demonstration scene. scene_pool_sizes runs
 * the scene's script at sample times to find how many nodes of each sort it needs;
 * spawn_scene_stage creates them hidden under a clipped stage and keeps their entities in a
 * Vignette. show_scene then hands the nodes out in item order and hides those left over. Items
 * come in canvas units and are multiplied by the stage's scale on the way to a node.
 */
#include "client/tutorial/vignette.hpp"
#include "client/tutorial/scenes/canvas.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "client/ui/writes.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::tutorial {

namespace {

namespace eui = engine::ui;
using engine::Entity;
using engine::World;
using engine::render::Color;
using engine::render::Visibility;

const Color kBackingPressed = engine::render::srgb(0.78f, 0.74f, 0.82f, 1);
constexpr Color kWhiteColor{1, 1, 1, 1};

Color color_of(SceneColor c) { return engine::render::srgb(c.r, c.g, c.b, c.a); }

eui::Node absolute(float w, float h) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(0);
    n.top = eui::px(0);
    n.width = eui::px(w);
    // A height of 0 leaves the node's own default in place; the labels are spawned this way, with
    // only their width fixed.
    if (h > 0) n.height = eui::px(h);
    n.flex_shrink = 0;
    return n;
}

// Only the visibility changes. The node keeps its last picture, size and place until show_scene
// hands it out again.
void hide(World& world, Entity e) {
    if (auto v = world.get_mut<Visibility>(e)) ui::set_shown(v, false);
}

void set_size(World& world, Entity e, float w, float h) {
    auto node = world.get_mut<eui::Node>(e);
    if (!node) return;
    // The comparison reads through get(), so the writing access below is reached only when a side
    // differs.
    if (!(node.get().width == eui::px(w)) || !(node.get().height == eui::px(h))) {
        node->width = eui::px(w);
        node->height = eui::px(h);
    }
}

void set_display(World& world, Entity e, bool laid_out) {
    auto node = world.get_mut<eui::Node>(e);
    const eui::Display d = laid_out ? eui::Display::Flex : eui::Display::None;
    if (node && node.get().display != d) node->display = d;
}

void set_background(World& world, Entity e, Color c) {
    if (auto b = world.get_mut<eui::BackgroundColor>(e)) b.set_if_neq(eui::BackgroundColor{c});
}

void show_sprite(World& world, Entity e, const SceneSprite& s, float scale) {
    if (auto image = world.get_mut<eui::ImageNode>(e)) {
        ui::set_sprite(image, s.sprite);
        if (image.get().flip_x != s.flip) image->flip_x = s.flip;
        ui::set_tint(image, color_of(s.tint));
    }
    // The same node may have shown a rectangle before, and its colour would stay visible behind
    // the sprite if it were not made transparent.
    set_background(world, e, Color{0, 0, 0, 0});
    const auto [w, h] = scene_sprite_size(s.sprite);
    // Two scales multiply, the sprite's own and the stage's: a 16 by 16 sprite at 1.5 on a stage
    // of scale 2 becomes 48 by 48.
    set_size(world, e, w * s.scale * scale, h * s.scale * scale);
    place_node(world, e, scale * s.x, scale * s.y);
}

void show_rect(World& world, Entity e, const SceneRect& r, float scale) {
    // A flat colour: the node's own background, with no picture over it.
    if (auto image = world.get_mut<eui::ImageNode>(e)) {
        const eui::ImageNode& now = image.get();
        // Picture, atlas and flip are what a sprite shown earlier on this node can leave behind.
        // They are cleared on a copy, which keeps the image node's other fields, and a node that
        // is already plain is skipped.
        if (now.image || now.atlas || now.flip_x) {
            eui::ImageNode plain = now;
            plain.image = {};
            plain.atlas.reset();
            plain.flip_x = false;
            image.set_if_neq(std::move(plain));
        }
    }
    set_background(world, e, color_of(r.colour));
    set_size(world, e, scale * r.width, scale * r.height);
    place_node(world, e, scale * r.x, scale * r.y);
}

void show_key(World& world, const Vignette::KeyGroup& g, const SceneKeyPress& k, float scale) {
    // The group is 80 by 14 with its content centred, so taking off 40 and 7 puts the chip's
    // middle on the key's point whatever the label's width. A pressed key sits one unit lower. At
    // scale 2, a key at (30, 20) gets left 20 and top 33, or 34 while pressed.
    place_node(world, g.group, scale * k.x - 40, scale * k.y - (k.pressed ? 6 : 7));
    if (auto text = world.get_mut<engine::text::Text>(g.text)) ui::set_text(text, k.key.label ? *k.key.label : "");
    // Label and arrow share one chip. The arrow is taken out of the layout rather than just
    // hidden, so it uses no room beside a label; without a label the text is emptied instead.
    set_display(world, g.arrow, !k.key.label);
    if (!k.key.label)
        if (auto turn = world.get_mut<eui::UiTransform>(g.arrow)) {
            // Degrees to radians. The atan2 below also brings the angle into the range from minus
            // pi to pi, so 270 degrees is stored as about -1.571.
            const float radians = k.key.degrees * 0.017453292f;
            // The turn from its cosine and sine, as the angle's own direction.
            const float rotation = std::atan2(std::sin(radians), std::cos(radians));
            if (turn.get().rotation != rotation) turn->rotation = rotation;
        }
    if (auto backing = world.get_mut<eui::ImageNode>(g.backing))
        ui::set_tint(backing, k.pressed ? kBackingPressed : kWhiteColor);
}

void show_label(World& world, Entity e, const SceneLabel& l, float scale) {
    // Labels are 40 wide with centred text, so taking off 20 makes the scaled l.x their middle.
    // The two numbers must change together with the width given in spawn_scene_stage.
    place_node(world, e, scale * l.x - 20, scale * l.y - 6);
    if (auto text = world.get_mut<engine::text::Text>(e)) ui::set_text(text, l.text);
    if (auto colour = world.get_mut<engine::text::TextColor>(e)) ui::set_tint(colour, color_of(l.colour));
}

}  // namespace

PoolSizes scene_pool_sizes(std::uint8_t kind, std::uint8_t arg, const KeyHints& keys) {
    const float length = scene_length(kind, arg);
    PoolSizes most;
    // Counting needs no depth order: one canvas, its layers reused sample after sample.
    scenes::SceneCanvas c;
    c.keys = &keys;
    // At thirty samples a second, 330 samples cap the walk at eleven seconds. A shorter scene ends
    // it earlier: one of 4 seconds is counted for i from 0 to 119, as sample 120 falls exactly on
    // its length.
    for (int i = 0; i < 330; ++i) {
        const float t = static_cast<float>(i) / 30.0f;
        if (!(t < length)) break;
        // The canvas lives across samples, so the counts hold only as long as run_script starts
        // each one with empty layers.
        scenes::run_script(c, kind, arg, t);
        PoolSizes now;
        const auto count = [&](const SceneItem& item) {
            // The cases are positions in the SceneItem variant: 0 and 1 draw on the image pool, 2
            // on the key pool, the rest on the labels. Reordering or adding alternatives needs a
            // matching change here, while show_scene chooses by type.
            switch (item.index()) {
                case 0:
                case 1: ++now.images; break;
                case 2: ++now.keys; break;
                default: ++now.labels; break;
            }
        };
        for (const auto* layer : {&c.ground, &c.effects, &c.overlay})
            for (const SceneItem& item : *layer) count(item);
        for (const auto& [depth, item] : c.actors) count(item);
        // Each maximum stands alone and may come from a different moment: 5 images with 1 key,
        // then 3 images with 2 keys, gives 5 and 2.
        most.images = std::max(most.images, now.images);
        most.keys = std::max(most.keys, now.keys);
        most.labels = std::max(most.labels, now.labels);
    }
    return most;
}

void spawn_scene_stage(engine::ChildSpawner& parent, const assets::GameAssets& assets, pause::HelpTopic topic,
                       const KeyHints& keys, float scale, bool touch) {
    const PoolSizes sizes = scene_pool_sizes(topic.kind, topic.arg, keys);
    eui::Node stage;
    stage.width = eui::px(kSceneWidth * scale);
    stage.height = eui::px(kSceneHeight * scale);
    stage.flex_shrink = 0;
    stage.overflow = eui::Overflow::clip();
    engine::EntityCommands stage_node =
        parent.spawn(stage, eui::BackgroundColor{engine::render::srgb(0.06f, 0.04f, 0.09f, 1)}, eui::Pickable::ignore());
    Vignette v;
    v.keys = keys;
    v.scale = scale;
    v.topic = topic;
    engine::ChildSpawner in(parent.commands().world(), stage_node.id());
    // Two nodes beyond the sampled maximum leave room for a moment between samples that shows more
    // images. Keys and labels get no such spare.
    for (std::size_t i = 0; i < sizes.images + 2; ++i)
        v.image_pool.push_back(in.spawn(absolute(16, 16), sprites::sprite_image_node(assets, 0),
                                        eui::BackgroundColor{}, Visibility::Hidden, eui::Pickable::ignore())
                                   .id());
    const ui::TextLook key_look{touch ? 8.0f : 6.5f, engine::render::srgb(0.16f, 0.12f, 0.2f, 1), ui::Shadow::None};
    for (std::size_t i = 0; i < sizes.keys; ++i) {
        // show_key's offsets of 40 and 7 are half of this size, so the two places must agree.
        eui::Node group = absolute(80, 14);
        group.align_items = eui::AlignItems::Center;
        group.justify_content = eui::JustifyContent::Center;
        engine::EntityCommands g = in.spawn(group, Visibility::Hidden, eui::Pickable::ignore());
        engine::ChildSpawner gs(in.commands().world(), g.id());
        eui::Node chip;
        chip.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
        chip.align_items = eui::AlignItems::Center;
        chip.justify_content = eui::JustifyContent::Center;
        chip.flex_shrink = 0;
        Vignette::KeyGroup k;
        k.group = g.id();
        engine::EntityCommands c = gs.spawn(chip, eui::Pickable::ignore());
        engine::ChildSpawner cs(gs.commands().world(), c.id());
        k.backing = ui::spawn_frame(cs, assets, ui::pictures::kKeyCap, 3).id();
        k.text = ui::spawn_text(cs, "", key_look).id();
        // show_key turns the arrow through its UiTransform and leaves an arrow without one
        // unturned, so the component has to be inserted here.
        k.arrow = ui::spawn_picture(cs, assets, ui::pictures::kArrow, 7, 7, key_look.color).insert(eui::UiTransform{}).id();
        v.key_pool.push_back(k);
    }
    ui::TextLook label_look{touch ? 9.5f : 8.0f, engine::render::srgb(1.0f, 0.831f, 0.298f, 1)};
    label_look.justify = engine::text::Justify::Center;
    for (std::size_t i = 0; i < sizes.labels; ++i)
        v.label_pool.push_back(ui::spawn_text(in, "", label_look, absolute(40, 0)).insert(Visibility::Hidden).id());
    // Inserted last, because the move hands over the pools and they must be complete by then.
    stage_node.insert(std::move(v));
}

std::optional<float> parse_scene_time(std::optional<std::string_view> value) {
    if (!value || value->empty()) return std::nullopt;
    std::string_view text = *value;
    bool negative = false;
    // from_chars accepts a minus sign but no plus, so either is stripped here and a minus is put
    // back at the end: "+1.5" gives 1.5 and "-2" gives -2, but "+-2" gives nothing.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        // A second sign is no number.
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    float out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    // The number must use up the whole text: "3s" stops at the s and gives nothing, as does a
    // value outside float's range.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return negative ? -out : out;
}

void show_scene(World& world, const Vignette& stage, const std::vector<SceneItem>& items) {
    // One cursor for each pool: the nth item of a sort takes the nth node. A node can therefore
    // stand for a different item from one call to the next, which is why the show functions set
    // every property that may differ. Sprites and rectangles share a cursor and so keep their
    // order among themselves.
    std::size_t image = 0, key = 0, label = 0;
    const float s = stage.scale;
    for (const SceneItem& item : items) {
        if (const auto* sprite = std::get_if<SceneSprite>(&item)) {
            // The cursor moves only when a node was free, so it stops at the pool's size and the
            // loops at the end hide exactly the nodes not handed out.
            if (image < stage.image_pool.size()) show_sprite(world, stage.image_pool[image++], *sprite, s);
        } else if (const auto* rect = std::get_if<SceneRect>(&item)) {
            if (image < stage.image_pool.size()) show_rect(world, stage.image_pool[image++], *rect, s);
        } else if (const auto* press = std::get_if<SceneKeyPress>(&item)) {
            if (key < stage.key_pool.size()) show_key(world, stage.key_pool[key++], *press, s);
        } else if (const auto* text = std::get_if<SceneLabel>(&item)) {
            if (label < stage.label_pool.size()) show_label(world, stage.label_pool[label++], *text, s);
        }
    }
    for (; image < stage.image_pool.size(); ++image) hide(world, stage.image_pool[image]);
    for (; key < stage.key_pool.size(); ++key) hide(world, stage.key_pool[key].group);
    for (; label < stage.label_pool.size(); ++label) hide(world, stage.label_pool[label]);
}

// Pool nodes start hidden and are hidden again when left over, so placing one is also what makes
// it visible.
void place_node(World& world, Entity node, float x, float y) {
    if (auto n = world.get_mut<eui::Node>(node)) {
        if (!(n.get().left == eui::px(x))) n->left = eui::px(x);
        if (!(n.get().top == eui::px(y))) n->top = eui::px(y);
    }
    if (auto v = world.get_mut<Visibility>(node)) ui::set_shown(v, true);
}

}  // namespace kestrova::client::tutorial
