/*
 * Turns the events of a frame into kill feed rows and short texts that float over the arena.
 * plan_feed decides what to show from plain data without touching the world, and update_kill_feed
 * then spawns that plan as UI entities under the HUD frame and its KillFeed strip. Each row and
 * text stores its creation time, and age_kill_feed compares it with the same clock to move, fade
 * and remove them. The three systems run as a chain: make the strip, fill it, age what is in it.
 */
#include "client/hud/feed/feed.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/feed/systems.hpp"
#include "client/hud/hud.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::feed {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
namespace ev = core::ev;
using engine::render::srgb;

constexpr std::array<float, 3> kCalloutGold{1.0f, 214 / 255.0f, 80 / 255.0f};
// The ring round a floating text: the pale item colours over a pale floor
// or a brown rock wall read by their edge, on every theme.
const engine::render::Color kInk = srgb(0.07f, 0.05f, 0.10f, 1);

// By Item, in its order.
const std::array<Names, core::kItemCount>& item_texts() {
    static const std::array<Names, core::kItemCount> kTexts{{
        {"+1 DINAMITE", "+1 DYNAMITE", "+1 DINAMITA"},
        {"+1 FOGO", "+1 FIRE", "+1 FUEGO"},
        {"FOGO MÁXIMO!", "MAX FIRE!", "¡FUEGO MÁXIMO!"},
        {"+ VELOCIDADE", "+ SPEED", "+ VELOCIDAD"},
        {"CHUTE!", "KICK!", "¡PATADA!"},
        {"LUVA!", "GLOVE!", "¡GUANTE!"},
        {"DETONADOR!", "REMOTE!", "¡DETONADOR!"},
        {"BROCA!", "DRILL!", "¡TALADRO!"},
        {"MALDIÇÃO!", "CURSED!", "¡MALDICIÓN!"},
        {"ROLO DE TINTA!", "PAINT ROLLER!", "¡RODILLO!"},
        {"PICARETA!", "PICKAXE!", "¡PICO!"},
        {"CAPACETE!", "HARD HAT!", "¡CASCO!"},
        {"CANÁRIO!", "CANARY!", "¡CANARIO!"},
        {"BOTA DE BORRACHA!", "RUBBER BOOTS!", "¡BOTAS DE GOMA!"},
        {"PÓLVORA NEGRA!", "BLACK POWDER!", "¡PÓLVORA NEGRA!"},
        {"+1 VIDA", "+1 LIFE", "+1 VIDA"},
        {"+30 S", "+30 S", "+30 S"},
        {"AMOSTRA!", "SAMPLE!", "¡MUESTRA!"},
        {"CHAVE!", "KEY!", "¡LLAVE!"},
    }};
    return kTexts;
}

const std::array<Names, 3>& multi_kill_texts() {
    static const std::array<Names, 3> kTexts{{
        {"DUPLO!", "DOUBLE!", "¡DOBLE!"},
        {"TRIPLO!", "TRIPLE!", "¡TRIPLE!"},
        {"MASSACRE!", "RAMPAGE!", "¡MASACRE!"},
    }};
    return kTexts;
}

// Campaign deaths make rows, but campaign multi-kills get no callout: that mode is the one
// difference from makes_callouts.
bool makes_rows(core::Mode mode) {
    return mode == core::Mode::Deathmatch || mode == core::Mode::GoldRush || mode == core::Mode::Paint ||
           mode == core::Mode::Campaign;
}
bool makes_callouts(core::Mode mode) {
    return mode == core::Mode::Deathmatch || mode == core::Mode::GoldRush || mode == core::Mode::Paint;
}

// Whether any part of the player's cell is inside the visible arena.
bool cell_in_view(const camera::View& view, const core::Player& p) {
    // Positions hold 256 units to a cell and a cell is 16 wide, so the shift drops the part within
    // the cell: x = 1920 is cell 7, whose left edge is at 112. The strict comparisons below leave
    // out a cell that only touches the view's border.
    const float cx = 16.0f * static_cast<float>(p.x >> 8);
    const float cy = 16.0f * static_cast<float>(p.y >> 8);
    const float x0 = view.scroll[0], y0 = view.scroll[1];
    return cx + 16 > x0 && cy + 16 > y0 && cx < x0 + 16.0f * static_cast<float>(view.cols) &&
           cy < y0 + 16.0f * static_cast<float>(view.rows);
}

std::uint32_t outfit_portrait(std::size_t row) {
    // Rows past 105 fall back to portrait 0 and the index stops at 67. The cap matters because
    // killer portraits start at 9587 and victim portraits at 9655, exactly 68 later: an index of
    // 68 would turn a killer's face into the first victim one.
    return row > 105 ? 0 : std::min<std::uint32_t>(protocol::cosmetic_kind_index(row), 67);
}

// A text line's height for its font size, a little over what the default
// font lays out (1.19), so the bottom bound keeps the whole line inside.
constexpr float kLineHeight = 1.25f;

}  // namespace

// Keeps a text inside the arena for its whole flight. With 13 rows and size 10 the lowest top is
// kArenaTop + 208 - 12.5, while the upper bound leaves kFloatRise of room for the climb still to
// come. The upper bound is applied last, so it wins when the view is too short for both.
float floating_top(float top, float font_size, std::int32_t view_rows) {
    const float lowest = kArenaTop + 16.0f * static_cast<float>(view_rows) - kLineHeight * font_size;
    return std::max(std::min(top, lowest), kArenaTop + kFloatRise);
}

const std::string& item_text(core::Item item, Lang lang) {
    // An item value beyond the table reads entry 0 instead of running off the array.
    const auto i = static_cast<std::size_t>(item);
    return pick(item_texts()[i < item_texts().size() ? i : 0], lang);
}

std::array<float, 3> item_colour(core::Item item) {
    if (item == core::Item::FullFire) return {1.0f, 0.8f, 0.3f};
    if (item == core::Item::Curse) return {0.85f, 0.55f, 1.0f};
    return {0.75f, 0.95f, 1.0f};
}

const std::string& multi_kill_text(std::uint8_t count, Lang lang) {
    // Counts of 2 and 3 have their own words; any other count takes the last one.
    const std::size_t i = count == 2 ? 0 : count == 3 ? 1 : 2;
    return pick(multi_kill_texts()[i], lang);
}

std::string score_text(std::int32_t points) {
    if (points > 0) return "+" + std::to_string(points);
    if (points == 0) return "0";
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    return "-" + std::to_string(-std::int64_t(points));
}

std::uint32_t killer_portrait(std::optional<std::size_t> outfit_row, std::size_t slot) {
    if (outfit_row) return 9587 + outfit_portrait(*outfit_row);
    // Without an outfit the face follows the slot, and slots from 3 up share sprite 2327.
    return 2324 + std::uint32_t(std::min<std::size_t>(slot, 3));
}

std::uint32_t victim_portrait(std::optional<std::size_t> outfit_row, std::size_t slot) {
    if (outfit_row) return 9655 + outfit_portrait(*outfit_row);
    return 2356 + std::uint32_t(std::min<std::size_t>(slot, 3));
}

// Splits a text's life in two: it climbs at full opacity for the first 60 %, then holds its
// height, 12 above the start, and fades. With a life of 1 s, at 0.8 s the rise is 12 and the alpha
// 0.5. Nullopt means the life is over and the text should go. The life must be above zero, as the
// age is divided by it.
std::optional<FloatingPose> floating_pose(const Floating& f, float now) {
    const float u = (now - f.created) / f.life;
    if (u >= 1.0f) return std::nullopt;
    FloatingPose pose;
    pose.rise = 20.0f * std::min(u, 0.6f);
    pose.alpha = u < 0.6f ? 1.0f : 1.0f - (u - 0.6f) / 0.4f;
    return pose;
}

// Walks the events in order, so rows and texts come out in the order things happened. Events with
// no branch here are passed over.
FeedPlan plan_feed(const session::Match& match, const camera::View& view, const session::FrameEvents& events,
                   Lang lang, bool touch) {
    FeedPlan plan;
    const core::Game& game = match.game;
    // Has to be tested before at() or cell_in_view, both fed from game.players by a slot the event
    // supplies.
    const auto exists = [&](std::uint8_t slot) { return slot < game.players.size(); };
    const float x0 = view.scroll[0], y0 = view.scroll[1];
    // The player's point in HUD frame coordinates.
    const auto at = [&](std::uint8_t slot) {
        const core::Player& p = game.players[slot];
        // One cell is 256 units and 16 wide, hence the factor 16 / 256 = 0.0625. Unlike
        // cell_in_view this keeps the position within the cell, so the text follows the player
        // between cells. Scroll is taken off to get from arena to view, and 24 is added to get
        // down to HUD frame coordinates.
        return std::array<float, 2>{float(p.x) * 0.0625f - x0, float(p.y) * 0.0625f - y0 + 24};
    };
    const auto add = [&](std::string text, float size, std::array<float, 3> colour, float x, float y, float life) {
        // On touch layouts the bound is worked out with the enlarged size, but the plan stores the
        // plain one: spawn_floating_text puts it through ui::text_size itself, and an enlarged
        // size here would go through the scaling twice.
        const float top = floating_top(y, touch ? ui::large_text(size) : size, view.rows);
        plan.texts.push_back({std::move(text), size, colour, x, top, life});
    };
    for (const core::GameEvent& e : events.events) {
        if (const auto* picked = std::get_if<ev::ItemPicked>(&e)) {
            // Pickups are the one text dropped when the player's cell is out of view; the others
            // are still made and only have their height bounded.
            if (!exists(picked->player) || !cell_in_view(view, game.players[picked->player])) continue;
            const auto p = at(picked->player);
            add(item_text(picked->item, lang), 7, item_colour(picked->item), p[0], p[1] - 34, 0.9f);
        } else if (const auto* died = std::get_if<ev::PlayerDied>(&e)) {
            if (!makes_rows(game.mode)) continue;
            RowPlan row;
            row.victim = died->player;
            const auto kind = died->cause.kind;
            // A killer is named only for flame or collapse deaths owned by someone else. A player
            // caught by their own flame, or lost to another cause, gets a row with the victim
            // alone.
            if ((kind == core::DeathCauseKind::Flame || kind == core::DeathCauseKind::Collapse) &&
                died->cause.owner != died->player)
                row.killer = died->cause.owner;
            plan.rows.push_back(row);
        } else if (const auto* scored = std::get_if<ev::Scored>(&e)) {
            if (!exists(scored->player)) continue;
            const auto p = at(scored->player);
            add(score_text(scored->points), 10, ui::palette_rgb(scored->player), p[0], p[1] - 30, 1.0f);
        } else if (const auto* multi = std::get_if<ev::MultiKill>(&e)) {
            if (!makes_callouts(game.mode) || !exists(multi->player)) continue;
            const auto p = at(multi->player);
            add(multi_kill_text(multi->count, lang), 10, kCalloutGold, p[0], p[1] - 39, 1.4f);
        } else if (const auto* deposit = std::get_if<ev::DepositDone>(&e)) {
            if (!core::mode_as<core::GoldRushState>(game)) continue;
            // Over the cart at the centre of cell (7, 6), whoever banked.
            add("+" + std::to_string(deposit->amount), 10, ui::palette_rgb(deposit->player), 120 - x0,
                104 - y0 + 24 - 18, 1.2f);
        }
    }
    return plan;
}

void spawn_floating_text(engine::Entity frame, float now, engine::Commands& commands, std::string text,
                         float size, std::array<float, 3> c, float x, float y, float life) {
    // The caller passes the unscaled size; from here on it is the size for the current layout.
    size = ui::text_size(size);
    eui::Node box;
    box.position_type = eui::PositionType::Absolute;
    box.left = eui::px(x - 45);
    box.top = eui::px(y);
    box.width = eui::px(90);
    box.justify_content = eui::JustifyContent::Center;
    // The box is 90 wide and starts 45 left of x, which centres the text on the point. Floating
    // keeps this starting corner because age_kill_feed works out each position from it.
    commands.spawn(Floating{now, life, x - 45, y}, box, eui::Pickable::ignore())
        .set_parent(frame)
        .with_children([&](engine::ChildSpawner& b) {
            // The text sits on a child, not on the box: age_kill_feed moves the box and looks
            // through its children for the colour, shadow and outline to fade.
            b.spawn(eui::Node{}, tx::Text{std::move(text)}, tx::TextFont{tx::FontId{}, size},
                    tx::TextColor{srgb(c[0], c[1], c[2], 1)},
                    tx::TextShadow{engine::render::linear(0, 0, 0, 1), {1, 1}},
                    tx::TextOutline{kInk, 1}, tx::TextLayoutSettings{tx::Justify::Center, tx::LineBreak::WordBoundary});
        });
}

namespace {

void spawn_kill_feed(engine::World& world, engine::Commands& commands) {
    std::vector<engine::Entity> frames;
    // Matches only frames added since the last run, so each HUD frame gets a single strip.
    world.query<engine::Added<hud::HudFrame>>().each([&](engine::Entity e) { frames.push_back(e); });
    for (const engine::Entity frame : frames) {
        eui::Node strip;
        strip.position_type = eui::PositionType::Absolute;
        // Pinned by its right and bottom edges with left and top automatic, so the strip widens to
        // the left as rows join.
        strip.right = eui::px(2);
        strip.bottom = eui::px(0);
        strip.left = strip.top = eui::auto_val;
        strip.height = eui::px(16);
        strip.column_gap = eui::px(3);
        strip.align_items = eui::AlignItems::Center;
        commands.spawn(KillFeed{}, strip, eui::Pickable::ignore()).set_parent(frame);
    }
}

void spawn_row(engine::World& world, engine::Commands& commands, engine::Entity container, const RowPlan& row,
               float now) {
    const auto& assets = world.resource<assets::GameAssets>();
    const auto* outfits = world.get_resource<looks::Outfits>();
    const auto outfit = [&](std::size_t slot) {
        // With no Outfits resource, or no outfit for the slot, this is empty and the portrait
        // falls back to the slot's own sprite.
        return outfits ? looks::outfit_of(*outfits, slot) : std::nullopt;
    };
    eui::Node box;
    box.padding = eui::UiRect::axes(eui::px(2), eui::px(0));
    box.column_gap = eui::px(1);
    box.align_items = eui::AlignItems::Center;
    eui::Node portrait;
    portrait.width = portrait.height = eui::px(14);
    // Each face on a tile of its slot's colour, as the HUD cards show a
    // player: the fallen face is greyed, the tile says whose it was.
    eui::Node tile;
    tile.padding = eui::UiRect::all(eui::px(1));
    // This closure and the one that calls it below hold locals by reference, so they are good only
    // until spawn_row returns.
    const auto framed = [&](engine::ChildSpawner& r, std::uint8_t slot, std::uint32_t sprite) {
        const auto c = ui::palette_rgb(slot);
        r.spawn(tile, PortraitFrame{slot}, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
            ui::spawn_frame(t, assets, 140, 2, srgb(c[0], c[1], c[2], 1));
            t.spawn(portrait, sprites::sprite_image_node(assets, sprite));
        });
    };
    commands
        .spawn(KillFeedRow{now}, box, eui::BackgroundColor{srgb(0.07f, 0.05f, 0.10f, 0.75f)},
               eui::Pickable::ignore())
        .set_parent(container)
        .with_children([&](engine::ChildSpawner& r) {
            // The killer's face and the ">" come as a pair; without a killer the row is just the
            // fallen face.
            if (row.killer) {
                framed(r, *row.killer, killer_portrait(outfit(*row.killer), *row.killer));
                const float size = ui::touch_or(8.0f, 9.5f);
                r.spawn(eui::Node{}, tx::Text{">"}, tx::TextFont{tx::FontId{}, size},
                        tx::TextColor{engine::render::linear(1, 1, 1, 1)});
            }
            framed(r, row.victim, victim_portrait(outfit(row.victim), row.victim));
        });
}

// Creation times and ages both come from this clock. Stamping an entity from another one would
// make it vanish early or linger.
float real_now(const engine::World& world) {
    return world.resource<engine::Time>().raw_elapsed.as_secs_f32();
}

Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

void update_kill_feed(engine::World& world, engine::Commands& commands) {
    const auto frame = world.query<engine::With<hud::HudFrame>>().single();
    const auto container = world.query<engine::With<KillFeed>>().single();
    const auto* events = world.get_resource<session::FrameEvents>();
    const auto* match = world.get_resource<session::Match>();
    const auto* view = world.get_resource<camera::View>();
    // With no events there is nothing to add, and old rows are left to age_kill_feed.
    if (!frame || !container || !events || !match || !view || events->events.empty()) return;
    const FeedPlan plan = plan_feed(*match, *view, *events, lang_of(world), ui::touch_layout());
    const float now = real_now(world);

    // The newest rows win: existing rows oldest first, then this frame's;
    // whatever falls outside the last three is removed or never made.
    std::vector<engine::Entity> rows;
    if (const auto* children = world.get<engine::Children>(*container))
        for (const engine::Entity child : children->list)
            if (world.has<KillFeedRow>(child)) rows.push_back(child);
    const std::size_t total = rows.size() + plan.rows.size();
    // Compared before subtracting, since these sizes are unsigned and would wrap. With a limit of
    // three, two old rows and two new ones give drop = 1, so the oldest goes. One old row and five
    // new ones give drop = 3: the old row goes, skip_new is 2, and only the last three new rows
    // are made.
    const std::size_t drop = total > kMostRows ? total - kMostRows : 0;
    for (std::size_t i = 0; i < std::min(drop, rows.size()); ++i) commands.entity(rows[i]).despawn();
    const std::size_t skip_new = drop > rows.size() ? drop - rows.size() : 0;
    for (std::size_t i = skip_new; i < plan.rows.size(); ++i)
        spawn_row(world, commands, *container, plan.rows[i], now);

    // Texts have no limit on their number; each one leaves when its own life ends.
    for (const TextPlan& t : plan.texts)
        spawn_floating_text(*frame, now, commands, t.text, t.size, t.colour, t.x, t.y, t.life);
}

void age_kill_feed(engine::World& world, engine::Commands& commands) {
    const float now = real_now(world);
    struct Fade {
        engine::Entity box;
        float alpha;
    };
    // The query pass below handles the boxes and only notes each alpha; the children's colours are
    // changed once it has finished.
    std::vector<Fade> fades;
    world.query<const Floating, eui::Node, const engine::Children>().each(
        [&](engine::Entity e, const Floating& f, const engine::Mut<eui::Node>& node, const engine::Children&) {
            const std::optional<FloatingPose> pose = floating_pose(f, now);
            if (!pose) {
                commands.entity(e).despawn();
                return;
            }
            eui::Node n = node.get();
            n.left = eui::px(f.x);
            // Computed from the stored start, not added to the last position, so the path is the
            // same at any frame rate.
            n.top = eui::px(f.y - pose->rise);
            node.set_if_neq(n);
            fades.push_back({e, pose->alpha});
        });
    for (const Fade& f : fades) {
        const auto* children = world.get<engine::Children>(f.box);
        if (!children) continue;
        for (const engine::Entity child : children->list) {
            auto colour = world.get_mut<tx::TextColor>(child);
            auto shadow = world.get_mut<tx::TextShadow>(child);
            // Colour and shadow are both required, which skips children that are not feed text;
            // the outline further down is optional.
            if (!colour || !shadow) continue;
            // Compared first and written only on a difference, so a text still at full opacity is
            // left untouched.
            if (colour.get().color.a != f.alpha) colour->color.a = f.alpha;
            if (shadow.get().color.a != f.alpha) shadow->color.a = f.alpha;
            if (auto outline = world.get_mut<tx::TextOutline>(child); outline && outline.get().color.a != f.alpha)
                outline->color.a = f.alpha;
        }
    }
    world.query<const KillFeedRow>().each([&](engine::Entity e, const KillFeedRow& row) {
        // Rows do not fade: they stay as they are until they pass kRowLife, then go at once.
        // update_kill_feed may remove them sooner to make room.
        if (now - row.created > kRowLife) commands.entity(e).despawn();
    });
}

}  // namespace

engine::SystemConfigs feed_systems() {
    // The strip comes first because update_kill_feed gives up without a KillFeed entity.
    return engine::chain(spawn_kill_feed, update_kill_feed, age_kill_feed);
}

void plugin(engine::App& app) {
    // Outside a match none of the three systems runs, so ageing stops as well.
    app.add_systems(engine::Update, feed_systems().run_if(engine::in_state(AppState::InGame) &&
                                                          engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::feed
