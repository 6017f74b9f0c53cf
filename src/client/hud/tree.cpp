// The HUD tree, built once on entering the match screen. Every later system
// only updates the nodes made here, found by their markers.

#include <array>

#include "client/app/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/systems.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/label.hpp"
#include "client/ui/panel.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::hud {
namespace {

namespace ui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::linear;
using engine::render::srgb;
using engine::render::Visibility;
using sprites::SpriteId;
using ui::percent;
using ui::px;

constexpr std::array<std::array<float, 3>, 4> kSlotColours{{
    {0.84f, 0.25f, 0.25f},
    {0.24f, 0.47f, 0.86f},
    {0.27f, 0.67f, 0.31f},
    {0.66f, 0.33f, 0.78f},
}};

const Color kWhite = linear(1, 1, 1, 1);

tx::TextShadow clock_shadow() { return {srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}}; }
// The centre text sits over busy crates and walls: a deeper drop reads there.
tx::TextShadow centre_shadow() { return {srgb(0.03f, 0.02f, 0.06f, 1.0f), {0, 2.6f}}; }
tx::TextShadow card_shadow() { return {srgb(0.05f, 0.04f, 0.1f, 0.92f), {0, 1.1f}}; }

// The larger of two sizes on touch screens, decided once at build time.
float sized(float normal, float touch) { return input::touch_layout() ? touch : normal; }

ui::Node row() { return ui::Node{}; }
ui::Node column() {
    ui::Node n;
    n.flex_direction = ui::FlexDirection::Column;
    return n;
}
ui::Node sized_node(float w, float h) {
    ui::Node n;
    n.width = px(w);
    n.height = px(h);
    return n;
}
ui::Node fill_parent() {
    ui::Node n;
    n.position_type = ui::PositionType::Absolute;
    n.left = n.right = n.top = n.bottom = px(0);
    return n;
}

// A nine-slice frame behind its siblings, filling its parent; `size` sets
// the frame's border width.
void spawn_frame(ChildSpawner& parent, const assets::GameAssets& assets, SpriteId id, float size,
                 Color tint) {
    auto [node, image] = client::ui::sprite_ui_image(assets, id, size, tint);
    (void)node;
    parent.spawn(fill_parent(), std::move(image), ui::ZIndex{-1}, ui::Pickable::ignore());
}

template <typename Marker>
void spawn_text(ChildSpawner& parent, Marker marker, std::string text, tx::FontId font, float size,
                Color colour, tx::TextShadow shadow, Visibility vis = Visibility::Inherited) {
    parent.spawn(marker, ui::Node{}, tx::Text{std::move(text)}, tx::TextFont{font, size},
                 tx::TextColor{colour}, shadow, vis);
}

void spawn_card(ChildSpawner& root, const assets::GameAssets& assets, std::size_t s) {
    const auto& c = kSlotColours[s];
    const Color slot_colour = srgb(c[0], c[1], c[2], 1);
    const Color name_colour =
        srgb(c[0] + (1 - c[0]) * 0.35f, c[1] + (1 - c[1]) * 0.35f, c[2] + (1 - c[2]) * 0.35f, 1);
    const tx::FontId font{};
    ui::Node card = column();
    card.position_type = ui::PositionType::Absolute;
    card.width = px(104);
    card.height = px(52);
    card.padding = ui::UiRect::all(px(5));
    card.row_gap = px(2);
    root.spawn(Card{s}, card, Visibility::Hidden).with_children([&](ChildSpawner& k) {
        {
            auto [node, image] = client::ui::sprite_ui_image(assets, 136, 6, kWhite);
            (void)node;
            k.spawn(CardFrame{s}, fill_parent(), std::move(image), ui::ZIndex{-1}, ui::Pickable::ignore());
        }
        ui::Node badge = sized_node(12, 12);
        badge.position_type = ui::PositionType::Absolute;
        badge.top = px(3);
        badge.right = px(3);
        badge.left = badge.bottom = ui::auto_val;
        k.spawn(CardBadge{s}, badge, sprites::sprite_image_node(assets, 2395), Visibility::Hidden);

        ui::Node head = row();
        head.align_items = ui::AlignItems::Center;
        head.column_gap = px(4);
        k.spawn(head).with_children([&](ChildSpawner& h) {
            ui::Node face_box;
            face_box.padding = ui::UiRect::all(px(2));
            h.spawn(face_box).with_children([&](ChildSpawner& f) {
                spawn_frame(f, assets, 140, 4, slot_colour);
                f.spawn(CardFace{s}, sized_node(16, 16),
                        sprites::sprite_image_node(assets, 2324 + SpriteId(s)));
            });
            ui::Node names = column();
            names.flex_grow = 1;
            h.spawn(names).with_children([&](ChildSpawner& n) {
                spawn_text(n, CardName{s}, "", font, sized(6, 7.5f), name_colour, card_shadow());
                ui::Node score_row = row();
                score_row.column_gap = px(3);
                // Score and bag share their bottom line.
                score_row.align_items = ui::AlignItems::End;
                n.spawn(score_row).with_children([&](ChildSpawner& r) {
                    spawn_text(r, CardScore{s}, "0", font, 12, kWhite, card_shadow());
                    spawn_text(r, CardBag{s}, "", font, sized(7, 8.5f), srgb(0.95f, 0.88f, 0.7f, 1),
                               card_shadow(), Visibility::Hidden);
                });
            });
        });

        ui::Node powers = row();
        powers.column_gap = px(1);
        powers.align_items = ui::AlignItems::Center;
        k.spawn(CardPowers{}, powers, Visibility::Inherited).with_children([&](ChildSpawner& r) {
            for (std::uint8_t kind = 0; kind < 3; ++kind) {
                r.spawn(sized_node(9, 9), sprites::sprite_image_node(assets, 142 + kind));
                ui::Node count;
                count.margin.right = px(1);
                r.spawn(PowerCount{s, kind}, count, tx::Text{"1"}, tx::TextFont{font, sized(7, 8.5f)},
                        tx::TextColor{srgb(0.92f, 0.9f, 0.95f, 1)}, card_shadow());
            }
        });
        k.spawn(CardPowers{}, powers, Visibility::Inherited).with_children([&](ChildSpawner& r) {
            for (std::size_t i = 0; i < 7; ++i) {
                ui::Node icon = sized_node(9, 9);
                icon.display = ui::Display::None;
                r.spawn(PowerIcon{s, i}, icon, sprites::sprite_image_node(assets, 45));
            }
        });
    });
}

void spawn_touch_panel(ChildSpawner& root, const assets::GameAssets& assets) {
    const tx::FontId font{};
    ui::Node panel;
    panel.position_type = ui::PositionType::Absolute;
    panel.padding = ui::UiRect::axes(px(3), px(1));
    panel.flex_wrap = ui::FlexWrap::Wrap;
    panel.column_gap = px(2);
    panel.align_items = ui::AlignItems::Center;
    root.spawn(TouchPowers{}, panel, ui::BackgroundColor{engine::render::srgb_u8(14, 19, 32, 205)},
               Visibility::Hidden)
        .with_children([&](ChildSpawner& p) {
            for (std::uint8_t kind = 0; kind < 3; ++kind) {
                p.spawn(sized_node(10, 10), sprites::sprite_image_node(assets, 142 + kind));
                ui::Node count;
                count.margin.right = px(2);
                p.spawn(PowerCount{0, kind}, count, tx::Text{"1"}, tx::TextFont{font, sized(7, 8.5f)},
                        tx::TextColor{srgb(0.92f, 0.9f, 0.95f, 1)}, card_shadow());
            }
            for (std::size_t i = 0; i < 7; ++i) {
                ui::Node icon = sized_node(10, 10);
                icon.display = ui::Display::None;
                p.spawn(PowerIcon{0, i}, icon, sprites::sprite_image_node(assets, 45));
            }
        });
}

void spawn_hud(engine::World& world, engine::Commands& commands) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets) return;
    core::Mode mode = core::Mode::Classic;
    if (const auto* match = world.get_resource<session::Match>())
        mode = match->game.mode;
    else if (const auto* setup = world.get_resource<session::LocalSetup>())
        mode = setup->mode;
    const bool br = mode == core::Mode::BattleRoyale;

    ui::Node root;
    root.width = percent(100);
    root.height = percent(100);
    root.align_items = ui::AlignItems::Center;
    root.justify_content = ui::JustifyContent::Center;
    auto root_cmd =
        commands.spawn(HudRoot{}, root, ui::Pickable::ignore(), Visibility::Inherited,
                       engine::StateScoped<AppState>{AppState::InGame});
    root_cmd.with_children([&](ChildSpawner& r) {
        r.spawn(HudFrame{}, column(), ui::Pickable::ignore()).with_children([&](ChildSpawner& frame) {
            if (!br) {
                ui::Node top = row();
                top.position_type = ui::PositionType::Absolute;
                top.top = px(2);
                top.left = top.right = top.bottom = ui::auto_val;
                top.width = percent(100);
                top.justify_content = ui::JustifyContent::Center;
                frame.spawn(top, ui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                    ui::Node badge = sized_node(52, 18);
                    badge.align_items = ui::AlignItems::Center;
                    badge.justify_content = ui::JustifyContent::Center;
                    t.spawn(ClockBadge{}, badge, ui::UiTransform{}, Visibility::Inherited)
                        .with_children([&](ChildSpawner& b) {
                            spawn_frame(b, *assets, 141, 5, kWhite);
                            spawn_text(b, HudClock{}, "", client::ui::ui_font(), sized(10.5f, 12),
                                       srgb(1.0f, 0.92f, 0.66f, 1.0f), clock_shadow());
                        });
                });
            }

            ui::Node bar;
            bar.position_type = ui::PositionType::Absolute;
            bar.left = px(0);
            bar.top = px(20);
            bar.right = bar.bottom = ui::auto_val;
            bar.width = percent(100);
            bar.height = px(3);
            frame
                .spawn(PaintBar{}, bar, ui::BackgroundColor{engine::render::srgb_u8(92, 86, 104)},
                       Visibility::Hidden)
                .with_children([&](ChildSpawner& b) {
                    for (std::size_t team = 0; team < 4; ++team) {
                        ui::Node seg;
                        seg.width = px(0);
                        const auto& c = kSlotColours[team];
                        b.spawn(PaintSegment{team}, seg, ui::BackgroundColor{srgb(c[0], c[1], c[2], 1)});
                    }
                });

            ui::Node layer;
            layer.position_type = ui::PositionType::Absolute;
            layer.left = layer.right = layer.bottom = px(0);
            layer.top = px(24);
            layer.align_items = ui::AlignItems::Center;
            layer.justify_content = ui::JustifyContent::Center;
            frame.spawn(layer, ui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
                m.spawn(CenterMessage{}, ui::Node{}, tx::Text{""}, tx::TextFont{client::ui::ui_font(), 22},
                        tx::TextColor{kWhite}, centre_shadow(),
                        tx::TextLayoutSettings{tx::Justify::Center, tx::LineBreak::WordBoundary},
                        ui::UiTransform{});
                ui::Node box;
                box.position_type = ui::PositionType::Absolute;
                box.left = box.right = px(0);
                box.top = percent(50);
                box.bottom = ui::auto_val;
                box.margin.top = px(16);
                box.justify_content = ui::JustifyContent::Center;
                m.spawn(MapBannerBox{}, box).with_children([&](ChildSpawner& b) {
                    ui::Node plate;
                    plate.padding = ui::UiRect::axes(px(5), px(1));
                    b.spawn(MapBanner{}, plate, tx::Text{""}, tx::TextFont{tx::FontId{}, sized(10, 11.5f)},
                            tx::TextColor{srgb(0.96f, 0.9f, 0.74f, 1.0f)},
                            tx::TextShadow{srgb(0.05f, 0.02f, 0.08f, 0.9f), {1, 1}},
                            tx::TextLayoutSettings{tx::Justify::Center, tx::LineBreak::WordBoundary},
                            ui::BackgroundColor{linear(0, 0, 0, 0)});
                });
            });
        });
        if (br) return;
        for (std::size_t s = 0; s < 4; ++s) spawn_card(r, *assets, s);
        spawn_touch_panel(r, *assets);
    });
}

}  // namespace

engine::SystemConfigs spawn_systems() { return spawn_hud; }

}  // namespace kestrova::client::hud
