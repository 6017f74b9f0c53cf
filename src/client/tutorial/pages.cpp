/*
 * Draws one help page into a panel from words that are already chosen. spawn_tutorial_page stacks
 * a header, a body, the hints, the local players' keys where they apply, and a footer of buttons,
 * all reading the same PageContext. The body is a scene with numbered steps, a grid of items or a
 * map trick, depending on the topic. Widths are worked out by hand from the panel's inner width,
 * so paddings and gaps reappear as numbers in the subtractions. Presses on dots and buttons do not
 * act at once but queue a change on the world.
 */
#include "client/tutorial/pages.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/assets/assets.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/formatters.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/tutorial/lights.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/tutorial/vignette.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::tutorial {

namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

const Color kGold = srgb(1.0f, 0.831f, 0.298f, 1);
const Color kCaption = srgb(0.659f, 0.714f, 0.824f, 1);
const Color kWhite{1, 1, 1, 1};
const Color kInk = srgb(0.16f, 0.12f, 0.2f, 1);
const Color kBoxBack = srgb(0.02f, 0.01f, 0.04f, 0.5f);

// Takes the touch size first, while ui::touch_or wants it last. sized(touch, 9.5f, 8.0f) is 9.5 on
// a touch screen and 8 elsewhere.
float sized(bool touch, float touch_value, float other) { return ui::touch_or(touch, other, touch_value); }

eui::Node box(float w, float h) {
    eui::Node n;
    n.width = eui::px(w);
    n.height = eui::px(h);
    n.flex_shrink = 0;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    return n;
}

// Sets the same gap on both axes. Rows center their children across, while columns keep them at
// the start so that texts share a left edge.
eui::Node line(eui::FlexDirection direction, float gap) {
    eui::Node n;
    n.flex_direction = direction;
    n.column_gap = n.row_gap = eui::px(gap);
    n.align_items = direction == eui::FlexDirection::Row ? eui::AlignItems::Center : eui::AlignItems::Start;
    return n;
}

void picture(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id, float size) {
    parent.spawn(box(size, size), sprites::sprite_image_node(assets, id), eui::Pickable::ignore());
}

// A dark square with the chip frame and an icon in it.
engine::EntityCommands icon_box(ChildSpawner& parent, const assets::GameAssets& assets, float side,
                                sprites::SpriteId icon, float icon_size) {
    engine::EntityCommands outer = parent.spawn(box(side, side), eui::BackgroundColor{kBoxBack}, eui::Pickable::ignore());
    ChildSpawner in(parent.commands().world(), outer.id());
    ui::spawn_frame(in, assets, ui::pictures::kChip, 3);
    engine::EntityCommands image =
        in.spawn(box(icon_size, icon_size), sprites::sprite_image_node(assets, icon), eui::Pickable::ignore());
    // Returns the icon, not the square around it, so that items_body can attach Bob to the picture
    // alone while the frame stays as it is.
    return image;
}

ui::TextLook look(float size, Color color, bool wrap = false) {
    ui::TextLook l{size, color};
    l.wrap = wrap;
    return l;
}

// The width given to every wrapping text. Callers subtract paddings and chips from the panel,
// which can go below zero when it is narrow: a 20-letter key in a 120 px hint panel leaves 120 -
// 12 - 130 - 4 = -26, and the floor makes it 10.
eui::Node wide(float width) {
    eui::Node n;
    n.width = eui::px(std::max(width, 10.0f));
    n.flex_shrink = 0;
    return n;
}

Color accent(std::uint8_t kind) {
    switch (kind) {
        case 0: return srgb(0.98f, 0.56f, 0.22f, 1);
        case 1: return srgb(0.95f, 0.35f, 0.35f, 1);
        case 3: return srgb(0.92f, 0.45f, 0.78f, 1);
        case 4: return srgb(0.45f, 0.80f, 0.55f, 1);
        case 5: return srgb(0.36f, 0.74f, 0.98f, 1);
        case 7: return srgb(0.60f, 0.85f, 0.50f, 1);
        default: return srgb(0.98f, 0.82f, 0.32f, 1);
    }
}

void header(ChildSpawner& panel, const PageContext& c) {
    const bool touch = c.touch;
    const TutorialPageText& text = *c.text;
    const std::size_t pages = c.tutorial->pages.size();
    eui::Node row = line(eui::FlexDirection::Row, 6);
    panel.spawn(row).with_children([&](ChildSpawner& h) {
        engine::EntityCommands icon = h.spawn(box(22, 22), eui::BackgroundColor{kBoxBack}, eui::Pickable::ignore());
        ChildSpawner in(h.commands().world(), icon.id());
        ui::spawn_frame(in, *c.assets, ui::pictures::kChip, 3);
        picture(in, *c.assets, text.icon, text.icon_size);
        eui::Node words = line(eui::FlexDirection::Column, 0);
        words.flex_grow = 1;
        words.flex_shrink = 1;
        h.spawn(words).with_children([&](ChildSpawner& w) {
            ui::spawn_text(w, text.caption, look(sized(touch, 7.5f, 6.0f), kCaption));
            ui::spawn_text(w, text.title, look(14, kGold));
        });
        // Leaves only this lambda: a single page has nowhere to jump to, so its header ends
        // without dots.
        if (pages < 2) return;
        h.spawn(line(eui::FlexDirection::Row, 3)).with_children([&](ChildSpawner& dots) {
            const float d = sized(touch, 8, 6);
            for (std::size_t i = 0; i < pages; ++i) {
                const bool current = i == c.tutorial->page;
                // The button is 4 px larger than the plain dot and has the same size for every
                // page. On touch it is 12 px, holding a dot 8 wide or 10 for the current page, so
                // the row does not shift as pages turn.
                engine::EntityCommands dot = dots.spawn(box(d + 4, d + 4), eui::Button{}, eui::ActivateOnPress{});
                ChildSpawner inside(dots.commands().world(), dot.id());
                inside.spawn(box(current ? d + 2 : d, d),
                             eui::BackgroundColor{current ? kGold : srgb(0.8f, 0.75f, 0.9f, 0.35f)},
                             eui::Pickable::ignore());
                // i is captured by value because the observer outlives this loop, whereas the
                // lambdas around it borrow locals. The page change is queued rather than made
                // while the press is being handled.
                dot.observe<eui::Activate>([i](engine::Trigger<eui::Activate>&, engine::World& world) {
                    world.queue([i](engine::World& w) { show_tutorial_page(w, i); });
                });
            }
        });
    });
}

// Spawns the numbered steps, each with a badge, wrapped words and any key chips, all in their
// unlit look.
void steps_column(ChildSpawner& parent, const PageContext& c, float width) {
    const bool touch = c.touch;
    const float b = sized(touch, 14, 12);
    eui::Node column = line(eui::FlexDirection::Column, 5);
    column.width = eui::px(width);
    column.flex_shrink = 0;
    parent.spawn(column).with_children([&](ChildSpawner& col) {
        for (std::size_t i = 0; i < c.text->steps.size(); ++i) {
            const PageStep& s = c.text->steps[i];
            engine::EntityCommands row = col.spawn(line(eui::FlexDirection::Row, 5));
            ChildSpawner r(col.commands().world(), row.id());
            engine::EntityCommands badge = r.spawn(box(b, b), eui::Pickable::ignore());
            ChildSpawner in(r.commands().world(), badge.id());
            engine::EntityCommands badge_image = ui::spawn_frame(in, *c.assets, kUnlitBadge, 4);
            ui::spawn_text(in, std::to_string(i + 1), look(sized(touch, 8.5f, 7.0f), kWhite));
            engine::Entity text_entity;
            r.spawn(line(eui::FlexDirection::Column, 2)).with_children([&](ChildSpawner& words) {
                // The badge and the 5 px row gap come off the width: on touch, a column of 214
                // leaves 214 - 14 - 5 = 195 for words.
                text_entity = ui::spawn_text(words, s.text, look(sized(touch, 9.5f, 8.0f), step_unlit_color(), true),
                                             wide(width - b - 5))
                                  .id();
                if (s.keys.empty()) return;
                words.spawn(line(eui::FlexDirection::Row, 2)).with_children([&](ChildSpawner& chips) {
                    for (const KeyCap& k : s.keys) spawn_key_cap(chips, *c.assets, k);
                });
            });
            // Has to follow the block above, which sets text_entity. The component ties the row to
            // its text, badge image, step index and topic, which is what is needed to find and
            // relight them later.
            row.insert(StepLight{text_entity, badge_image.id(), i, c.topic.kind, c.topic.arg});
        }
        // In landscape the hints of a scene page belong under the steps. In portrait
        // spawn_tutorial_page draws them across the panel instead, so the two conditions must stay
        // opposites or hints show twice or not at all.
        if (!c.portrait() && !c.text->hints.empty()) spawn_hint_panel(col, *c.assets, c.text->hints, touch, width);
    });
}

void scene_body(ChildSpawner& panel, const PageContext& c) {
    const bool portrait = c.portrait();
    const float s = scene_scale(c.width, portrait);
    // The stage is 112 by 68 before scaling. At scale 2 that is 224 by 136, and the 6 added below
    // is the frame's 3 px padding on both sides.
    const float sw = 112 * s, sh = 68 * s;
    eui::Node body = line(portrait ? eui::FlexDirection::Column : eui::FlexDirection::Row, portrait ? 8 : 10);
    body.align_items = eui::AlignItems::Start;
    panel.spawn(body).with_children([&](ChildSpawner& b) {
        eui::Node scene = box(sw + 6, sh + 6);
        scene.padding = eui::UiRect::all(eui::px(3));
        engine::EntityCommands frame = b.spawn(scene, eui::BackgroundColor{srgb(0.06f, 0.04f, 0.09f, 1)},
                                               eui::Pickable::ignore());
        ChildSpawner in(b.commands().world(), frame.id());
        ui::spawn_frame(in, *c.assets, ui::pictures::kBox, 4, accent(c.topic.kind));
        spawn_scene_stage(in, *c.assets, c.topic, key_hints(c.settings->lang, *c.settings, c.hint_device), s, c.touch);
        // The 10 repeats the landscape gap of body. With 454 px inside the panel at scale 2, the
        // steps get 454 - 230 - 10 = 214.
        const float steps_width = portrait ? c.panel_inner : c.panel_inner - (sw + 6) - 10;
        steps_column(b, c, steps_width);
    });
}

// The table follows the numeric order of core::Item, so a new item needs its icon at the matching
// place. Values past the 19 entries get 41, the first icon.
sprites::SpriteId item_icon(core::Item item) {
    static constexpr sprites::SpriteId kIcons[] = {41,   42,   43,   44,   45,   46,   47,   48,   49,  50,
                                                   2406, 2407, 2408, 2409, 2410, 2660, 2661, 2662, 2663};
    const auto i = static_cast<std::size_t>(item);
    return i < std::size(kIcons) ? kIcons[i] : 41;
}

void items_body(ChildSpawner& panel, const PageContext& c) {
    const bool touch = c.touch;
    const Lang lang = c.settings->lang;
    const std::vector<core::Item> kinds = pause::match_item_kinds(c.match->game);
    const std::size_t columns = item_columns(c.portrait());
    // Takes off the grid's padding of 4 on each side and the 10 px gaps between columns: 454 px in
    // two columns gives (454 - 8 - 10) / 2 = 218. item_columns returns at least 1, so the division
    // holds.
    const float cell_width = (c.panel_inner - 8 - 10 * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    eui::Node grid;
    grid.flex_direction = eui::FlexDirection::Row;
    grid.flex_wrap = eui::FlexWrap::Wrap;
    grid.column_gap = eui::px(10);
    grid.row_gap = eui::px(5);
    grid.padding = eui::UiRect::all(eui::px(4));
    panel.spawn(grid).with_children([&](ChildSpawner& g) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            eui::Node cell = line(eui::FlexDirection::Row, 6);
            cell.width = eui::px(cell_width);
            cell.flex_shrink = 0;
            g.spawn(cell).with_children([&](ChildSpawner& r) {
                // Bob gets 0, 0.7, 1.4 and so on, a different value for each item in the grid. The
                // text beside it loses 32 px: the 26 px square and the 6 px gap.
                icon_box(r, *c.assets, 26, item_icon(kinds[k]), 16)
                    .insert(Bob{0.7f * static_cast<float>(k)}, eui::UiTransform{});
                r.spawn(line(eui::FlexDirection::Column, 1)).with_children([&](ChildSpawner& words) {
                    ui::spawn_text(words, std::string(menu::power_up_name(lang, kinds[k])),
                                   look(sized(touch, 9.5f, 8.0f), kWhite));
                    ui::spawn_text(words, std::string(menu::power_up_description(lang, kinds[k])),
                                   look(sized(touch, 8.0f, 6.5f), kCaption, true), wide(cell_width - 32));
                });
            });
        }
    });
}

void trick_body(ChildSpawner& panel, const PageContext& c) {
    const std::uint8_t t = c.topic.arg < 9 ? c.topic.arg : 0;
    const bool portrait = c.portrait();
    eui::Node body = line(portrait ? eui::FlexDirection::Column : eui::FlexDirection::Row, portrait ? 8 : 14);
    body.padding = {eui::px(8), eui::px(8), eui::px(4), eui::px(4)};
    panel.spawn(body).with_children([&](ChildSpawner& b) {
        eui::Node frame;
        frame.padding = eui::UiRect::all(eui::px(4));
        frame.flex_shrink = 0;
        b.spawn(frame, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
            ui::spawn_frame(f, *c.assets, ui::pictures::kPanel, 4);
            // Both the thumbnail set and the single image may be absent. A dark box of the same 90
            // by 78 then takes the place, so the words do not move.
            const engine::render::ImageId image = c.thumbs ? c.thumbs->fixed[t] : engine::render::ImageId{};
            if (image) {
                eui::ImageNode pictured;
                pictured.image = image;
                f.spawn(box(90, 78), pictured, eui::Pickable::ignore());
            } else {
                f.spawn(box(90, 78), eui::BackgroundColor{srgb(0.09f, 0.08f, 0.11f, 1)}, eui::Pickable::ignore());
            }
        });
        // 16 is the body's side padding, 98 the picture with its 4 px frame padding on both sides,
        // and 14 the landscape gap: 454 leaves 326.
        const float words_width = portrait ? c.panel_inner - 16 : c.panel_inner - 16 - 98 - 14;
        b.spawn(line(eui::FlexDirection::Column, 6)).with_children([&](ChildSpawner& words) {
            // Trick 0 has no icon beside its sentence. For the others the formula matches
            // kTrickIcons in page_text.cpp: trick 3 gives 4019.
            if (t >= 1) icon_box(words, *c.assets, 30, static_cast<sprites::SpriteId>(4015 + 2 * (t - 1)), 24);
            ui::spawn_text(words, trick_sentence(c.settings->lang, t),
                           look(sized(c.touch, 10.5f, 9.0f), srgb(0.9f, 0.87f, 0.95f, 1), true), wide(words_width));
        });
    });
}

// Gives each local player, up to four, a line with their name and their own key caps, so people
// sharing a screen can tell their keys apart.
void players_block(ChildSpawner& panel, const PageContext& c) {
    const Lang lang = c.settings->lang;
    const std::size_t n = std::min<std::uint64_t>(c.match->local_players, 4);
    eui::Node block;
    block.flex_direction = eui::FlexDirection::Row;
    block.flex_wrap = eui::FlexWrap::Wrap;
    block.column_gap = eui::px(10);
    block.row_gap = eui::px(3);
    panel.spawn(block).with_children([&](ChildSpawner& b) {
        for (std::size_t p = 0; p < n; ++p) {
            b.spawn(line(eui::FlexDirection::Row, 2)).with_children([&](ChildSpawner& g) {
                picture(g, *c.assets, static_cast<sprites::SpriteId>(2324 + p), 12);
                ui::spawn_text(g, player_label(lang, p),
                               look(sized(c.touch, 8.5f, 7.0f), ui::mix_srgb(ui::slot_colour(p), kWhite, 0.3f)));
                const std::array<KeyCap, 6> caps = slot_key_caps(lang, *c.settings, p);
                for (const std::size_t i : {0u, 2u, 1u, 3u}) spawn_key_cap(g, *c.assets, caps[i]);
                g.spawn(box(3, 1));
                spawn_key_cap(g, *c.assets, caps[4]);
                spawn_key_cap(g, *c.assets, caps[5]);
                // Pads are stored from 0 and shown from 1, so pad 0 reads "1". A player without
                // one gets no pad icon.
                if (const auto pad = c.settings->players[p].gamepad) {
                    picture(g, *c.assets, 2479, 12);
                    ui::spawn_text(g, std::to_string(*pad + 1), look(sized(c.touch, 7.5f, 6.0f), kCaption));
                }
            });
        }
    });
}

// Skip shows while pages remain, Back from the second page on, and the main button always. Of
// three pages, the first has Skip and Next, the second all three, and the last Back and the main
// button. The spacer keeps the latter two at the right even without Skip.
void footer(ChildSpawner& panel, const PageContext& c) {
    const Lang lang = c.settings->lang;
    const std::size_t i = c.tutorial->page, count = c.tutorial->pages.size();
    const bool pad = c.device == input::InputKind::Gamepad;
    eui::Node row = line(eui::FlexDirection::Row, 5);
    panel.spawn(row).with_children([&](ChildSpawner& f) {
        if (i + 1 < count)
            spawn_tutorial_button(f, *c.assets, c.touch, std::string(button_label(lang, Button::Skip)),
                                  KeyCap::text(pad ? "B" : "Esc"), false, close_tutorial);
        eui::Node spacer;
        spacer.flex_grow = 1;
        f.spawn(spacer);
        if (i > 0)
            spawn_tutorial_button(f, *c.assets, c.touch, std::string(button_label(lang, Button::Back)),
                                  KeyCap::arrow(270), false, previous_tutorial_page);
        spawn_tutorial_button(f, *c.assets, c.touch,
                              std::string(button_label(lang, main_button(i, count, c.tutorial->on_request, *c.match))),
                              KeyCap::text(pad ? "A" : "Enter"), true, next_tutorial_page);
    });
}

}  // namespace

// Leaves a margin of 8 px in all on touch and 16 elsewhere, within 0 and 470: a touch width of 360
// gives 352, and 1280 gives 470.
float panel_width(float width, bool touch) { return std::max(0.0f, std::min(width - (touch ? 8.0f : 16.0f), 470.0f)); }

// Scale 3 makes the framed scene 342 px wide, so it is kept for portrait screens of at least 376;
// the rest use 2, which makes 230.
float scene_scale(float width, bool portrait) { return portrait && width >= 376 ? 3 : 2; }

std::size_t item_columns(bool portrait) { return portrait ? 1 : 2; }

// Only the last page can say Play, and only if the tutorial was not opened on request, the match
// is offline and no step of it has run. In a match under way it says GotIt.
Button main_button(std::size_t index, std::size_t count, bool on_request, const session::Match& match) {
    if (index + 1 < count) return Button::Next;
    if (!on_request && !match.online && match.game.total_steps == 0) return Button::Play;
    return Button::GotIt;
}

// A cap is either a label or an arrow. Without a label, degrees turns the arrow picture, as with
// KeyCap::arrow(270) on the Back button.
void spawn_key_cap(ChildSpawner& parent, const assets::GameAssets& assets, const KeyCap& cap) {
    if (cap.label) {
        ui::spawn_icon_caption(parent, assets, *cap.label);
        return;
    }
    eui::Node chip;
    chip.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
    chip.flex_shrink = 0;
    chip.align_items = eui::AlignItems::Center;
    chip.justify_content = eui::JustifyContent::Center;
    parent.spawn(chip, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, assets, ui::pictures::kKeyCap, 3);
        // In the caps' ink, as their names are: a white arrow is lost on the light cap.
        ui::spawn_picture(c, assets, ui::pictures::kArrow, 7, 7, kInk, cap.degrees);
    });
}

void spawn_hint_panel(ChildSpawner& parent, const assets::GameAssets& assets, const std::vector<PageHint>& hints,
                      bool touch, float width) {
    eui::Node panel = line(eui::FlexDirection::Column, 3);
    panel.padding = {eui::px(6), eui::px(6), eui::px(4), eui::px(4)};
    panel.width = eui::px(width);
    panel.flex_shrink = 0;
    parent.spawn(panel, eui::BackgroundColor{srgb(0.055f, 0.075f, 0.125f, 0.855f)}).with_children([&](ChildSpawner& p) {
        for (const PageHint& h : hints) {
            p.spawn(line(eui::FlexDirection::Row, 4)).with_children([&](ChildSpawner& r) {
                // Width taken by what stands before the words: the 5 px bullet and the 4 px gap.
                float used = 9;
                if (h.key) {
                    spawn_key_cap(r, assets, *h.key);
                    // An estimate, not a measurement: 4 for the gap, 6 for padding and 6 per
                    // character of the label, with an arrow counted as one. "Select" gives 46.
                    used = 4 + 6 + 6.0f * static_cast<float>(h.key->label ? h.key->label->size() : 1);
                } else {
                    picture(r, assets, 125, 5);
                }
                // 12 is the panel's side padding and the last 4 is spare room. At 214 px, a hint
                // with "Select" wraps at 152 and one with a bullet at 189.
                ui::spawn_text(r, h.text, look(sized(touch, 8.5f, 7.0f), srgb(0.95f, 0.88f, 0.70f, 1), true),
                               wide(width - 12 - used - 4));
            });
        }
    });
}

// action is a plain function pointer, so the observer can copy it and hold no reference to the
// page. The key chip is left out on touch, where there is no key to press.
void spawn_tutorial_button(ChildSpawner& parent, const assets::GameAssets& assets, bool touch, std::string label,
                           std::optional<KeyCap> key, bool primary, void (*action)(engine::World&)) {
    eui::Node node;
    node.height = eui::px(touch ? 26 : 18);
    node.min_width = eui::px(primary ? 74 : 54);
    node.padding = {eui::px(7), eui::px(7), eui::px(1), eui::px(3)};
    node.column_gap = eui::px(4);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    engine::EntityCommands button = parent.spawn(node, eui::Button{}, eui::ActivateOnPress{});
    ChildSpawner in(parent.commands().world(), button.id());
    ui::spawn_frame(in, assets, primary ? ui::pictures::kPrimary : ui::pictures::kRow, 4);
    ui::spawn_text(in, std::move(label), look(sized(touch, 10.0f, 8.5f), kWhite));
    if (key && !touch) spawn_key_cap(in, assets, *key);
    button.observe<eui::Activate>([action](engine::Trigger<eui::Activate>&, engine::World& world) {
        world.queue([action](engine::World& w) { action(w); });
    });
}

void spawn_tutorial_page(ChildSpawner& panel, const PageContext& c) {
    header(panel, c);
    const auto kind = pause::topic_kind(c.topic);
    // Topics up to 7 have a scene. Above that, whatever is not Items is drawn as a map trick, so a
    // new kind needs a branch of its own here.
    if (c.topic.kind <= 7) scene_body(panel, c);
    else if (kind == pause::HelpTopicKind::Items) items_body(panel, c);
    else trick_body(panel, c);
    // Covers the pages steps_column leaves out: topic 5 in landscape has its hints in the column,
    // while topic 5 in portrait and topics from 8 on get them here.
    if ((c.topic.kind >= 8 || c.portrait()) && !c.text->hints.empty())
        spawn_hint_panel(panel, *c.assets, c.text->hints, c.touch, c.panel_inner);
    // One player's keys are already in the steps, so this waits for a second local player and
    // skips online matches.
    if (kind == pause::HelpTopicKind::Controls && !c.match->online && c.match->local_players > 1)
        players_block(panel, c);
    footer(panel, c);
}

}  // namespace kestrova::client::tutorial
