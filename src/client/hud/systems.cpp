// The HUD's per-frame systems. Each writes a value only when it differs, so
// a still frame marks no node changed and the UI is not laid out again.

#include "client/hud/systems.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "client/camera/camera.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/custom_meta.hpp"
#include "client/hud/banner.hpp"
#include "client/hud/cards.hpp"
#include "client/hud/center.hpp"
#include "client/hud/clock.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/layout.hpp"
#include "client/hud/paint_bar.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/records/results_overlay.hpp"
#include "client/render/player_moods.hpp"
#include "client/service_texts.hpp"
#include "client/session/player_names.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/writes.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::hud {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::Mut;
using engine::With;
using engine::render::Color;
using engine::render::Visibility;

// Neutral tint: the face and frame of a living player and an ordinary score take it, while the
// dead and gold colours of update_cards stand apart from it.
const Color kWhite = engine::render::linear(1, 1, 1, 1);

// Falls back to English when the world holds no Settings, so the text systems need no check of
// their own.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

using ui::set_shown;
using ui::set_text;
using ui::set_tint;
// The longest 64-bit value has 20 digits, so 24 bytes are enough. to_chars writes no terminator,
// which is why the view is cut at the end pointer it returns.
void set_number(const Mut<tx::Text>& text, std::uint64_t value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    set_text(text, std::string_view(buf, std::size_t(end - buf)));
}
// Display::None takes the node out of the layout, so its neighbours close up; a hidden Visibility
// would keep the gap. The node is read through get() and written through the arrow just when the
// value differs, so an unchanged one is not marked for a new layout.
void set_display(const Mut<eui::Node>& node, bool displayed) {
    const auto d = displayed ? eui::Display::Flex : eui::Display::None;
    if (node.get().display != d) node->display = d;
}

// The tree makes cards for four slots whatever the number of players, so a slot must pass this
// test before it indexes game.players.
bool present(const core::Game& game, std::size_t slot) { return slot < game.players.size(); }

// Gathers what the layout depends on, lets hud_layout compute the places, then copies them to the
// nodes. Match, view and canvas must all be there; without one of them the nodes stay as they
// were. A missing InputKind counts as a device without touch.
void layout_hud(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* view = world.get_resource<camera::View>();
    const auto* canvas = world.get_resource<camera::Canvas>();
    if (!match || !view || !canvas) return;
    const core::Game& game = match->game;
    const auto* kind = world.get_resource<input::InputKind>();

    LayoutInputs in;
    in.cols = view->cols;
    in.rows = view->rows;
    in.canvas_w = static_cast<float>(canvas->size[0]);
    in.canvas_h = static_cast<float>(canvas->size[1]);
    in.touch = kind && *kind == input::InputKind::Touch;
    // The battle-royale view scrolls with its player behind a fixed mask.
    in.follow = view->masked;
    in.players = game.players.size();
    in.spawns = game.spawns;
    in.map_w = game.width;
    in.map_h = game.height;
    in.campaign = game.mode == core::Mode::Campaign;
    // True for an online match or at least one local player. With neither, the match runs here
    // without anyone at this machine playing in it.
    in.plays_here = match->online.has_value() || match->local_players > 0;
    const HudLayout l = hud_layout(in);

    // The same pattern serves each node below: copy it, change the copy, and let set_if_neq store
    // it on a difference. Fields the layout does not own, such as the flex settings from the tree,
    // survive because the copy starts from the current node.
    world.query<eui::Node, With<HudFrame>>().each([&](const Mut<eui::Node>& node) {
        eui::Node n = node.get();
        n.width = eui::px(l.frame_w);
        n.height = eui::px(l.frame_h);
        // The root centres the frame; the margins move it by the offset while
        // its margin box stays centred.
        n.margin.top = eui::px(l.frame_top);
        // With frame_top at 10 the margins are 10 and -10 and add up to 0, so the margin box keeps
        // the height of the frame while the frame sits 10 pixels lower.
        n.margin.bottom = eui::px(-l.frame_top);
        node.set_if_neq(n);
    });
    world.query<const Card, eui::Node, Visibility>().each(
        [&](const Card& card, const Mut<eui::Node>& node, const Mut<Visibility>& vis) {
            // A card beyond the places of the layout is left untouched rather than hidden.
            if (card.slot >= l.cards.size()) return;
            const CardPlace& p = l.cards[card.slot];
            set_shown(vis, p.shown);
            eui::Node n = node.get();
            n.left = eui::px(p.left);
            n.top = eui::px(p.top);
            n.width = eui::px(p.width);
            n.height = eui::px(p.height);
            n.padding = eui::UiRect::all(eui::px(p.padding));
            node.set_if_neq(n);
        });
    world.query<eui::Node, Visibility, With<TouchPowers>>().each(
        [&](const Mut<eui::Node>& node, const Mut<Visibility>& vis) {
            set_shown(vis, l.touch_shown);
            eui::Node n = node.get();
            n.left = eui::px(l.touch_left);
            n.top = eui::px(l.touch_top);
            n.max_width = eui::px(l.touch_max_w);
            node.set_if_neq(n);
        });
    // Each card has two such rows, counts and icons, and both follow this one flag. Visibility
    // alone would leave their space in the card, so the display is switched too.
    world.query<eui::Node, Visibility, With<CardPowers>>().each(
        [&](const Mut<eui::Node>& node, const Mut<Visibility>& vis) {
            set_shown(vis, l.powers_shown);
            set_display(node, l.powers_shown);
        });
}

// One pass over each kind of card part, matched to its player by the slot in the marker. Most
// passes leave a slot without a player as it is, since layout_hud decides which cards are seen.
// The count and icon passes also fill the touch panel, which is built from the same PowerCount and
// PowerIcon components.
void update_cards(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const core::Game& game = match->game;
    const Lang lang = lang_of(world);
    const auto* races = world.get_resource<looks::Races>();
    const auto* outfits = world.get_resource<looks::Outfits>();
    const auto* moods = world.get_resource<render::PlayerMoods>();
    const Color dead_face = engine::render::srgb(0.6f, 0.55f, 0.65f, 0.8f);
    const Color dim_frame = engine::render::srgb(0.75f, 0.7f, 0.8f, 0.7f);
    const Color gold = engine::render::srgb(1.0f, 0.82f, 0.25f, 1.0f);

    world.query<const CardFace, eui::ImageNode>().each([&](const CardFace& face,
                                                           const Mut<eui::ImageNode>& image) {
        if (!present(game, face.slot)) return;
        const bool alive = game.players[face.slot].alive;
        const std::optional<std::size_t> row = outfits ? looks::outfit_of(*outfits, face.slot) : std::nullopt;
        // Without the Races resource the race is the slot modulo 4, so the four cards get 0, 1, 2
        // and 3 and stay distinct. Missing Outfits likewise give an empty row, and a missing or
        // out-of-range mood gives 0.
        const auto race =
            races ? looks::race_of(*races, face.slot) : static_cast<std::uint8_t>(face.slot % 4);
        const std::uint8_t mood = moods && face.slot < render::kMoodSlots ? moods->face[face.slot] : 0;
        ui::set_sprite(image, card_face_sprite(row, race, mood, alive));
        set_tint(image, alive ? kWhite : dead_face);
    });
    world.query<const CardFrame, eui::ImageNode>().each(
        [&](const CardFrame& frame, const Mut<eui::ImageNode>& image) {
            // An absent player is treated like a dead one here: present() is tested first, so the
            // player list is not read past its end.
            set_tint(image, present(game, frame.slot) && game.players[frame.slot].alive ? kWhite : dim_frame);
        });
    world.query<const CardName, tx::Text>().each([&](const CardName& name, const Mut<tx::Text>& text) {
        if (!present(game, name.slot)) return;
        std::string n = session::player_display_name(*match, lang, name.slot);
        // A seat shown with a member's name is that member's, whoever plays it here.
        if (game.players[name.slot].is_bot() && !session::seat_name(*match, name.slot)) n += " · CPU";
        set_text(text, n);
    });
    // Only paint reads the paintable cell count.
    std::size_t open_cells = 0;
    // Counted once before the loop and shared by the cards, rather than worked out again for each
    // score. In other modes it stays 0 and is not read.
    if (game.mode == core::Mode::Paint) open_cells = core::open_cells_in_force(game).size();
    const bool gold_rush = game.mode == core::Mode::GoldRush;
    world.query<const CardScore, tx::Text, tx::TextColor>().each(
        [&](const CardScore& score, const Mut<tx::Text>& text, const Mut<tx::TextColor>& colour) {
            if (!present(game, score.slot)) return;
            if (game.mode == core::Mode::Paint)
                set_text(text, score_text(game, score.slot, open_cells));
            else
                set_number(text, core::slot_score(game, static_cast<std::uint8_t>(score.slot)));
            set_tint(colour, gold_rush ? gold : kWhite);
        });
    world.query<const CardBag, tx::Text, Visibility>().each(
        [&](const CardBag& bag, const Mut<tx::Text>& text, const Mut<Visibility>& vis) {
            // The bag label needs all four conditions: gold rush, a player in the slot, that
            // player alive, and some gold carried. When it is hidden its old text stays, which
            // does no harm because the text is written again in the same pass that shows it.
            const std::uint32_t carried = carried_gold(game, bag.slot);
            const bool shown =
                gold_rush && present(game, bag.slot) && game.players[bag.slot].alive && carried > 0;
            set_shown(vis, shown);
            if (!shown) return;
            // The digits start at index 1, behind the plus sign, so 7 becomes "+7". A 32-bit value
            // has at most 10 digits and fits the 15 bytes left.
            char buf[16] = "+";
            const auto end = std::to_chars(buf + 1, buf + sizeof buf, carried).ptr;
            set_text(text, std::string_view(buf, std::size_t(end - buf)));
        });
    world.query<const PowerCount, tx::Text>().each([&](const PowerCount& count, const Mut<tx::Text>& text) {
        if (!present(game, count.slot)) return;
        set_number(text, stat_count(game.players[count.slot], count.kind));
    });
    world.query<const PowerIcon, eui::ImageNode, eui::Node>().each(
        [&](const PowerIcon& icon, const Mut<eui::ImageNode>& image, const Mut<eui::Node>& node) {
            if (!present(game, icon.slot)) return;
            const core::Player& p = game.players[icon.slot];
            // An index for which the player holds nothing gives no item, and its icon collapses;
            // so do the icons of a dead player. The item is dereferenced under `shown`, which
            // already implies that it exists.
            const std::optional<core::Item> item = held_item(p, icon.index);
            const bool shown = item && p.alive;
            set_display(node, shown);
            if (shown) ui::set_sprite(image, item_icon(*item));
        });
}

// A seat without a rank hides its badge and keeps the old sprite. With a rank, the rating is
// turned into a league and the league picks the sprite.
void update_card_badges(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    world.query<const CardBadge, eui::ImageNode, Visibility>().each(
        [&](const CardBadge& badge, const Mut<eui::ImageNode>& image, const Mut<Visibility>& vis) {
            const std::optional<session::Rank> rank = session::seat_rank(*match, badge.slot);
            set_shown(vis, rank.has_value());
            if (rank) ui::set_sprite(image, badge_sprite(league_of_points(rank->rating).league));
        });
}

// One ClockReading drives the text, the colour and the pulse of the badge. The tree builds neither
// clock node in battle royale, so both lookups below come back empty there and the function does
// nothing visible.
void update_clock(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const core::Game& game = match->game;
    const ClockReading reading = clock_reading(game, lang_of(world), escape_stage(game));
    const auto rgb = clock_colour(reading.tone, game.total_steps);
    const Color colour = engine::render::srgb(rgb[0], rgb[1], rgb[2], 1.0f);

    if (const auto clock = world.query<With<HudClock>, tx::Text>().single()) {
        set_text(world.get_mut<tx::Text>(*clock), reading.text);
        if (auto c = world.get_mut<tx::TextColor>(*clock)) set_tint(c, colour);
    }
    // An empty text hides the whole badge, frame included, and not just the digits.
    if (const auto badge = world.query<With<ClockBadge>, Visibility>().single()) {
        if (auto vis = world.get_mut<Visibility>(*badge)) set_shown(vis, !reading.text.empty());
        // The scale is computed from the running time itself, so the pulse needs no stored phase.
        const float t = world.resource<engine::Time>().elapsed_secs();
        const float scale = badge_scale(reading.pulse, t);
        if (auto tf = world.get_mut<eui::UiTransform>(*badge)) {
            eui::UiTransform next = tf.get();
            next.scale[0] = next.scale[1] = scale;
            tf.set_if_neq(next);
        }
    }
}

// Shows the big centre text and makes it pop in whenever its words change. The node is looked up
// before the state is touched, so without a node no message state is created or advanced.
void update_center_message(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const auto node = world.query<With<CenterMessage>, tx::Text>().single();
    if (!node) return;
    auto& state = world.init_resource<CenterMessageState>();
    // Must come before center_message, which reads the state this call brings up to date for the
    // frame.
    track_revive_marks(state, match->game);
    const CenterReading reading = center_message(*match, lang_of(world), state, campaign_stage(match->game));
    const float now = world.resource<engine::Time>().elapsed_secs();
    // A new text restarts the pop-in by stamping the time. If the words change at 12.0 s,
    // pop_in_scale gets 0 in that frame and 0.1 at 12.1 s. A message that stays the same keeps its
    // stamp and does not pop again, and a mere colour change does not restart it either.
    if (auto text = world.get_mut<tx::Text>(*node); text && text.get().value != reading.text) {
        text->value = reading.text;
        state.shown_at = now;
    }
    const auto rgb = center_colour(reading.tone, reading.winner);
    if (auto c = world.get_mut<tx::TextColor>(*node))
        set_tint(c, engine::render::srgb(rgb[0], rgb[1], rgb[2], 1.0f));
    if (auto tf = world.get_mut<eui::UiTransform>(*node)) {
        eui::UiTransform next = tf.get();
        next.scale[0] = next.scale[1] = pop_in_scale(now - state.shown_at);
        tf.set_if_neq(next);
    }
}

// The touch panel was built for slot 0; it follows the player this machine
// controls.
void update_touch_power_slots(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    // Online, the player of this machine sits at the seat of the match; otherwise the panel shows
    // slot 0.
    const std::size_t slot = match->online ? match->online->seat : 0;
    // The children are collected first and changed after the query has ended. One level is enough,
    // since the tree puts the counts and icons directly under the panel. The system stands before
    // update_cards in the group, so the cards pass already fills the panel for the new slot.
    std::vector<engine::Entity> children;
    world.query<const engine::Children, With<TouchPowers>>().each(
        [&](const engine::Children& c) { children.insert(children.end(), c.list.begin(), c.list.end()); });
    for (const engine::Entity child : children) {
        if (const auto* count = world.get<PowerCount>(child); count && count->slot != slot)
            world.get_mut<PowerCount>(child)->slot = slot;
        if (const auto* icon = world.get<PowerIcon>(child); icon && icon->slot != slot)
            world.get_mut<PowerIcon>(child)->slot = slot;
    }
}

void update_map_banner(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    // The final heart keeps its disguise until the run knows it.
    const auto* run = world.get_resource<campaign::Campaign>();
    // Without a campaign run the last argument is false, as it is for a run that does not know the
    // heart yet.
    const BannerReading reading =
        map_banner(match->game, lang_of(world), world.get_resource<custom_meta::CustomMeta>(),
                   campaign_stage(match->game), run && campaign::false_heart_known(*run));
    if (const auto banner = world.query<With<MapBanner>, tx::Text>().single()) {
        set_text(world.get_mut<tx::Text>(*banner), reading.text);
        // One alpha fades the text, its shadow and the plate together while their proportions
        // hold: at 0.5 the shadow gets 0.45 and the plate 0.3.
        const float a = reading.alpha;
        if (auto c = world.get_mut<tx::TextColor>(*banner))
            set_tint(c, engine::render::srgb(0.96f, 0.9f, 0.74f, a));
        if (auto shadow = world.get_mut<tx::TextShadow>(*banner)) {
            tx::TextShadow next = shadow.get();
            next.color.a = 0.9f * a;
            shadow.set_if_neq(next);
        }
        if (auto plate = world.get_mut<eui::BackgroundColor>(*banner))
            plate.set_if_neq(eui::BackgroundColor{engine::render::srgb(0.05f, 0.03f, 0.08f, 0.6f * a)});
    }
    if (const auto box = world.query<With<MapBannerBox>, eui::Node>().single()) {
        auto node = world.get_mut<eui::Node>(*box);
        // Just the margin is compared and written, because any write to a Node asks for a new
        // layout.
        if (node.get().margin.top != eui::px(reading.margin_top))
            node->margin.top = eui::px(reading.margin_top);
    }
}

void update_paint_bar(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* view = world.get_resource<camera::View>();
    if (!match || !view) return;
    const core::Game& game = match->game;
    const bool paint = game.mode == core::Mode::Paint;
    // The bar is switched before the early return below, so it also disappears when the mode is
    // not paint.
    if (const auto bar = world.query<With<PaintBar>, Visibility>().single())
        set_shown(world.get_mut<Visibility>(*bar), paint);
    if (!paint) return;
    const PaintBarReading reading = paint_bar(game, view->cols, core::open_cells_in_force(game).size());
    world.query<const PaintSegment, eui::Node>().each(
        [&](const PaintSegment& seg, const Mut<eui::Node>& node) {
            // The reading has four widths, one per team index; a segment with a higher team would
            // read past the array.
            if (seg.team >= reading.widths.size()) return;
            const eui::Val w = eui::px(reading.widths[seg.team]);
            if (node.get().width != w) node->width = w;
        });
}

}  // namespace

namespace {

// The results' veil lets the match show through; a HUD left under it reads
// as a second, fainter screen, its clock and cards under the headline. Shown
// again as soon as the screen goes, so the next match has its HUD.
void hide_under_results(engine::World& world) {
    // Any overlay node counts as results on screen. Switching the root leaves the visibility that
    // the other systems set on cards, badge and bar as it is, so those values still hold when the
    // HUD returns.
    const bool results = world.query<const engine::ui::Node, engine::With<results::ResultsOverlay>>().count() > 0;
    world.query<const HudRoot, engine::render::Visibility>().each(
        [&](const HudRoot&, const Mut<engine::render::Visibility>& vis) { ui::set_shown(vis, !results); });
}

}  // namespace

// Kept apart from frame_systems so that it can be placed and ordered on its own.
engine::SystemConfigs results_systems() { return engine::SystemConfigs(hide_under_results); }

// The order matters in one place at least: the touch panel must know its slot before update_cards
// fills it, or it would show the wrong player's powers for a frame after a change of seat.
engine::SystemConfigs frame_systems() {
    return engine::group(layout_hud, update_touch_power_slots, update_cards, update_card_badges, update_clock,
                         update_center_message, update_map_banner, update_paint_bar);
}

}  // namespace kestrova::client::hud
