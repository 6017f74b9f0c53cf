/*
 * Spawns the small nodes the options pages are put together from: text, pictures, key caps, the
 * gamepad line and the scrolling content column. The functions keep no state of their own; they
 * add children to the spawner they are given and read sizes, language, selection and data from the
 * OptionsContext. find_entry turns an entry into its index in the context's list, is_selected
 * compares such an index with the selection, and bind_row sends presses and hovers on a node back
 * to the menu with that index.
 */
#include "client/options_screen/parts.hpp"

#include <algorithm>
#include <array>
#include <numbers>

#include "client/menu/formatters.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/settings.hpp"
#include "client/menu/widgets/icons.hpp"
#include "client/options_screen/pages.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch.hpp"
#include "client/ui/label.hpp"
#include "client/ui/panel.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen::parts {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::render::srgb;

namespace {

// One row for each slot, as sRGB channels from 0 to 1. The clamp to 3 in the two functions that
// read the table must follow its row count.
constexpr std::array<std::array<float, 3>, 4> kSlotColours{{
    {0.84f, 0.25f, 0.25f},
    {0.24f, 0.47f, 0.86f},
    {0.27f, 0.67f, 0.31f},
    {0.66f, 0.33f, 0.78f},
}};

}  // namespace

Color white() { return engine::render::linear(1, 1, 1, 1); }
Color pale() { return srgb(0.925f, 0.949f, 0.988f, 1); }
Color dim() { return srgb(0.659f, 0.714f, 0.824f, 1); }
Color gold() { return srgb(1.0f, 0.831f, 0.298f, 1); }
Color grey() { return srgb(0.478f, 0.525f, 0.620f, 1); }
Color warm() { return srgb(0.98f, 0.9f, 0.82f, 1); }

// A slot above 3 takes the last colour, so slot 7 looks like slot 3.
Color slot_colour(std::uint64_t slot) {
    const auto& c = kSlotColours[std::min<std::uint64_t>(slot, 3)];
    return srgb(c[0], c[1], c[2], 1);
}

// Moves each channel 30 % of the way to 1, which lightens the colour without passing 1: the red of
// slot 1 goes from 0.24 to 0.24 + 0.76 * 0.3 = 0.468.
Color slot_name_colour(std::uint64_t slot) {
    const auto& c = kSlotColours[std::min<std::uint64_t>(slot, 3)];
    const auto towards = [](float v) { return v + (1 - v) * 0.3f; };
    return srgb(towards(c[0]), towards(c[1]), towards(c[2]), 1);
}

float pick(const OptionsContext& c, float touch, float other) { return c.touch ? touch : other; }
// Touch sizes grow by 1.5 but never end below 7: 6.5 becomes 8, while 5 would be 6.5 and is lifted
// to 7.
float raised(const OptionsContext& c, float size) { return c.touch ? std::max(size + 1.5f, 7.0f) : size; }

// The text ignores the pointer, so presses and hovers are left to the row that holds it.
engine::EntityCommands text(ChildSpawner& parent, std::string value, float size, Color color, bool wrap) {
    return parent.spawn(eui::Node{}, tx::Text{std::move(value)}, tx::TextFont{ui::ui_font(), size},
                        tx::TextColor{color},
                        tx::TextLayoutSettings{tx::Justify::Left, wrap ? tx::LineBreak::WordBoundary
                                                                       : tx::LineBreak::NoWrap},
                        tx::TextShadow{ui::colors::kShadow, {0, ui::kShadowOffsetY}}, eui::Pickable::ignore());
}

eui::Node placed(float left, float top, float width, float height) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(left);
    n.top = eui::px(top);
    n.width = eui::px(width);
    n.height = eui::px(height);
    return n;
}

eui::Node row(float gap) {
    eui::Node n;
    n.column_gap = eui::px(gap);
    n.align_items = eui::AlignItems::Center;
    return n;
}

eui::Node column(float gap) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.row_gap = eui::px(gap);
    return n;
}

engine::EntityCommands picture(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id,
                               float width, float height, Color tint, float degrees) {
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    auto e = parent.spawn(ui::fixed_node(width, height), image, eui::Pickable::ignore());
    // The transform is added just for a real turn, and the angle goes in as radians: 90 degrees
    // becomes about 1.571.
    if (degrees != 0) {
        eui::UiTransform turn;
        turn.rotation = degrees * std::numbers::pi_v<float> / 180.0f;
        e.insert(turn);
    }
    return e;
}

void row_frame(ChildSpawner& parent, const assets::GameAssets& assets, bool selected) {
    const ui::Backdrop back =
        ui::backdrop(assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow, ui::kRowSlice);
    parent.spawn(back.node, back.image, back.z, back.pickable);
}

void spawn_link_chevron(ChildSpawner& parent, const assets::GameAssets& assets, bool selected) {
    eui::Node n = ui::fixed_node(6, 6);
    n.margin.left = eui::px(2);
    eui::ImageNode image = sprites::sprite_image_node(assets, ui::pictures::kArrow);
    image.color = selected ? white() : gold();
    eui::UiTransform turn;
    // A quarter turn. The sprite points up when unturned, as key_cap also assumes.
    turn.rotation = 0.5f * std::numbers::pi_v<float>;
    parent.spawn(n, image, turn, eui::Pickable::ignore());
}

void key_cap(ChildSpawner& parent, const OptionsContext& c, std::optional<engine::KeyCode> key, float size,
             float font, bool highlighted) {
    if (!c.assets) return;
    using engine::KeyCode;
    // Presence decides between arrow and text, not the number: the up arrow has 0 degrees and must
    // still count as an arrow. An empty key equals none of the four codes, so it goes on to
    // binding_label.
    std::optional<float> degrees;
    if (key == KeyCode::ArrowUp) degrees = 0;
    if (key == KeyCode::ArrowRight) degrees = 90;
    if (key == KeyCode::ArrowDown) degrees = 180;
    if (key == KeyCode::ArrowLeft) degrees = 270;
    menu::spawn_option_preview(parent, *c.assets,
                               degrees ? menu::PreviewContent::arrow(*degrees)
                                       : menu::PreviewContent::of_text(menu::binding_label(c.lang, key)),
                               size, font, highlighted);
}

void gamepad_line(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot, float font) {
    // A slot past the end of the player list draws nothing here, whereas the slot colours fall
    // back to the last one.
    if (!c.assets || !c.settings || slot >= c.settings->players.size()) return;
    const auto pad = c.settings->players[slot].gamepad;
    parent.spawn(row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& line) {
        picture(line, *c.assets, 2479, 10, 10, pad ? gold() : grey());
        const std::string word(menu::menu_text(c.lang, 12));
        if (pad)
            text(line, word + " " + std::to_string(unsigned(*pad) + 1), font, pale());
        else
            text(line, word + ": " + std::string(menu::menu_text(c.lang, 13)), font, grey());
    });
}

bool is_selected(const OptionsContext& c, std::size_t index) {
    // A pending capture keeps its row highlighted even when the page has lost focus.
    return (c.focus || c.capture.has_value()) && index == c.selected;
}

// With press false the node reports hovering and nothing else. The index is fixed when the node is
// built, so it holds for as long as the entry list keeps its order.
void bind_row(engine::EntityCommands& node, const menu::MenuEntry& entry, std::size_t index, bool press) {
    if (press) {
        node.insert(eui::Button{}, eui::ActivateOnPress{});
        node.observe<eui::Activate>([entry, index](engine::Trigger<eui::Activate>& t, engine::World& world) {
            t.stop_propagation();
            // The menu's reaction is queued rather than run inside the event handler, because it
            // takes the whole World. Entry and index are copied into the lambdas, which outlive
            // this call and the reference it was given.
            world.commands().queue([entry, index](engine::World& w) { menu::row_press(w, entry, index); });
        });
    }
    node.observe<eui::PointerOver>([index](engine::Trigger<eui::PointerOver>&, engine::World& world) {
        world.commands().queue([index](engine::World& w) { menu::row_hover(w, index); });
    });
}

// Gives the first equal entry. A missing list and an entry that isn't in it both come back as an
// empty optional, so callers can't tell them apart.
std::optional<std::size_t> find_entry(const OptionsContext& c, const menu::MenuEntry& entry) {
    if (!c.entries) return std::nullopt;
    const auto it = std::find(c.entries->begin(), c.entries->end(), entry);
    if (it == c.entries->end()) return std::nullopt;
    return static_cast<std::size_t>(it - c.entries->begin());
}

}  // namespace kestrova::client::options_screen::parts

namespace kestrova::client::options_screen {

namespace eui = engine::ui;

void spawn_content_column(engine::ChildSpawner& parent, const OptionsContext& c, eui::Node style,
                          const std::function<void(engine::ChildSpawner&)>& build) {
    style.flex_direction = eui::FlexDirection::Column;
    style.row_gap = eui::px(4);
    if (!c.one_column) {
        parent.spawn(style, eui::Pickable::ignore()).with_children(build);
        return;
    }
    // In the one-column layout the caller's style is thrown away, which is why direction and gap
    // are set again below. With top 40 and bottom 200 the column is 160 high.
    style = parts::placed(c.x, c.top, c.width, c.bottom - c.top);
    style.flex_direction = eui::FlexDirection::Column;
    style.row_gap = eui::px(4);
    style.overflow = {eui::OverflowAxis::Visible, eui::OverflowAxis::Scroll};
    // Unlike the plain column above, this node doesn't ignore the pointer, which it needs to be
    // dragged. Starting from the saved offset keeps a rebuilt page where the player had scrolled
    // to.
    parent.spawn(style, eui::ScrollPosition{0, c.scroll_offset}, touch::DragScroll{})
        .with_children(build);
}

}  // namespace kestrova::client::options_screen
