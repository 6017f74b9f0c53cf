/*
 * Lays out the rows, chips and item buttons shared by the editor's panels, and supplies the names,
 * sprites and text looks they use. Larger builders are made from smaller ones: chips and item
 * buttons start from a panel sprite, and their text takes its size from the touch layout. A
 * pick-up's key is turned into a kind number, which then selects both its picture and its name, so
 * those two tables must agree. Ranges and limits are the caller's concern, who leaves an action
 * empty when it is not offered.
 */
#include "client/editor/panels/widgets.hpp"

#include <algorithm>
#include <array>

#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/modes.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

// Takes channels from 0 to 255; the float divisor matters, as whole-number division would turn
// each value below 255 into 0.
Color rgb8(int r, int g, int b, float a = 1) { return srgb(r / 255.0f, g / 255.0f, b / 255.0f, a); }
const Color kGolden = rgb8(255, 212, 76);
const Color kGreyBlue = rgb8(168, 182, 210);
const Color kLight = rgb8(236, 242, 252);

constexpr std::uint8_t kMinusIcon = 28;
constexpr std::uint8_t kPlusIcon = 27;

struct ItemName {
    std::string_view pt, en, es;
};
// A row's place is the pick-up's kind number, the same number item_sprite takes. A row put in the
// middle would shift the names after it away from their pictures.
constexpr std::array<ItemName, 17> kItemNames{{
    {"Dinamite +1", "Dynamite +1", "Dinamita +1"},
    {"Fogo +1", "Fire +1", "Fuego +1"},
    {"Fogo máximo", "Max fire", "Fuego máximo"},
    {"Velocidade +1", "Speed +1", "Velocidad +1"},
    {"Chute", "Kick", "Patada"},
    {"Luva", "Glove", "Guante"},
    {"Detonador", "Remote", "Detonador"},
    {"Broca", "Drill", "Taladro"},
    {"Maldições", "Curses", "Maldiciones"},
    {"Rolo de tinta", "Paint roller", "Rodillo"},
    {"Picareta", "Pickaxe", "Pico"},
    {"Capacete reforçado", "Hard hat", "Casco reforzado"},
    {"Canário", "Canary", "Canario"},
    {"Bota de borracha", "Rubber boots", "Botas de goma"},
    {"Pólvora negra", "Black powder", "Pólvora negra"},
    {"Vida", "Life", "Vida"},
    {"Relógio", "Clock", "Reloj"},
}};

// The column gap of 3 is the one taken off in the (width - 3) * 0.5 sums of the chip and item
// grids, so all three change together.
eui::Node wrap_node(float width) {
    eui::Node n;
    n.width = eui::px(width);
    n.flex_direction = eui::FlexDirection::Row;
    n.flex_wrap = eui::FlexWrap::Wrap;
    n.row_gap = eui::px(3);
    n.column_gap = eui::px(3);
    n.flex_shrink = 0;
    return n;
}

}  // namespace

// `selected` matters only for ItemName; the other roles look the same either way.
ui::TextLook panel_look(PanelText role, bool selected) {
    const auto look = [](float normal, float touch, Color c) {
        ui::TextLook l;
        l.size = ui::touch_or(normal, touch);
        l.color = c;
        return l;
    };
    switch (role) {
        case PanelText::Header: return look(6.5f, 8.0f, kGolden);
        case PanelText::Label: return look(6.0f, 7.5f, kGreyBlue);
        case PanelText::Note: return look(5.5f, 7.0f, kGreyBlue);
        case PanelText::RowLabel: return look(6.0f, 7.5f, kLight);
        case PanelText::Value: return look(7.5f, 9.0f, kGolden);
        case PanelText::ItemName: return look(5.5f, 7.0f, selected ? srgb(1, 1, 1) : kLight);
    }
    // Reached only for a value outside the enum. With no default case above, a compiler can warn
    // when a new role has no look.
    return {};
}

float text_button_size(float size) { return ui::text_size(size); }

float panel_row_height(const PanelContext& context) { return std::max(context.frame->button_size, 22.0f); }

// The row is there to hold the space above the header and to keep it from being squeezed.
void spawn_panel_header(engine::ChildSpawner& parent, std::string text) {
    eui::Node row;
    row.flex_direction = eui::FlexDirection::Row;
    row.margin.top = eui::px(4);
    row.flex_shrink = 0;
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        ui::spawn_text(r, std::move(text), panel_look(PanelText::Header));
    });
}

void spawn_panel_label(engine::ChildSpawner& parent, std::string text) {
    ui::spawn_text(parent, std::move(text), panel_look(PanelText::Label));
}

// Puts the label at the left edge and the minus, value and plus group at the right. The value
// arrives as finished text and no range is known here: the caller leaves `minus` or `plus` empty
// where a step is not offered.
void spawn_stepper_row(engine::ChildSpawner& parent, const PanelContext& c, float width, std::string label,
                       std::string value, const std::optional<EditorAction>& minus,
                       const std::optional<EditorAction>& plus) {
    const float h = panel_row_height(c);
    eui::Node row;
    row.width = eui::px(width);
    row.flex_direction = eui::FlexDirection::Row;
    row.align_items = eui::AlignItems::Center;
    row.justify_content = eui::JustifyContent::SpaceBetween;
    row.flex_shrink = 0;
    parent.spawn(row).with_children([&](engine::ChildSpawner& r) {
        ui::spawn_text(r, std::move(label), panel_look(PanelText::RowLabel));
        eui::Node group;
        group.flex_direction = eui::FlexDirection::Row;
        group.align_items = eui::AlignItems::Center;
        group.column_gap = eui::px(3);
        r.spawn(group).with_children([&](engine::ChildSpawner& g) {
            hub::spawn_table_icon(g, *c.assets, *c.icons, h, h, kMinusIcon, false, minus);
            // A box as wide as three digits keeps the buttons of the rows in
            // one column whatever their values.
            eui::Node box;
            // A minimum rather than a fixed width: a longer value widens the box instead of
            // spilling over the buttons.
            box.min_width = eui::px(ui::touch_or(18.0f, 22.0f));
            box.justify_content = eui::JustifyContent::Center;
            g.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& v) {
                ui::spawn_text(v, std::move(value), panel_look(PanelText::Value));
            });
            hub::spawn_table_icon(g, *c.assets, *c.icons, h, h, kPlusIcon, false, plus);
        });
    });
}

void spawn_option_chips(engine::ChildSpawner& parent, const assets::GameAssets& assets, float button_size, float width,
                        const std::vector<PanelOption>& options) {
    // Two chips and the gap fill the line exactly: a width of 203 gives 100 + 3 + 100.
    parent.spawn(wrap_node(width)).with_children([&](engine::ChildSpawner& w) {
        for (const PanelOption& o : options)
            spawn_text_button(w, assets, (width - 3) * 0.5f, std::max(button_size, 22.0f), o.label, 6.0f, o.selected,
                              o.action);
    });
}

// The button's entity is returned so that a caller can add to it. The height is used as given; the
// text size alone follows the touch layout.
engine::EntityCommands spawn_text_button(engine::ChildSpawner& parent, const assets::GameAssets& assets, float width,
                                         float height, std::string label, float font_size, bool selected,
                                         const std::optional<EditorAction>& action) {
    engine::EntityCommands button = spawn_panel_sprite(parent, assets, width, height, selected, action);
    ui::TextLook look;
    look.size = text_button_size(font_size);
    // A missing action wins over selection, so a chip that is selected but has no action is still
    // faded.
    look.color = !action ? srgb(1, 1, 1, 0.4f) : selected ? srgb(1, 1, 1) : kLight;
    look.justify = engine::text::Justify::Center;
    button.with_children([&](engine::ChildSpawner& b) { ui::spawn_text(b, std::move(label), look); });
    return button;
}

// The pictures lie in three separate runs: kind 4 gives 45, kind 12 gives 2406 + 2 = 2408, and
// kinds 15 and 16 have numbers of their own. A new kind needs a case here as well as a row in
// kItemNames.
std::optional<std::uint32_t> item_sprite(std::uint8_t kind) {
    if (kind <= 9) return 41u + kind;
    if (kind <= 14) return 2406u + (kind - 10u);
    if (kind == 15) return 2660u;
    if (kind == 16) return 2661u;
    return std::nullopt;
}

void spawn_item_icon(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::string_view key) {
    // Every pick-up's picture lies on a page of scale 1: 16 x 16 in the panels.
    if (const auto sprite = item_sprite(core::item_from_key(key))) ui::spawn_picture(parent, assets, *sprite, 16, 16);
}

void spawn_item_grid(engine::ChildSpawner& parent, const PanelContext& c, float width,
                     const std::vector<ItemChoice>& choices) {
    const float h = panel_row_height(c);
    parent.spawn(wrap_node(width)).with_children([&](engine::ChildSpawner& w) {
        for (const ItemChoice& choice : choices) {
            // Each button holds a picture and a name, both found from the key. A kind past the
            // table leaves the picture out and shows "?", but the button keeps its action.
            engine::EntityCommands button =
                spawn_panel_sprite(w, *c.assets, (width - 3) * 0.5f, h, choice.selected, choice.action);
            button.with_children([&](engine::ChildSpawner& b) {
                spawn_item_icon(b, *c.assets, choice.key);
                ui::spawn_text(b, std::string(item_display_name(core::item_from_key(choice.key), c.lang)),
                               panel_look(PanelText::ItemName, choice.selected));
            });
        }
    });
}

// The view points into the constant table or at a literal, so it stays valid after the call.
std::string_view item_display_name(std::uint8_t kind, Lang lang) {
    if (kind >= kItemNames.size()) return "?";
    const ItemName& n = kItemNames[kind];
    // A language other than Portuguese and English reads the Spanish name.
    return lang == Lang::Pt ? n.pt : lang == Lang::En ? n.en : n.es;
}

std::string enemy_display_name(Lang lang, std::string_view key) {
    if (key.empty()) return {};
    // The first definition whose id matches gives the name. An id the campaign does not hold falls
    // through to the key, so the panel still shows something that can be recognised.
    for (const core::EnemyDef& def : core::loaded_enemies(core::campaign_data()))
        if (def.id == key) return lang == Lang::Pt ? def.nome.pt : lang == Lang::En ? def.nome.en : def.nome.es;
    return std::string(key);
}

// Makes one pass over the text: "{} of {} {}" with the values 2 and 5 gives "2 of 5 ?". Inserted
// values are not searched again, so a value that itself contains "{}" is kept as it is. Values
// left over are ignored.
std::string fill_placeholders(std::string_view text, std::span<const std::string> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The comparison takes at most the characters that remain, so a lone "{" at the end does
        // not match and is copied like other text.
        if (text.compare(i, 2, "{}") == 0) {
            out += next < values.size() ? values[next] : std::string("?");
            ++next;
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace kestrova::client::editor::panels
