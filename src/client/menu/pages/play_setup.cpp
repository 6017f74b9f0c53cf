/*
 * Builds the match set-up page and carries out the presses of its map picker and phone chip.
 * play_tab_context gathers one rebuild's data, and build_play_setup_page turns the page size,
 * touch flag and row count into a layout whose rectangles the spawn functions fill. Blocks that
 * stand for an entry are found with entry_index, and that index decides their focus look. Drawing
 * leaves the set-up alone: a card press queues a command instead, and the functions at the end
 * that take the World change the menu state directly.
 */
#include <numbers>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_parts.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/pages/play_widgets.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_ops.hpp"
#include "client/menu/rules_store.hpp"
#include "client/menu/texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/game/rules.hpp"
#include "engine/app/world.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::play_tab {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

// Spawns one piece of text with the standard shadow. A max_width of zero or less sets no limit, so
// callers that leave the width out get text that is as wide as its content. The size passes
// through ui::text_size first, so the numbers given by callers are nominal rather than final.
engine::EntityCommands words(ChildSpawner& parent, std::string value, const Words& w) {
    eui::Node n;
    if (w.max_width > 0) n.max_width = eui::px(w.max_width);
    const float size = ui::text_size(w.size);
    return ui::spawn_text(parent, std::move(value), {size, w.color, ui::Shadow::Standard, w.wrap, w.justify},
                          n);
}

// Most fields are pointers borrowed from the build, so the context must not outlive the rebuild
// that it was made for. Two touch flags are in play: the page context's one hides the focus
// highlight, while the build's own one picks the control and text sizes.
PlayTabContext play_tab_context(const menu::PageBuild& b) {
    PlayTabContext c;
    c.page = b.page;
    c.assets = b.assets;
    c.settings = b.settings;
    c.setup = b.setup;
    c.online = b.context;
    c.entries = b.entries;
    c.row_texts = b.row_texts;
    c.focused = b.selected;
    c.width = b.width;
    c.height = b.height;
    c.choices = b.map_choices;
    // The position needs both the list and the set-up; without either it keeps its default of 0.
    if (c.choices && c.setup) c.position = menu::mode_map_index(*c.setup, *c.choices);
    c.chip_count = b.pads;
    c.focus_visible = !b.context.touch;
    c.touch = b.touch;
    c.read_only = b.list.read_only;
    c.scroll_offset = b.scroll_offset;
    c.lang = b.lang;
    c.thumbs = b.thumbs;
    c.pictures = b.pictures;
    return c;
}

// Compares whole entries, not just kinds, so an entry of this kind with another payload is passed
// over. The page builder takes an empty result as the sign to leave that block out.
std::optional<std::size_t> entry_index(const PlayTabContext& c, K kind) {
    const menu::MenuEntry wanted = menu::entry(kind);
    for (std::size_t i = 0; i < c.entries->size(); ++i)
        if ((*c.entries)[i] == wanted) return i;
    return std::nullopt;
}

// The selected index exists on touch as well, but there it must not light anything up, hence the
// focus_visible test.
bool entry_focused(const PlayTabContext& c, std::size_t index) { return c.focus_visible && c.focused == index; }

core::Rules rules_in_force(const session::LocalSetup& setup) { return menu::rules_in_view(setup); }

namespace {

// Absolute placement takes each block out of the flex flow, so one block's size can't push another
// away from its computed rectangle.
eui::Node placed(const Rect& r) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(r.x0);
    n.top = eui::px(r.y0);
    n.width = eui::px(r.width());
    n.height = eui::px(r.height());
    return n;
}

// The small bordered box with the mode's icon, lit on the chosen mode.
void spawn_mode_tile(ChildSpawner& parent, const assets::GameAssets& assets, core::Mode mode, bool chosen) {
    const Color accent = mode_accent(mode);
    eui::Node box;
    box.width = box.height = eui::px(24);
    box.border = eui::UiRect::all(eui::px(1));
    box.flex_shrink = 0;
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    const Color base = srgb(0.0470588f, 0.0627451f, 0.1098039f, 0.8431373f);
    // The accent gets the same alpha as the base before mixing, so the tint shifts the colour of
    // the tile and not its translucency.
    const Color fill = ui::mix_srgb(base, ui::with_alpha(accent, 0.8431373f), 0.12f);
    parent
        .spawn(box, eui::BackgroundColor{fill},
               eui::BorderColor{ui::with_alpha(accent, chosen ? 0.95f : 0.5f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& b) {
            eui::ImageNode icon = sprites::sprite_image_node(assets, mode_icon(mode));
            icon.color = chosen ? look::white() : srgb(0.85f, 0.82f, 0.9f, 0.85f);
            eui::Node n;
            n.width = n.height = eui::px(20);
            n.flex_shrink = 0;
            b.spawn(n, icon, eui::Pickable::ignore());
        });
}

void card_arrow(ChildSpawner& card, const assets::GameAssets& assets, bool left) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.width = n.height = eui::px(8);
    n.top = eui::percent(50);
    // Half of the 8 pixel height, which centres the arrow on the 50% line. The side offset of -8
    // equals the full width, so the arrow sits just outside the card, and the global z-index keeps
    // neighbouring cards from covering it.
    n.margin.top = eui::px(-4);
    (left ? n.left : n.right) = eui::px(-8);
    eui::ImageNode arrow = sprites::sprite_image_node(assets, ui::pictures::kArrow);
    arrow.color = look::gold();
    eui::UiTransform turn;
    // One picture serves both sides: a quarter turn for the right arrow, three quarters for the
    // left.
    turn.rotation = (left ? 1.5f : 0.5f) * std::numbers::pi_v<float>;
    card.spawn(n, arrow, turn, eui::GlobalZIndex{20}, eui::Pickable::ignore());
}

// All the cards together stand for the single Mode entry, so index is the same for each of them
// and row_focused is worked out once. The card of the set-up's mode gets the brighter look; the
// pulse and side arrows also need the row to have visible focus. c.setup must not be null here.
void spawn_mode_cards(ChildSpawner& parent, const PlayTabContext& c, const PlaySetupLayout& l, std::size_t index) {
    const bool row_focused = entry_focused(c, index);
    eui::Node band = placed(l.cards);
    band.align_items = eui::AlignItems::End;
    band.column_gap = eui::px(l.card_gap);
    // Leaves two pixels for the lift of the chosen card. With an l.band of 60 the cards are 58
    // high and, being aligned to the bottom of a band that tall, start at 2; the chosen one is
    // moved by -2 and touches the top without leaving the band.
    const float h = l.band - 2;
    const bool wide_roomy = !l.narrow && l.roomy;
    parent.spawn(band, eui::Pickable::ignore()).with_children([&](ChildSpawner& cards) {
        // The loop number is both the mode's value and the argument of mode_name, so the playable
        // modes must be numbered from 0 without gaps.
        for (std::uint8_t m = 0; m < kPlayableModes; ++m) {
            const auto mode = static_cast<core::Mode>(m);
            const bool selected = c.setup->mode == mode;
            eui::Node card;
            card.width = eui::px(l.card_width);
            card.height = eui::px(h);
            card.flex_shrink = 0;
            card.padding = eui::UiRect::all(eui::px(4));
            card.column_gap = eui::px(4);
            card.row_gap = eui::px(l.roomy ? 3.f : 1.f);
            // Three shapes: wide and roomy stacks a title row over a blurb, narrow stacks the icon
            // over the name, and wide but low sets no direction and just centres the icon and
            // name. The last two have no blurb inside the card.
            if (wide_roomy) {
                card.flex_direction = eui::FlexDirection::Column;
                card.align_items = eui::AlignItems::Start;
                card.justify_content = eui::JustifyContent::Start;
            } else if (l.narrow) {
                card.flex_direction = eui::FlexDirection::Column;
                card.align_items = eui::AlignItems::Center;
                card.justify_content = eui::JustifyContent::Center;
            } else {
                card.align_items = eui::AlignItems::Center;
                card.justify_content = eui::JustifyContent::Center;
            }
            eui::UiTransform lift;
            if (selected) lift.translation[1] = -2;
            auto node = cards.spawn(card, lift, eui::Button{}, eui::ActivateOnPress{});
            // The mode is captured by value because the loop is long over when the press arrives.
            // The change is queued rather than made inside the observer, as it can lead to a
            // rebuild that removes the very card being pressed.
            node.observe<eui::Activate>([mode](engine::Trigger<eui::Activate>& t, engine::World& world) {
                t.stop_propagation();
                world.commands().queue([mode](engine::World& w) { menu::mode_card(w, mode); });
            });
            // Hovering only shows or hides the glow that each card already holds, so no rebuild is
            // needed. The target is copied into the command because the trigger is gone by the
            // time the command runs.
            node.observe<eui::PointerOver>([](engine::Trigger<eui::PointerOver>& t, engine::World& world) {
                world.commands().queue(
                    [card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, true); });
            });
            node.observe<eui::PointerOut>([](engine::Trigger<eui::PointerOut>& t, engine::World& world) {
                world.commands().queue(
                    [card = t.target()](engine::World& w) { ui::set_glow_visible(w, card, false); });
            });
            node.with_children([&](ChildSpawner& k) {
                if (c.assets) {
                    auto frame = ui::spawn_frame(k, *c.assets, selected ? 2469 : 2468, 8);
                    if (selected && row_focused) frame.insert(ui::Pulse{});
                }
                // Absolute and not pickable, so the glow takes no room from the icon and text and
                // doesn't catch the pointer in place of the card.
                eui::Node glow;
                glow.position_type = eui::PositionType::Absolute;
                glow.left = glow.right = glow.top = glow.bottom = eui::px(1);
                glow.border = eui::UiRect::all(eui::px(1));
                k.spawn(glow, eui::BorderColor{srgb(1, 1, 1, 0.55f)}, ui::Glow{},
                        engine::render::Visibility::Hidden, eui::Pickable::ignore());

                const std::string name(menu::mode_name(c.lang, m));
                const Color name_colour = selected ? look::white() : look::primary();
                const float name_size = wide_roomy ? kCardTitle.sized(c.touch) : (l.narrow ? 5.5f : 6.0f);
                // Zero means no limit in words. In the wide, low shape 36 is what the name can't
                // use: 8 of padding, 24 of icon and 4 of gap, so a card 100 wide leaves 64 for the
                // name.
                const float name_width = wide_roomy ? 0 : l.card_width - (l.narrow ? 4 : 36);
                // Taking the spawner as a parameter lets the same pair go into the title row of a
                // roomy card or straight into the card itself.
                const auto icon_and_name = [&](ChildSpawner& into) {
                    if (c.assets) spawn_mode_tile(into, *c.assets, mode, selected);
                    words(into, name, {name_size, name_colour, name_width});
                };
                if (wide_roomy) {
                    eui::Node top;
                    top.width = eui::percent(100);
                    top.column_gap = eui::px(4);
                    top.align_items = eui::AlignItems::Center;
                    k.spawn(top, eui::Pickable::ignore()).with_children(icon_and_name);
                    words(k, std::string(mode_blurb(c.lang, mode)),
                          {kCardBlurb.sized(c.touch), selected ? srgb(0.85f, 0.82f, 0.90f) : look::secondary(),
                           l.card_width - 8, true});
                } else {
                    icon_and_name(k);
                }
                if (selected && row_focused && c.assets) {
                    card_arrow(k, *c.assets, true);
                    card_arrow(k, *c.assets, false);
                }
            });
        }
    });
}

// Narrow cards have no room for a blurb, so one line below them describes the chosen mode only.
void spawn_narrow_blurb(ChildSpawner& parent, const PlayTabContext& c, const PlaySetupLayout& l) {
    eui::Node n = placed(l.blurb);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    parent.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& line) {
        words(line, std::string(mode_blurb(c.lang, c.setup->mode)), {kHeading.sized(c.touch), look::secondary()});
    });
}

// The button is tied to its entry twice with the same index, through Selectable and through
// watch_row, so the two must stay in step. Without assets the frame and chevron are missing, but
// the label and the row remain.
void spawn_rules_button(ChildSpawner& parent, const PlayTabContext& c, const Rect& r, std::size_t index) {
    const bool focused = entry_focused(c, index);
    eui::Node n = placed(r);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    n.padding = {eui::px(6), eui::px(5), eui::px(0), eui::px(2)};
    n.column_gap = eui::px(4);
    eui::UiTransform scale;
    // Scaling through the transform rather than the node's size makes the focused button grow
    // without moving the layout.
    scale.scale[0] = scale.scale[1] = focused ? 1.02f : 1.0f;
    auto button = parent.spawn(n, scale, ui::Selectable{index});
    menu::watch_row(button, menu::entry(K::Rules), index);
    button.with_children([&](ChildSpawner& b) {
        if (c.assets) {
            ui::spawn_frame(b, *c.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
        }
        words(b, std::string(menu::Tri{"Regras", "Rules", "Reglas"}.pick(c.lang)),
              {c.touch ? 8.0f : 7.5f, focused ? look::white() : look::primary()});
        if (c.assets) {
            eui::ImageNode chevron = sprites::sprite_image_node(*c.assets, ui::pictures::kArrow);
            chevron.color = focused ? look::white() : look::gold();
            eui::UiTransform turn;
            turn.rotation = 0.5f * std::numbers::pi_v<float>;
            eui::Node side;
            side.width = side.height = eui::px(6);
            side.flex_shrink = 0;
            b.spawn(side, chevron, turn, eui::Pickable::ignore());
        }
    });
}

// Icon 25 of the editor's icon set (the play triangle); should it not be
// loaded, the fixed default image stands in for it.
eui::ImageNode start_icon(const assets::GameAssets& assets) {
    eui::ImageNode image = assets::default_picture(assets);
    if (const auto id = assets::ui_image(assets, 25)) image.image = *id;
    return image;
}

// Built like the Rules button, except that the label is white in both states, so focus shows
// through the frame and the slightly larger scale alone.
void spawn_start_button(ChildSpawner& parent, const PlayTabContext& c, const Rect& r, std::size_t index) {
    const bool focused = entry_focused(c, index);
    eui::Node n = placed(r);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    n.padding = {eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
    n.column_gap = eui::px(5);
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focused ? 1.03f : 1.0f;
    auto button = parent.spawn(n, scale, ui::Selectable{index});
    menu::watch_row(button, menu::entry(K::Start), index);
    button.with_children([&](ChildSpawner& b) {
        if (c.assets) {
            ui::spawn_frame(b, *c.assets, focused ? ui::pictures::kPrimaryFocused : ui::pictures::kPrimary,
                            4);
            eui::Node icon;
            icon.width = icon.height = eui::px(9);
            icon.flex_shrink = 0;
            b.spawn(icon, start_icon(*c.assets), eui::Pickable::ignore());
        }
        words(b, std::string(menu::Tri{"Começar", "Start", "Empezar"}.pick(c.lang)),
              {kStartLabel.sized(c.touch), look::white()});
    });
}

}  // namespace

// Rows have to be collected before the layout is made, since their number is one of its inputs.
// Blocks are then skipped when their entry is absent, apart from the who-plays panel, which is
// spawned even with no rows. Both c.entries and c.setup must be set.
void build_play_setup_page(ChildSpawner& content, const PlayTabContext& c) {
    // Holds indices into c.entries, not the entries themselves, in page order.
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const K k = (*c.entries)[i].kind;
        if (k == K::Humans || k == K::Bots || k == K::Slots || k == K::Teams) rows.push_back(i);
    }
    const PlaySetupLayout l = play_setup_layout(c.width, c.height, c.touch, rows.size());
    if (const auto cards = entry_index(c, K::Mode)) spawn_mode_cards(content, c, l, *cards);
    if (l.narrow) spawn_narrow_blurb(content, c, l);
    // The last argument is true for every wide layout, and for a narrow one only from a picker
    // height of 200: a narrow picker of 180 passes false, one of 200 passes true.
    if (entry_index(c, K::MapChoice))
        spawn_map_picker(content, c, l.picker, l.narrow, !l.narrow || l.picker.height() >= 200);
    spawn_who_plays(content, c, l.who_plays, rows, l.row_height);
    if (const auto rules = entry_index(c, K::Rules)) spawn_rules_button(content, c, l.rules, *rules);
    if (const auto start = entry_index(c, K::Start)) spawn_start_button(content, c, l.start, *start);
    // A short narrow view runs the column past the description line's place;
    // the line is left out rather than drawn over the Start button.
    spawn_entry_hint_line(content, c, l.left, l.content, l.start.y1);
}

// Ignored while the menu is in an edit. Otherwise focus moves to the picker before the choice is
// applied, and the sound is sent whatever pick_map_choice did with it.
void pick_map_entry(engine::World& world, std::size_t index, std::size_t choice) {
    if (world.resource<menu::MenuState>().edit) return;
    // Reads first and asks for mutable access only on a real change, so an already focused picker
    // isn't written to again.
    if (world.resource<menu::MenuState>().selected != index) world.resource_mut<menu::MenuState>()->selected = index;
    menu::pick_map_choice(world, choice);
    world.write_message(audio::PlaySfx{17});
}

// The value is unused; the parameter only completes the signature. The press goes through
// row_press, the general route for rows, and is dropped during an edit just as in pick_map_entry.
void run_match_map_entry(engine::World& world, std::size_t index, std::uint8_t) {
    if (world.resource<menu::MenuState>().edit) return;
    menu::row_press(world, menu::entry(K::MapChoice), index);
}

void host_phone_pads(engine::World& world) {
    // Hosting phones is the phone-pad module's; its hook refuses while empty.
    menu::run_menu_action(world, menu::entry(K::PhoneControllers), +1, true);
    // Applies what the action queued before returning, so the caller finds its effects already in
    // the world.
    world.apply_commands();
}

}  // namespace kestrova::client::play_tab
