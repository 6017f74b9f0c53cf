// The battle-royale HUD's per-frame systems. Each writes a value only when it
// differs, and rebuilds a container's children only when what it shows has
// changed, so a still frame costs the layout nothing.

#include "client/hud/br_systems.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/follow.hpp"
#include "client/hud/br_feed.hpp"
#include "client/hud/br_hud.hpp"
#include "client/hud/br_items.hpp"
#include "client/hud/br_status.hpp"
#include "client/hud/br_team.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/session/player_names.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::br_hud {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::Entity;
using engine::Mut;
using engine::With;
using engine::render::Color;

Color colour_of(const Rgb& c, float alpha = 1.0f) { return engine::render::srgb(c[0], c[1], c[2], alpha); }

// English stands in while there is no Settings resource.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Gives null both without a match and for a match of another mode, so one test covers both.
// Callers may then rely on gas_reading and radar_reading to return a value, since these test for
// the same BrState.
const session::Match* br_match(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    return match && core::mode_as<core::BrState>(match->game) ? match : nullptr;
}

// Without a Spectate resource the default one is used, so there is still an answer before anyone
// has chosen whom to watch.
std::optional<std::size_t> followed_slot(const engine::World& world, const core::Game& game) {
    const auto* spectate = world.get_resource<camera::Spectate>();
    return camera::watched_slot(game, spectate ? *spectate : camera::Spectate{});
}

ViewBox view_box(const camera::View& view) { return {view.scroll[0], view.scroll[1], view.cols, view.rows}; }

// The pointer leads into the entity's own Children component, and is null when there is none. Use
// it at once and don't keep it between frames.
const std::vector<Entity>* children_of(const engine::World& world, Entity e) {
    const auto* c = world.get<engine::Children>(e);
    return c ? &c->list : nullptr;
}

// Like the setters below, does nothing when the entity lacks the component, so callers need not
// check what a child is made of.
void set_text(engine::World& world, Entity e, std::string_view value) {
    if (auto text = world.get_mut<tx::Text>(e)) ui::set_text(text, value);
}
void set_text_colour(engine::World& world, Entity e, const Color& colour) {
    if (auto c = world.get_mut<tx::TextColor>(e)) ui::set_tint(c, colour);
}
void set_background(engine::World& world, Entity e, const Color& colour) {
    if (auto bg = world.get_mut<eui::BackgroundColor>(e)) bg.set_if_neq(eui::BackgroundColor{colour});
}
void set_display(engine::World& world, Entity e, bool shown) {
    const auto d = shown ? eui::Display::Flex : eui::Display::None;
    // The value is compared through get() first and written only on a difference, which is what
    // spares the layout on a still frame.
    if (auto node = world.get_mut<eui::Node>(e); node && node.get().display != d) node->display = d;
}
// Shows a pooled node at a place on the HUD canvas.
void place(engine::World& world, Entity e, float left, float top) {
    auto node = world.get_mut<eui::Node>(e);
    if (!node) return;
    // The changes go into a copy that is then compared as a whole, so an unmoved node is not
    // written. Setting Flex here also brings back a node that an earlier frame hid.
    eui::Node n = node.get();
    n.display = eui::Display::Flex;
    n.left = eui::px(left);
    n.top = eui::px(top);
    node.set_if_neq(n);
}

// Gathers the entities first, so callers change nodes after the query has finished. The marker's
// value is unused; only its type selects the nodes.
std::vector<Entity> entities_with(engine::World& world, auto marker) {
    std::vector<Entity> out;
    world.query<With<decltype(marker)>>().each([&](Entity e) { out.push_back(e); });
    return out;
}

void update_br_status(engine::World& world) {
    const auto* match = br_match(world);
    if (!match) return;
    const core::Game& game = match->game;
    const Lang lang = lang_of(world);
    if (const auto e = world.query<With<AliveText>, tx::Text>().single()) set_text(world, *e, alive_text(game, lang));
    if (const auto e = world.query<With<GasText>, tx::Text>().single()) {
        // The reading is used without a test because br_match has already established the BrState
        // it depends on. The same holds for the radar below.
        const std::optional<Reading> gas = gas_reading(game, lang);
        set_text(world, *e, gas->text);
        set_text_colour(world, *e, colour_of(gas->colour));
    }
    const std::optional<RadarReading> radar = radar_reading(game, lang);
    if (const auto e = world.query<With<RadarText>, tx::Text>().single()) set_text(world, *e, radar->text);
    if (const auto e = world.query<With<RadarFill>, eui::Node>().single()) {
        auto node = world.get_mut<eui::Node>(*e);
        // The fill is capped at 1 so that the gauge cannot grow past its track.
        const eui::Val w = eui::percent(std::min(radar->fill, 1.0f) * 100.0f);
        if (node.get().width != w) node->width = w;
    }
}

// What the icon row was last built for. valid starts false so that the first row is a miss even if
// a player's key happened to equal the default one.
struct ItemsCache {
    bool valid = false;
    ItemsKey key;
    Entity row;
};

// Fills an empty row: three icons each followed by a count, then the special power-ups without
// counts. The caller takes codes and key from the same player, so a change in the icons also
// changes the key and brings a rebuild.
void spawn_items(engine::World& world, engine::Commands& commands, Entity row, const ItemsKey& key,
                 const std::vector<std::uint8_t>& codes) {
    const auto& assets = world.resource<assets::GameAssets>();
    const float size = ui::touch_or(8.0f, 9.5f);
    engine::ChildSpawner r(commands.world(), row);
    const auto icon = [&](sprites::SpriteId id) {
        eui::Node n;
        n.width = n.height = eui::px(11);
        r.spawn(n, sprites::sprite_image_node(assets, id));
    };
    // This order must match the sprites that follow kBombsIcon, since one index picks both the
    // icon and the count.
    const std::uint8_t counts[] = {key.bombs, key.fire, key.speed};
    for (std::uint8_t i = 0; i < 3; ++i) {
        icon(kBombsIcon + i);
        eui::Node n;
        n.margin.right = eui::px(2);
        r.spawn(n, tx::Text{std::to_string(counts[i])}, tx::TextFont{tx::FontId{}, size},
                tx::TextColor{engine::render::srgb(1, 1, 1)});
    }
    for (const std::uint8_t code : codes) icon(item_sprite(code));
}

void update_breath_and_items(engine::World& world, engine::Commands& commands) {
    const auto* match = br_match(world);
    if (!match) return;
    const core::Game& game = match->game;
    // The gauge and row follow the watched player, so a spectator sees the state of whoever is on
    // screen and not their own.
    const auto slot = followed_slot(world, game);
    if (!slot) return;
    // The slot is used as an index without a check, so followed_slot has to give one inside the
    // players list.
    const core::Player& p = game.players[*slot];

    // The cache names the row it was built for: a new HUD's empty row is a
    // miss even when the player and the counts are the same as before.
    auto& cache = world.local<ItemsCache>();
    if (const auto row = world.query<With<ItemsRow>>().single()) {
        const ItemsKey key = items_key(*slot, p);
        if (!cache.valid || cache.key != key || cache.row != *row) {
            // The cache is set and the old icons removed before the new ones are spawned; without
            // the removal the row would show both sets.
            cache = {true, key, *row};
            if (const auto* kids = children_of(world, *row))
                for (const Entity child : *kids) commands.entity(child).despawn();
            spawn_items(world, commands, *row, key, special_codes(p));
        }
    }
    if (const auto box = world.query<With<BreathBox>, engine::Without<BreathFillUi>, eui::Node>().single()) {
        // The gauge is hidden at full breath and for a dead player. The breath is read from
        // p.health, with kFullBreath as its full value.
        set_display(world, *box, p.health < kFullBreath && p.alive);
        static const Names kLabel{"FÔLEGO", "BREATH", "ALIENTO"};
        // The label is set again each frame, so a change of language shows without a rebuild. It
        // must be the box's first child.
        if (const auto* kids = children_of(world, *box); kids && !kids->empty())
            set_text(world, kids->front(), pick(kLabel, lang_of(world)));
    }
    if (const auto fill = world.query<With<BreathFillUi>, engine::Without<BreathBox>, eui::Node>().single()) {
        // One fraction drives both the width and the colour: 3600 of 7200 gives a half-wide bar in
        // the middle of the blend.
        const float t = breath_fraction(p.health);
        if (auto node = world.get_mut<eui::Node>(*fill); node.get().width != eui::percent(100.0f * t))
            node->width = eui::percent(100.0f * t);
        const Rgba c = breath_colour(t);
        set_background(world, *fill, engine::render::srgb(c.r, c.g, c.b, c.a));
    }
}

// The feed's one clock: rows are stamped with it and their age is measured against it, so both
// uses must stay on the same time.
float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

// Builds a dark box with one shadowed text child, stamped with the time given. The box ignores the
// pointer, so it does not take clicks meant for what lies under it. The new entity is returned so
// that the caller can count it within the same frame.
Entity spawn_feed_row(engine::Commands& commands, Entity container, const FeedLine& line, float now) {
    eui::Node box;
    box.padding = eui::UiRect::axes(eui::px(3), eui::px(1));
    const float size = ui::touch_or(7.0f, 8.5f);
    return commands
        .spawn(DeathRow{now}, box, eui::BackgroundColor{engine::render::srgb(0.07f, 0.05f, 0.10f, 0.72f)},
               eui::Pickable::ignore())
        .set_parent(container)
        .with_children([&](engine::ChildSpawner& r) {
            r.spawn(eui::Node{}, tx::Text{line.text}, tx::TextFont{tx::FontId{}, size},
                    tx::TextColor{colour_of(line.colour)},
                    tx::TextShadow{engine::render::srgb(0, 0, 0, 1), {1, 1}});
        })
        .id();
}

// Works in three steps: list the rows on show, drop those past their life, then add one row per
// event that has a sentence. The local list is kept in step by hand, because the limit is applied
// against it and not against the tree.
void update_death_feed(engine::World& world, engine::Commands& commands) {
    const auto* match = br_match(world);
    if (!match) return;
    const auto container = world.query<With<DeathFeed>>().single();
    if (!container) return;
    // The list keeps the order of the children, and new rows go to its end, so the front is taken
    // as the oldest.
    std::vector<Entity> rows;
    if (const auto* kids = children_of(world, *container))
        for (const Entity child : *kids)
            if (world.has<DeathRow>(child)) rows.push_back(child);

    const float now = real_now(world);
    // Goes over every DeathRow and not just this container's, so a row elsewhere expires too. An
    // expired row also has to leave the list, or it would still count towards the limit and could
    // be despawned a second time.
    world.query<const DeathRow>().each([&](Entity e, const DeathRow& row) {
        if (now - row.created <= kFeedRowLife) return;
        commands.entity(e).despawn();
        std::erase(rows, e);
    });

    const auto* events = world.get_resource<session::FrameEvents>();
    // This comes after the expiry, so old rows go away even when there are no events to read.
    if (!events) return;
    const Lang lang = lang_of(world);
    for (const core::GameEvent& event : events->events) {
        const std::optional<FeedLine> line = feed_line(*match, event, lang);
        if (!line) continue;
        // Rows of this frame count too, so a burst of events keeps the newest four.
        if (rows.size() >= kFeedRows) {
            // With rows A, B and C standing and three new lines D, E and F, D fills the fourth
            // place, E pushes out A and F pushes out B.
            commands.entity(rows.front()).despawn();
            rows.erase(rows.begin());
        }
        rows.push_back(spawn_feed_row(commands, *container, *line, now));
    }
}

// What the spectate panel was last built for; the holder is part of it, so a
// new HUD's empty holder gets its panel the first time it shows.
struct SpectateCache {
    std::size_t slot = 0;
    std::uint8_t lang = 255;  // never shown
    Entity holder;
};

// Builds a column with two lines: the prefix beside the watched player's name in that player's
// colour, and below it the hint on how to switch. It runs only when SpectateCache misses, so
// anything new that the panel depends on needs a field there as well.
void spawn_spectate_panel(engine::Commands& commands, Entity holder, const session::Match& match, Lang lang,
                          std::size_t slot) {
    static const Names kPrefix{"ASSISTINDO", "WATCHING", "VIENDO"};
    static const Names kHint{"bomba / detonar: trocar", "bomb / detonate: switch", "bomba / detonar: cambiar"};
    const Color grey = engine::render::srgb(200.0f / 255, 190.0f / 255, 210.0f / 255);
    // Touch layouts get larger text for both lines.
    const bool touch = ui::touch_layout();
    const float size = touch ? 9.5f : 8.0f;
    const float hint_size = touch ? 7.5f : 6.0f;
    eui::Node panel;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.padding = eui::UiRect::axes(eui::px(4), eui::px(2));
    panel.align_items = eui::AlignItems::Center;
    engine::ChildSpawner h(commands.world(), holder);
    h.spawn(panel, eui::BackgroundColor{engine::render::srgb(0.07f, 0.05f, 0.10f, 0.75f)})
        .with_children([&](engine::ChildSpawner& p) {
            eui::Node line;
            line.column_gap = eui::px(4);
            p.spawn(line).with_children([&](engine::ChildSpawner& l) {
                l.spawn(eui::Node{}, tx::Text{pick(kPrefix, lang)}, tx::TextFont{tx::FontId{}, size},
                        tx::TextColor{grey});
                l.spawn(eui::Node{}, tx::Text{session::player_display_name(match, lang, slot)},
                        tx::TextFont{tx::FontId{}, size},
                        tx::TextColor{colour_of(player_colour(match.game, slot))});
            });
            p.spawn(eui::Node{}, tx::Text{pick(kHint, lang)}, tx::TextFont{tx::FontId{}, hint_size},
                    tx::TextColor{grey});
        });
}

void update_spectate_line(engine::World& world, engine::Commands& commands) {
    const auto holder = world.query<With<SpectateText>, eui::Node>().single();
    // The match is taken directly and not through br_match, so that in another mode the function
    // still goes on to hide the holder.
    const auto* match = world.get_resource<session::Match>();
    if (!holder || !match) return;
    const core::Game& game = match->game;
    const auto local = local_player(*match);
    // The local slot may lie past the players, so its range is tested before it is used as an
    // index. Only a dead local player counts as watching.
    const bool watching = core::mode_as<core::BrState>(game) && local && *local < game.players.size() &&
                          !game.players[*local].alive;
    const auto followed = watching ? followed_slot(world, game) : std::nullopt;
    // Nothing is shown while the view is still on the local player, or once the match is over.
    const bool shown = followed && *followed != *local && game.phase.kind != core::PhaseKind::MatchOver;
    set_display(world, *holder, shown);
    if (!shown) return;
    const Lang lang = lang_of(world);
    auto& cache = world.local<SpectateCache>();
    // A hidden panel keeps its children and its cache entry, so showing it again for the same
    // player and language needs no rebuild.
    if (cache.lang == static_cast<std::uint8_t>(lang) && cache.slot == *followed && cache.holder == *holder) return;
    cache = {*followed, static_cast<std::uint8_t>(lang), *holder};
    if (const auto* kids = children_of(world, *holder))
        for (const Entity child : *kids) commands.entity(child).despawn();
    spawn_spectate_panel(commands, *holder, *match, lang, *followed);
}

void update_downed_text(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto holder = world.query<With<DownedText>, eui::Node>().single();
    // With nobody of this machine in the match there is nothing to tell.
    if (!match || !holder || !local_player(*match)) return;
    const std::optional<std::string> text = downed_text(*match, lang_of(world));
    // Having no text means the local player is not lying downed, and the notice is hidden until
    // there is text again.
    set_display(world, *holder, text.has_value());
    if (!text) return;
    if (const auto* kids = children_of(world, *holder); kids && !kids->empty()) set_text(world, kids->front(), *text);
}

void update_ally_arrows(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* view = world.get_resource<camera::View>();
    if (!match || !view) return;
    const core::Game& game = match->game;
    // No value and an empty list differ: without a value the nodes are left as they are, while an
    // empty list makes the loop below hide each of them.
    const auto arrows = ally_arrows(game, followed_slot(world, game), view_box(*view));
    if (!arrows) return;
    // Counts the arrows handed out. Nodes are filled in query order and those left over are
    // hidden; arrows beyond the number of nodes are not drawn.
    std::size_t k = 0;
    for (const Entity node : entities_with(world, AllyArrow{})) {
        if (k >= arrows->size()) {
            set_display(world, node, false);
            continue;
        }
        const ArrowPlace& a = (*arrows)[k++];
        // Moves from the arrow's point to the node's top left corner, then rounds so that the node
        // sits on whole pixels of the canvas.
        place(world, node, std::round(a.x - 13), std::round(a.y - 6));
        const auto* kids = children_of(world, node);
        if (!kids || kids->size() < 2) continue;
        const Entity image = (*kids)[0];
        if (auto tf = world.get_mut<eui::UiTransform>(image)) {
            eui::UiTransform next = tf.get();
            // The image is turned a quarter further than the angle, so an angle of 0 becomes a
            // rotation of about 1.57 radians. Only the image turns; the distance text beside it
            // stays upright.
            next.rotation = a.angle + std::numbers::pi_v<float> / 2;
            tf.set_if_neq(next);
        }
        if (const auto* boxes = children_of(world, image))
            for (std::size_t i = 2; i < boxes->size(); ++i) set_background(world, (*boxes)[i], colour_of(a.colour));
        set_text(world, (*kids)[1], std::to_string(a.distance));
    }
}

void update_team_rows(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const auto rows = team_rows(*match, lang_of(world), followed_slot(world, match->game));
    // Without a value there is no team panel to fill, and the rows stay untouched.
    if (!rows) return;
    std::vector<std::pair<Entity, std::size_t>> nodes;
    world.query<const TeamRow>().each([&](Entity e, const TeamRow& r) { nodes.emplace_back(e, r.index); });
    for (const auto& [node, index] : nodes) {
        const auto* kids = children_of(world, node);
        // A row finds its reading by its own index and not by query order, so each node keeps its
        // place in the panel. One without a reading, or without its three children, is skipped and
        // keeps its last contents.
        if (index >= rows->size() || !kids || kids->size() < 3) continue;
        const RowReading& r = (*rows)[index];
        set_background(world, (*kids)[0], colour_of(r.swatch));
        set_text(world, (*kids)[1], r.name);
        set_text_colour(world, (*kids)[1], colour_of(r.name_colour));
        set_text(world, (*kids)[2], r.status);
        set_text_colour(world, (*kids)[2], colour_of(r.status_colour));
    }
}

void update_ally_tags(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* view = world.get_resource<camera::View>();
    if (!match || !view) return;
    const core::Game& game = match->game;
    const Lang lang = lang_of(world);
    const std::vector<TagPlace> tags = ally_tags(game, followed_slot(world, game), view_box(*view));
    // A teammate at a side of the view keeps its whole name on screen.
    const float most_left = std::max(static_cast<float>(view->cols) * 16.0f - 60.0f, 0.0f);
    std::size_t k = 0;
    for (const Entity node : entities_with(world, AllyTag{})) {
        // Tags are handed out like the arrows: nodes without a teammate are hidden, and teammates
        // beyond the number of nodes get no tag.
        if (k >= tags.size()) {
            set_display(world, node, false);
            continue;
        }
        const TagPlace& t = tags[k++];
        // Half of the 60 kept free above is taken off to centre the tag on its point. A teammate
        // at x = 10 would start at -20 and is held at 0.
        place(world, node, std::clamp(std::round(t.x - 30), 0.0f, most_left), std::round(t.y - 5));
        if (const auto* kids = children_of(world, node); kids && !kids->empty()) {
            set_text(world, kids->front(), session::player_display_name(*match, lang, t.slot));
            // Uses the team's colour and not the slot's, with the same mask as player_colour, so a
            // tag matches the colour its team has elsewhere in the HUD.
            set_text_colour(world, kids->front(), colour_of(ui::palette_rgb(game.players[t.slot].team & 7)));
        }
    }
}

}  // namespace

// The chain fixes the order, with build_system first so that the tree is made before the others
// look for its nodes. An update that does not find its node skips it, so none of them depends on
// the whole tree being there. The feed, spectate line and icon row make their own children later,
// from within their updates.
engine::SystemConfigs br_hud_chain() {
    return engine::chain(build_system(), update_br_status, update_breath_and_items, update_death_feed,
                         update_spectate_line, update_downed_text, update_ally_arrows, update_team_rows,
                         update_ally_tags);
}

}  // namespace kestrova::client::br_hud
