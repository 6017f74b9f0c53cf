// The HUD tree, built once on entering the match screen. Every later system
// only updates the nodes made here, found by their markers.

#include <array>

#include "client/assets/assets.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::hud {
namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::linear;
using engine::render::srgb;
using engine::render::Visibility;
using eui::percent;
using eui::px;
using sprites::SpriteId;

// Leaves the frame sprites in their own colours, and serves as plain white for the score and the
// centre text.
const Color kFrameWhite = linear(1, 1, 1, 1);

// The centre text sits over busy crates and walls: a deeper drop reads there.
tx::TextShadow centre_shadow() { return {srgb(0.03f, 0.02f, 0.06f, 1.0f), {0, 2.6f}}; }

// The HUD writes in the default font, and its texts wrap as a layout's
// texts do by default.
ui::TextLook hud_text(float size, Color colour, ui::Shadow shadow = ui::Shadow::Standard) {
    return {size, colour, shadow, true, tx::Justify::Left, true};
}

// A box of fixed size in pixels; the remaining fields keep their defaults for the caller to
// change.
eui::Node sized_node(float w, float h) {
    eui::Node n;
    n.width = px(w);
    n.height = px(h);
    return n;
}

// Builds the card of slot s with placeholder contents. Each part that changes carries a marker
// with that slot, by which update_cards and update_card_badges find it later; a part without its
// marker would keep its first value for the whole match.
void spawn_card(ChildSpawner& root, const assets::GameAssets& assets, std::size_t s) {
    const Color slot_colour = ui::slot_colour(s);
    // The name takes a lighter tone of the slot colour, while the frame around the face keeps the
    // full colour.
    const ui::Rgb name = ui::toward_white(ui::slot_rgb(s), 0.35f);
    const Color name_colour = srgb(name[0], name[1], name[2], 1);
    const tx::FontId font{};
    eui::Node card = ui::column(0);
    card.position_type = eui::PositionType::Absolute;
    // Size and padding are starting values: layout_hud replaces them and sets left and top as
    // well. The row gap is not among the fields it writes, so the value here lasts.
    card.width = px(104);
    card.height = px(52);
    card.padding = eui::UiRect::all(px(5));
    card.row_gap = px(2);
    // Starts hidden, so a slot without a player is not seen before layout_hud has decided which
    // cards to show.
    root.spawn(Card{s}, card, Visibility::Hidden).with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, assets, 136, 6, kFrameWhite).insert(CardFrame{s});
        // Placed absolutely, the badge takes no part in the column, so a rank that comes or goes
        // does not move the name and score. Top and right pin it to the corner; the other two
        // sides stay auto so that they do not stretch it.
        eui::Node badge = sized_node(12, 12);
        badge.position_type = eui::PositionType::Absolute;
        badge.top = px(3);
        badge.right = px(3);
        badge.left = badge.bottom = eui::auto_val;
        k.spawn(CardBadge{s}, badge, sprites::sprite_image_node(assets, 2395), Visibility::Hidden);

        eui::Node head = eui::Node{};
        head.align_items = eui::AlignItems::Center;
        head.column_gap = px(4);
        k.spawn(head).with_children([&](ChildSpawner& h) {
            eui::Node face_box;
            face_box.padding = eui::UiRect::all(px(2));
            h.spawn(face_box).with_children([&](ChildSpawner& f) {
                ui::spawn_frame(f, assets, 140, 4, slot_colour);
                f.spawn(CardFace{s}, sized_node(16, 16),
                        sprites::sprite_image_node(assets, 2324 + SpriteId(s)));
            });
            eui::Node names = ui::column(0);
            // The names column takes the width the face leaves free in the head row.
            names.flex_grow = 1;
            h.spawn(names).with_children([&](ChildSpawner& n) {
                // touch_or is asked while the tree is being built. The frame systems change text
                // and colours but not font sizes, so the size stays with these nodes.
                ui::spawn_text(n, "", hud_text(ui::touch_or(6, 7.5f), name_colour))
                    .insert(CardName{s}, Visibility::Inherited);
                eui::Node score_row = eui::Node{};
                score_row.column_gap = px(3);
                // Score and bag share their bottom line.
                score_row.align_items = eui::AlignItems::End;
                n.spawn(score_row).with_children([&](ChildSpawner& r) {
                    ui::spawn_text(r, "0", hud_text(12, kFrameWhite)).insert(CardScore{s}, Visibility::Inherited);
                    ui::spawn_text(r, "", hud_text(ui::touch_or(7, 8.5f), srgb(0.95f, 0.88f, 0.7f, 1)))
                        .insert(CardBag{s}, Visibility::Hidden);
                });
            });
        });

        // One node description serves both rows below. They carry the same CardPowers marker, and
        // layout_hud shows or collapses them together.
        eui::Node powers = eui::Node{};
        powers.column_gap = px(1);
        powers.align_items = eui::AlignItems::Center;
        k.spawn(CardPowers{}, powers, Visibility::Inherited).with_children([&](ChildSpawner& r) {
            // The kind ties the icon to its number: sprite 142 + kind stands beside the count that
            // stat_count reads for the same kind. Changing the order on one side would put a
            // number beside the wrong icon. The touch panel uses the same pairing.
            for (std::uint8_t kind = 0; kind < 3; ++kind) {
                r.spawn(sized_node(9, 9), sprites::sprite_image_node(assets, 142 + kind));
                eui::Node count;
                count.margin.right = px(1);
                r.spawn(PowerCount{s, kind}, count, tx::Text{"1"}, tx::TextFont{font, ui::touch_or(7, 8.5f)},
                        tx::TextColor{srgb(0.92f, 0.9f, 0.95f, 1)}, ui::standard_shadow());
            }
        });
        k.spawn(CardPowers{}, powers, Visibility::Inherited).with_children([&](ChildSpawner& r) {
            // Seven places are made up front and start collapsed, so unused ones take no width.
            // Sprite 45 is a filler that update_cards replaces in the same step that displays the
            // icon.
            for (std::size_t i = 0; i < 7; ++i) {
                eui::Node icon = sized_node(9, 9);
                icon.display = eui::Display::None;
                r.spawn(PowerIcon{s, i}, icon, sprites::sprite_image_node(assets, 45));
            }
        });
    });
}

// The touch counterpart of the two power rows, in one panel. Its counts and icons must stay direct
// children, since update_touch_power_slots looks no deeper when it moves them to another slot.
void spawn_touch_panel(ChildSpawner& root, const assets::GameAssets& assets) {
    const tx::FontId font{};
    eui::Node panel;
    panel.position_type = eui::PositionType::Absolute;
    panel.padding = eui::UiRect::axes(px(3), px(1));
    // Works with the max_width that layout_hud sets: what does not fit in one line continues on
    // the next.
    panel.flex_wrap = eui::FlexWrap::Wrap;
    panel.column_gap = px(2);
    panel.align_items = eui::AlignItems::Center;
    root.spawn(TouchPowers{}, panel, eui::BackgroundColor{engine::render::srgb_u8(14, 19, 32, 205)},
               Visibility::Hidden)
        .with_children([&](ChildSpawner& p) {
            for (std::uint8_t kind = 0; kind < 3; ++kind) {
                p.spawn(sized_node(10, 10), sprites::sprite_image_node(assets, 142 + kind));
                eui::Node count;
                count.margin.right = px(2);
                p.spawn(PowerCount{0, kind}, count, tx::Text{"1"}, tx::TextFont{font, ui::touch_or(7, 8.5f)},
                        tx::TextColor{srgb(0.92f, 0.9f, 0.95f, 1)}, ui::standard_shadow());
            }
            for (std::size_t i = 0; i < 7; ++i) {
                eui::Node icon = sized_node(10, 10);
                icon.display = eui::Display::None;
                p.spawn(PowerIcon{0, i}, icon, sprites::sprite_image_node(assets, 45));
            }
        });
}

// Builds the tree in one go. The frame systems look the nodes up by marker and skip what is not
// there, so parts may be left out by mode, as battle royale does below, without telling them.
void spawn_hud(engine::World& world, engine::Commands& commands) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Without the loaded assets no node is made, and the HUD's queries then match nothing.
    if (!assets) return;
    // A running match decides the mode, then the local setup, and Classic stands in when neither
    // exists. The value is used just to tell battle royale from the rest.
    core::Mode mode = core::Mode::Classic;
    if (const auto* match = world.get_resource<session::Match>())
        mode = match->game.mode;
    else if (const auto* setup = world.get_resource<session::LocalSetup>())
        mode = setup->mode;
    const bool br = mode == core::Mode::BattleRoyale;

    eui::Node root;
    root.width = percent(100);
    root.height = percent(100);
    root.align_items = eui::AlignItems::Center;
    root.justify_content = eui::JustifyContent::Center;
    // The root covers the whole screen, so it has to ignore the pointer or it would catch clicks
    // meant for what lies below. StateScoped ties the tree to the in-game state.
    auto root_cmd = commands.spawn(HudRoot{}, root, eui::Pickable::ignore(), Visibility::Inherited,
                                   engine::StateScoped<AppState>{AppState::InGame});
    root_cmd.with_children([&](ChildSpawner& r) {
        r.spawn(HudFrame{}, ui::column(0), eui::Pickable::ignore()).with_children([&](ChildSpawner& frame) {
            if (!br) {
                eui::Node top = eui::Node{};
                top.position_type = eui::PositionType::Absolute;
                // The numbers stack without overlap: the clock badge starts at 2 and is 18 high,
                // so it ends at 20, where the paint bar begins. The bar is 3 high and ends at 23,
                // and the centre layer starts at 24.
                top.top = px(2);
                top.left = top.right = top.bottom = eui::auto_val;
                top.width = percent(100);
                top.justify_content = eui::JustifyContent::Center;
                frame.spawn(top, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                    eui::Node badge = sized_node(52, 18);
                    badge.align_items = eui::AlignItems::Center;
                    badge.justify_content = eui::JustifyContent::Center;
                    // The UiTransform is added here although it changes nothing yet, because
                    // update_clock scales an existing one and would skip the pulse without it. The
                    // centre text has one for the same reason.
                    t.spawn(ClockBadge{}, badge, eui::UiTransform{}, Visibility::Inherited)
                        .with_children([&](ChildSpawner& b) {
                            ui::spawn_frame(b, *assets, 141, 5, kFrameWhite);
                            ui::TextLook clock = hud_text(ui::touch_or(10.5f, 12.0f),
                                                          srgb(1.0f, 0.92f, 0.66f, 1.0f), ui::Shadow::Strong);
                            clock.default_font = false;
                            ui::spawn_text(b, "", clock).insert(HudClock{}, Visibility::Inherited);
                        });
                });
            }

            eui::Node bar;
            bar.position_type = eui::PositionType::Absolute;
            bar.left = px(0);
            bar.top = px(20);
            bar.right = bar.bottom = eui::auto_val;
            bar.width = percent(100);
            bar.height = px(3);
            frame
                .spawn(PaintBar{}, bar, eui::BackgroundColor{engine::render::srgb_u8(92, 86, 104)},
                       Visibility::Hidden)
                .with_children([&](ChildSpawner& b) {
                    // One segment per team index, matching the four widths of PaintBarReading.
                    // They start at width 0 and lie side by side; where they do not reach, the
                    // grey of the bar shows.
                    for (std::size_t team = 0; team < 4; ++team) {
                        eui::Node seg;
                        seg.width = px(0);
                        b.spawn(PaintSegment{team}, seg, eui::BackgroundColor{ui::slot_colour(team)});
                    }
                });

            eui::Node layer;
            layer.position_type = eui::PositionType::Absolute;
            layer.left = layer.right = layer.bottom = px(0);
            layer.top = px(24);
            layer.align_items = eui::AlignItems::Center;
            layer.justify_content = eui::JustifyContent::Center;
            frame.spawn(layer, eui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
                ui::spawn_text(m, "", {22, kFrameWhite, ui::Shadow::None, true, tx::Justify::Center})
                    .insert(CenterMessage{}, centre_shadow(), eui::UiTransform{});
                // An absolute box below the middle of the layer, so the banner does not push the
                // centre text out of place. The box spans the full width to centre the plate
                // inside it. The margin of 16 is a start value that update_map_banner replaces.
                eui::Node box;
                box.position_type = eui::PositionType::Absolute;
                box.left = box.right = px(0);
                box.top = percent(50);
                box.bottom = eui::auto_val;
                box.margin.top = px(16);
                box.justify_content = eui::JustifyContent::Center;
                m.spawn(MapBannerBox{}, box).with_children([&](ChildSpawner& b) {
                    eui::Node plate;
                    plate.padding = eui::UiRect::axes(px(5), px(1));
                    // Text, shadow and background sit on one entity, so update_map_banner can fade
                    // all three through a single lookup.
                    b.spawn(MapBanner{}, plate, tx::Text{""},
                            tx::TextFont{tx::FontId{}, ui::touch_or(10, 11.5f)},
                            tx::TextColor{srgb(0.96f, 0.9f, 0.74f, 1.0f)},
                            tx::TextShadow{srgb(0.05f, 0.02f, 0.08f, 0.9f), {1, 1}},
                            tx::TextLayoutSettings{tx::Justify::Center, tx::LineBreak::WordBoundary},
                            eui::BackgroundColor{linear(0, 0, 0, 0)});
                });
            });
        });
        // Battle royale ends here, with neither player cards nor touch panel.
        if (br) return;
        // Cards and panel hang from the root and not from the frame, so the positions layout_hud
        // gives them are measured from the corner of the screen.
        for (std::size_t s = 0; s < 4; ++s) spawn_card(r, *assets, s);
        spawn_touch_panel(r, *assets);
    });
}

}  // namespace

// The single function converts to SystemConfigs by itself.
engine::SystemConfigs spawn_systems() { return spawn_hud; }

}  // namespace kestrova::client::hud
