// The settings page: four boxed sections of option rows, in two columns (game
// and audio on the left, video and online on the right) or stacked in one
// scrolling column, with the animated preview under the video rows.
#include <algorithm>
#include <array>
#include <cmath>

#include "client/menu/menu.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_table.hpp"
#include "client/menu/row_text.hpp"
#include "client/menu/scroll.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/texts.hpp"
#include "client/menu/truncate.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/heading.hpp"
#include "client/options_screen/chips.hpp"
#include "client/options_screen/options_screen.hpp"
#include "client/options_screen/pages.hpp"
#include "client/options_screen/pieces.hpp"
#include "client/options_screen/preview.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::options_screen {

namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using engine::render::Visibility;
using menu::EntryKind;
using K = menu::EntryKind;

// Indexed by section id; build_settings_rows sends ids above 3 to the first entry.
constexpr sprites::SpriteId kSectionIcons[4] = {2479, 2477, 2478, 2480};

// The settings that the arrows step, drawn with their value.
bool value_row(const menu::MenuEntry& e) { return menu::row_class(e) == menu::RowClass::Stepper; }

// Null when there are no texts, or fewer texts than rows. The texts run parallel to the entries,
// so one index serves both. option_row then draws an empty label and stepped_value draws nothing.
const menu::MenuRowText* row_text(const OptionsContext& c, std::size_t i) {
    return c.texts && i < c.texts->size() ? &(*c.texts)[i] : nullptr;
}

// Ten bars rising from 3 to 10 px, lit below the level.
void volume_bars(ChildSpawner& parent, std::uint8_t level, bool selected) {
    eui::Node bars = ui::row(1);
    bars.align_items = eui::AlignItems::End;
    bars.height = eui::px(10);
    // Builders on this page capture locals by reference, so with_children has to run them before
    // it returns.
    parent.spawn(bars, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        for (int k = 0; k < 10; ++k) {
            // Bar 0 is 3 px high, bar 4 is round(3.11) + 3 = 6 and bar 9 is 10, the height of the
            // whole row of bars. Rounding keeps the heights on whole pixels.
            const float h = std::round(static_cast<float>(k) * 7 / 9) + 3;
            const Color c = k < level ? (selected ? ui::colors::kWhite : gold()) : srgb(0.05f, 0.04f, 0.08f, 0.8f);
            b.spawn(ui::fixed_node(4, h), eui::BackgroundColor{c}, eui::Pickable::ignore());
        }
    });
}

// What each kind of row shows right of its label, one drawing per look; a
// kind without a look of its own shows its value between the arrows.
struct ValueArgs {
    // The references are borrowed for one draw call; a drawing must not keep the struct.
    ChildSpawner& v;
    const OptionsContext& c;
    const menu::MenuEntry& e;
    std::size_t i;
    bool selected;
    Color accent() const { return selected ? ui::colors::kWhite : gold(); }
};

// Takes three consecutive texts starting at first, so the words of a chip row have to stand next
// to each other in MenuText, in the order of the setting's values.
std::array<std::string_view, 3> menu_words(Lang lang, menu::MenuText first) {
    return {menu::menu_text(lang, first), menu::menu_text(lang, menu::nth(first, 1)),
            menu::menu_text(lang, menu::nth(first, 2))};
}

void server_field_value(const ValueArgs& a) {
    // While the field is being edited it shows the edit buffer, so typing is seen before it
    // reaches the settings. Without a buffer it falls back to the stored address.
    std::string address = a.c.editing && a.c.edit ? a.c.edit->buffer : a.c.settings->server_url;
    ui::spawn_text_field(a.v, *a.c.assets, std::move(address), a.c.editing, a.c.row_metric > 20 ? 16 : 12);
}

void meter_value(const ValueArgs& a) {
    const auto& assets = *a.c.assets;
    // Capped at 10 because there are ten bars and the text is level * 10: level 7 lights bars 0 to
    // 6 and reads 70%.
    const std::uint8_t level = std::min<std::uint8_t>(menu::row_desc(a.e.kind).level(*a.c.settings), 10);
    ui::spawn_arrow_button(a.v, assets, a.i, -1, a.selected, menu::arrow_press(a.e));
    volume_bars(a.v, level, a.selected);
    // The box has a fixed width and its text is pushed to the right end, so the right arrow does
    // not move as the number goes from one digit to three.
    eui::Node box = ui::fixed_node(19, 10);
    box.justify_content = eui::JustifyContent::End;
    box.align_items = eui::AlignItems::Center;
    a.v.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
        ui::spawn_text(t, std::to_string(level * 10) + "%", {ui::touch_or(6.5f, 8.0f), a.accent()});
    });
    ui::spawn_arrow_button(a.v, assets, a.i, +1, a.selected, menu::arrow_press(a.e));
}

// chosen is narrowed to a byte here, so each caller first brings its setting into 0..2, the three
// chips that exist.
void chips_value(const ValueArgs& a, menu::MenuText first, int chosen) {
    spawn_choice_chips(a.v, a.c.large_rows, *a.c.assets, a.e, a.i, menu_words(a.c.lang, first),
                       static_cast<std::uint8_t>(chosen), a.selected);
}

void effects_value(const ValueArgs& a) {
    chips_value(a, menu::MenuText::EffectsMinimal, static_cast<int>(a.c.settings->effects) % 3);
}

void taunts_value(const ValueArgs& a) {
    chips_value(a, menu::MenuText::TauntsAll, std::min(static_cast<int>(a.c.settings->emotes_from), 2));
}

void resolution_value(const ValueArgs& a) {
    // A resolution that was never set shows as High.
    chips_value(a, menu::MenuText::ResolutionHigh,
                static_cast<int>(a.c.settings->resolution.value_or(settings::Resolution::High)) % 3);
}

void controls_value(const ValueArgs& a) {
    // The slot number picks both the frame's colour and the picture, ids 2324 to 2327.
    for (std::uint64_t slot = 0; slot < 4; ++slot) {
        eui::Node badge = ui::fixed_node(12, 12);
        badge.align_items = eui::AlignItems::Center;
        badge.justify_content = eui::JustifyContent::Center;
        a.v.spawn(badge, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
            ui::spawn_frame(b, *a.c.assets, ui::pictures::kBox, 3, ui::slot_colour(slot));
            ui::spawn_picture(b, *a.c.assets, static_cast<sprites::SpriteId>(2324 + slot), 10, 10);
        });
    }
    spawn_link_chevron(a.v, *a.c.assets, a.selected);
}

void phones_value(const ValueArgs& a) {
    // With no phone connected the row is dim and reads QR; with two it turns gold and reads 2/4.
    const bool paired = a.c.phone_count > 0;
    ui::spawn_picture(a.v, *a.c.assets, 2479, 10, 10, paired ? gold() : dim());
    ui::spawn_text(a.v, paired ? std::to_string(a.c.phone_count) + "/4" : "QR",
                   {ui::touch_or(6.0f, 7.5f), paired ? gold() : dim()});
    spawn_link_chevron(a.v, *a.c.assets, a.selected);
}

void link_value(const ValueArgs& a) { spawn_link_chevron(a.v, *a.c.assets, a.selected); }

void sound_test_value(const ValueArgs& a) {
    ui::spawn_text(a.v, "27 + 133", {ui::touch_or(6.0f, 7.5f), dim()});
    spawn_link_chevron(a.v, *a.c.assets, a.selected);
}

// No row of this page has a bound-input glyph: a value between arrows.
void stepped_value(const ValueArgs& a) {
    const auto* t = row_text(a.c, a.i);
    // A row without a value gets no arrows either, only its label.
    if (!t || !t->value) return;
    const float label_font = ui::text_size(a.c.large_rows ? 7.5f : 6.5f);
    ui::spawn_arrow_button(a.v, *a.c.assets, a.i, -1, a.selected, menu::arrow_press(a.e));
    ui::spawn_text(a.v, *t->value, {label_font, a.accent()});
    ui::spawn_arrow_button(a.v, *a.c.assets, a.i, +1, a.selected, menu::arrow_press(a.e));
}

struct ValueLook {
    EntryKind kind;
    void (*draw)(const ValueArgs&);
};

// The search in value_part takes the first match, so each kind needs just one entry. A new kind of
// row works without an entry as long as its text carries a value, since it then falls to
// stepped_value. The three meters share one drawing and differ only in the level that row_desc
// reads for their kind.
constexpr std::array kValueLooks{
    ValueLook{K::ServerField, server_field_value}, ValueLook{K::MusicVolume, meter_value},
    ValueLook{K::SfxVolume, meter_value},          ValueLook{K::Shake, meter_value},
    ValueLook{K::Effects, effects_value},          ValueLook{K::Taunts, taunts_value},
    ValueLook{K::Resolution, resolution_value},    ValueLook{K::Controls, controls_value},
    ValueLook{K::PhoneControllers, phones_value},  ValueLook{K::UseAsController, link_value},
    ValueLook{K::SoundTest, sound_test_value},
};

void value_part(ChildSpawner& v, const OptionsContext& c, const menu::MenuEntry& e, std::size_t i, bool selected) {
    const auto look = std::find_if(kValueLooks.begin(), kValueLooks.end(),
                                   [&](const ValueLook& l) { return l.kind == e.kind; });
    (look != kValueLooks.end() ? look->draw : stepped_value)(ValueArgs{v, c, e, i, selected});
}

// Each character of a hint taken as 0.5 of the size wide (the menus' own
// estimate) and each chip by its word, as the chips are drawn.
float chips_width(const OptionsContext& c, const menu::MenuEntry& e) {
    // Left empty for every row that is not one of the three chip rows. The 0 returned then tells
    // fit_hint to leave the hint as it is.
    std::optional<menu::MenuText> first;
    if (e.kind == K::Effects) first = menu::MenuText::EffectsMinimal;
    if (e.kind == K::Taunts) first = menu::MenuText::TauntsAll;
    if (e.kind == K::Resolution) first = menu::MenuText::ResolutionHigh;
    if (!first) return 0;
    const float chip_font = c.touch ? 7.5f : 6.0f;
    // Three words of four characters at font 6 come to 4 + 3 * (4 * 0.55 * 6 + 8) = 67.6 px. This
    // is an estimate made before layout, so a change to the chips' font or spacing has to be
    // repeated here.
    float chips = 4;
    for (std::uint8_t k = 0; k < 3; ++k)
        chips += static_cast<float>(menu::char_count(menu::menu_text(c.lang, menu::nth(*first, k)))) * 0.55f * chip_font + 8;
    return chips;
}

float hint_width(std::string_view hint, float size) { return static_cast<float>(menu::char_count(hint)) * 0.5f * size; }

// How a chip row's hint is shown whole: beside the chips when it fits there;
// else on a line of its own under the label and the chips, at the row's
// width, a little smaller when it must be. Only past the smallest size is it
// cut with "…".
struct HintFit {
    std::string words;
    float size = 0;
    // Becomes true only in fit_hint, so large rows and rows without chips keep the hint under the
    // label, in the left part.
    bool own_line = false;
};

HintFit fit_hint(const OptionsContext& c, const menu::MenuEntry& e, std::string hint, float size, float width) {
    const float chips = chips_width(c, e);
    // The 10 is the row's side padding (6 + 4) and the 3 its column gap. With a width of 200 and
    // chips of 67.6, 119.4 px remain: at size 5 a hint of 40 characters (100 px) fits, one of 60
    // (150 px) does not.
    if (chips == 0 || hint_width(hint, size) <= width - 10 - 3 - chips) return {std::move(hint), size, false};
    constexpr float kSmallest = 4.5f;
    const float room = width - 10;
    // The width at size 1 is half the character count, so the quotient is the size at which the
    // hint just fills the line. With a room of 190 and size 5, 60 characters give 6.3 and stay at
    // 5, 80 give 4.75, and 100 give 3.8, raised to 4.5. The inner max avoids dividing by zero.
    // size must not be below kSmallest, since std::clamp needs its bounds in order.
    const float fitted = std::clamp(room / std::max(hint_width(hint, 1), 1.0f), kSmallest, size);
    // At size 4.5 a room of 190 holds 84 characters, so a hint of 100 is cut to that limit. The
    // floor of 4 also keeps a very narrow or negative room from being cast to an unsigned number.
    const auto limit = static_cast<std::size_t>(std::max(room / (0.5f * fitted), 4.0f));
    if (menu::char_count(hint) > limit) hint = menu::truncate_chars(hint, limit, false);
    return {std::move(hint), fitted, true};
}

// i must be a valid index into c.entries; build_settings_rows checks it. The hint's place is
// settled before the node is set up, because the paddings and the row gap depend on it.
void option_row(ChildSpawner& parent, const OptionsContext& c, std::size_t i, float width) {
    const menu::MenuEntry& e = (*c.entries)[i];
    const bool selected = is_selected(c, i);
    const auto hint = menu::entry_description(e, c.lang);
    const bool tight = c.row_metric <= 20;
    const float hint_size = ui::text_size(tight ? 5.0f : 5.5f);
    HintFit fit;
    if (hint) fit = {std::string(*hint), hint_size, false};
    // Large rows skip the fitting: their hint keeps its full size and wraps under the label. The
    // words are moved into the call and come back, perhaps shortened, in the new fit.
    if (hint && !c.large_rows) fit = fit_hint(c, e, std::move(fit.words), hint_size, width);
    eui::Node node;
    node.width = eui::px(width);
    node.min_height = eui::px(c.row_metric);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(3);
    node.row_gap = eui::px(fit.own_line ? 0 : 2);
    // Wrapping is what puts the full-width hint line, or a large row's value that has no room,
    // under the label.
    node.flex_wrap = eui::FlexWrap::Wrap;
    // The order is left, right, top, bottom. The sides add up to the 10 that fit_hint takes off
    // the width, so the two must change together.
    node.padding = {eui::px(6), eui::px(4), eui::px(hint ? (tight ? 1.5f : 3.f) : 0.f),
                    eui::px(hint ? (tight ? 2.5f : 4.f) : 2.f)};
    // The chips stand taller than a label: a hint under them takes its room
    // from the paddings, so the row stays near the others' height.
    if (fit.own_line) {
        node.padding.top = eui::px(tight ? 0.5f : 2.f);
        node.padding.bottom = eui::px(tight ? 2.f : 3.f);
    }
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = selected ? 1.02f : 1.0f;
    auto row = parent.spawn(node, scale);
    menu::watch_row(row, e, i, !value_row(e) || c.large_rows);
    // Shared by the two places a hint can stand. own_line picks one of them, so the hint is drawn
    // once.
    const auto hint_text = [&](ChildSpawner& at) {
        ui::spawn_text(at, fit.words, {fit.size, selected ? warm() : dim(), ui::Shadow::Standard, c.large_rows});
    };
    row.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *c.assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow, ui::kRowSlice);
        eui::Node left = ui::column(0);
        // Large rows: the label never gives way, a hint too long for the
        // room left by the value wraps under it, and a value with no room
        // beside the label goes to a line of its own. Other rows keep to one
        // hint line: beside the value, or under label and value together.
        left.flex_grow = 1;
        left.flex_shrink = 1;
        left.flex_basis = eui::px(0);
        // A flex item does not normally shrink below its content. With the minimum at 0 the label
        // claims no width when lines are broken, so the value stays beside it and the overflow is
        // clipped. Large rows keep the automatic minimum, and that is what pushes a wide value to
        // the next line.
        if (!c.large_rows) {
            left.min_width = eui::px(0);
            left.overflow = eui::Overflow::clip();
        }
        r.spawn(left, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            const auto* t = row_text(c, i);
            ui::spawn_text(l, t ? t->label : std::string(), {ui::text_size(c.large_rows ? 7.5f : 6.5f), selected ? ui::colors::kWhite : pale()});
            if (hint && !fit.own_line) hint_text(l);
        });
        eui::Node right = ui::row(2);
        // The value keeps its full width, and the automatic left margin takes up the free space,
        // so it sits at the right end even on a line of its own.
        right.flex_shrink = 0;
        right.margin.left = eui::auto_val;
        r.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) { value_part(v, c, e, i, selected); });
        if (fit.own_line) {
            eui::Node line;
            // A full-width item cannot share a line with the label and value, so it always wraps
            // below them.
            line.width = eui::percent(100);
            line.overflow = eui::Overflow::clip();
            r.spawn(line, eui::Pickable::ignore()).with_children(hint_text);
        }
    });
}

// A node of the preview scene, at (left, top) of its parent, w x h.
engine::EntityCommands piece_node(ChildSpawner& parent, float left, float top, float w, float h) {
    return parent.spawn(ui::placed(left, top, w, h), eui::Pickable::ignore());
}

engine::EntityCommands tile(ChildSpawner& parent, const assets::GameAssets& assets, sprites::SpriteId id, float left,
                            float top, float w, float h) {
    return piece_node(parent, left, top, w, h).insert(sprites::sprite_image_node(assets, id));
}

Visibility shown(bool on) { return on ? Visibility::Inherited : Visibility::Hidden; }

// The player's miner: the worn skin when the catalogue holds it as a skin,
// else the plain miner.
sprites::SpriteId victim_sprite(const settings::Settings& s) {
    // No skin worn, an item the catalogue does not know, an item of another slot and a skin
    // without an ordinal all end at the same plain sprite, 148.
    if (!s.looks.skin) return 148;
    const protocol::Cosmetic* item = protocol::find_cosmetic(*s.looks.skin);
    if (!item || item->slot != protocol::CosmeticSlot::Skin) return 148;
    const auto ordinal = protocol::skin_ordinal(*s.looks.skin);
    // Skins lie 68 ids apart: ordinal 2 gives 4963 + 136 = 5099. The cap at 67 keeps the id from
    // going past 9519.
    return ordinal ? 4963 + 68 * std::min<std::uint32_t>(*ordinal, 67) : 148;
}

// The scene starts as the loop stands now, so the first frame already shows
// what the animation would have written.
void spawn_preview(ChildSpawner& parent, const OptionsContext& c, float inner) {
    const auto& assets = *c.assets;
    // Both numbers are capped before use: effects indexes three-entry tables in preview_frame, and
    // shake is a share of 10. The same Preview is also put on the box below, so the scene carries
    // the settings it was built from.
    const Preview preview{c.settings->flashes, static_cast<std::uint8_t>(std::min(static_cast<int>(c.settings->effects), 2)),
                          std::min<std::uint8_t>(c.settings->shake, 10)};
    const PreviewFrame f = preview_frame(c.now, preview);
    const float w = inner - 2;
    // Left edge of the centre tile, which the rest of the scene is placed from. The floor keeps
    // the tiles on whole pixels: w = 189 gives 86, not 86.5.
    const float cx = std::floor((w - 16) * 0.5f);
    // The dark base colour mixed 12% of the way towards a warm orange, channel by channel: red is
    // 0.047 + 0.12 * 0.953 = 0.161.
    const Color base = srgb(0.047f + 0.12f * (1.0f - 0.047f), 0.063f + 0.12f * (0.6f - 0.063f),
                            0.110f + 0.12f * (0.25f - 0.110f), 0.843f);
    // 48 px is three rows of 16 px tiles. Clipping hides the tiles that run past the sides and
    // whatever the shake moves out.
    eui::Node box = ui::fixed_node(w, 48);
    box.overflow = eui::Overflow::clip();
    parent.spawn(box, eui::BackgroundColor{base}, preview, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        // The shake moves only this root. The flash and the title are children of the box instead,
        // so they stay still.
        eui::UiTransform jitter;
        jitter.translation[0] = f.jitter[0];
        jitter.translation[1] = f.jitter[1];
        eui::Node root = ui::placed(0, 0, w, 48);
        b.spawn(root, jitter, Piece{Piece::Kind::ShakeRoot}, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            // For w = 188, h is 6 and j runs from -7 to 7: 15 tiles from -26 to 214. The spare
            // tiles on both sides keep a shake of up to 4 px from baring an edge.
            const int h = static_cast<int>(std::floor(std::ceil(w / 16) / 2));
            // n counts from 0 beside j because j starts negative, and a negative remainder would
            // give wrong sprite ids.
            for (int j = -(h + 1), n = 0; j <= h + 1; ++j, ++n) {
                const float left = cx + 16.0f * static_cast<float>(j);
                const auto wall = static_cast<sprites::SpriteId>(25 + n % 3);
                tile(s, assets, wall, left, 0, 16, 16);
                tile(s, assets, static_cast<sprites::SpriteId>(n % 2), left, 16, 16, 16);
                tile(s, assets, wall, left, 32, 16, 16);
            }
            tile(s, assets, 23, cx - 64, 16, 16, 16);
            tile(s, assets, 23, cx + 64, 16, 16, 16);
            Color glow = srgb(1.0f, 0.6f, 0.2f, f.glow_alpha);
            // Both glow boxes are centred on the middle of the bomb's tile, (cx + 8, 24). They
            // overlap there, so the glow is strongest at the centre and weaker towards the arms.
            piece_node(s, cx - 40, 12, 96, 24).insert(eui::BackgroundColor{glow}, Piece{Piece::Kind::GlowOverlay});
            piece_node(s, cx - 16, 4, 48, 40).insert(eui::BackgroundColor{glow}, Piece{Piece::Kind::GlowOverlay});
            // The victim stands two cells left of the bomb, in the cell the blast reaches with d =
            // -2. It is 24 px high from top 8, so its feet end at 32, level with the floor tiles.
            // It goes 0.08 s after the blast starts.
            tile(s, assets, victim_sprite(*c.settings), cx - 32, 8, 16, 24).insert(shown(f.victim_shown), Piece{Piece::Kind::Victim});
            // Placed exactly where the centre blast cell goes. The bomb hides at the moment the
            // blast cells appear, so the two are never shown together.
            tile(s, assets, f.fuse, cx, 16, 16, 16).insert(shown(f.bomb_shown), Piece{Piece::Kind::FuseBomb});
            // What each cell from left to right adds to blast_base. Parts stay within 0..6 and the
            // base moves in steps of 7, so stages never share a sprite: at base 67 the right end
            // is 73. The part is stored in the Piece, so the sprite can be worked out again when
            // the base changes.
            constexpr std::uint64_t kParts[5] = {5, 1, 0, 1, 6};
            for (int d = -2; d <= 2; ++d) {
                const std::uint64_t part = kParts[d + 2];
                tile(s, assets, static_cast<sprites::SpriteId>(f.blast_base + part), cx + 16.0f * static_cast<float>(d),
                     16, 16, 16)
                    .insert(shown(!f.outside), Piece{Piece::Kind::BlastCell, part});
            }
            // All ten sparks are spawned, even when the effects setting shows fewer or none; the
            // rest are hidden. Each keeps its direction in its Piece, so a later position needs
            // only travel and drop.
            for (int n = 0; n < kSparks; ++n) {
                Piece spark{Piece::Kind::Spark};
                spark_direction(n, spark.dx, spark.dy);
                eui::Node dot = ui::placed(cx + 7, 22, 2, 2);
                const bool on = n < f.sparks && !f.outside;
                // Before the blast e is negative, and travel with it, so a hidden spark keeps its
                // starting place. At e = 0.3 travel is 21 and drop 5.4: spark 0 is 20 px to the
                // right and back at its starting height.
                if (on)
                    dot.margin = {eui::px(std::round(spark.dx * f.travel)), eui::px(0),
                                  eui::px(std::round(spark.dy * f.travel + f.drop)), eui::px(0)};
                s.spawn(dot, eui::BackgroundColor{srgb(1.0f, 0.95f, 0.6f, 1)}, shown(on), spark,
                        eui::Pickable::ignore());
            }
        });
        // Spawned after the scene and before the title, so the flash whitens the scene but not the
        // title. With all four edges at 0 it fills the box.
        eui::Node cover;
        cover.position_type = eui::PositionType::Absolute;
        cover.left = cover.right = cover.top = cover.bottom = eui::px(0);
        b.spawn(cover, eui::BackgroundColor{srgb(1.0f, 0.97f, 0.9f, f.flash_alpha)}, Piece{Piece::Kind::FlashOverlay},
                eui::Pickable::ignore());
        // The title sits on the box's own colour: straight over the wall
        // tiles its pale gold did not read.
        eui::Node title;
        title.position_type = eui::PositionType::Absolute;
        title.left = eui::px(1);
        title.top = eui::px(1);
        title.padding = eui::UiRect::axes(eui::px(2), eui::px(1));
        Color plate = base;
        plate.a = 0.92f;
        b.spawn(title, eui::BackgroundColor{plate}, eui::BorderRadius::all(eui::px(2)), eui::Pickable::ignore())
            .with_children([&](ChildSpawner& t) {
                ui::spawn_text(t, std::string(menu::Tri{"Prévia", "Preview", "Vista previa"}.pick(c.lang)), {ui::touch_or(5.0f, 7.0f), srgb(1.0f, 0.85f, 0.6f, 0.8f)});
            });
    });
}

void build_settings_rows(ChildSpawner& box, const OptionsContext& c, std::uint8_t section, float inner,
                         const std::vector<std::size_t>& rows) {
    // Ids above 3 take the first icon and ids above 6 the first heading, so neither lookup leaves
    // its range.
    ui::spawn_labeled_row(box, c.assets, kSectionIcons[section < 4 ? section : 0],
                            menu::hint_text(c.lang, menu::nth(menu::HintText::SectionGame, section < 7 ? section : 0)), inner);
    // The rows are indexes into c.entries. One past its end is skipped, as option_row does not
    // check.
    for (const std::size_t i : rows)
        if (i < c.entries->size()) option_row(box, c, i, inner);
    // Section 2 holds the video rows, whose settings the scene shows. Large rows leave the scene
    // out.
    if (section == 2 && !c.large_rows) spawn_preview(box, c, inner);
}

void build_settings_section(ChildSpawner& parent, const OptionsContext& c, const menu::OptionSection& section,
                            float width) {
    // The box lights up only while the page has the focus and the selected row is one of its own.
    const bool highlighted =
        c.focus && std::find(section.rows.begin(), section.rows.end(), c.selected) != section.rows.end();
    eui::Node node = ui::fixed_node(width, 0);
    // Replaces the fixed height of 0, so the box grows with its rows.
    node.height = eui::auto_val;
    ui::spawn_bordered_box(parent, node, highlighted).with_children([&](ChildSpawner& box) {
        // A section 200 wide gives rows of 190, and spawn_preview takes off 2 more for a scene of
        // 188.
        build_settings_rows(box, c, section.id, width - 10, section.rows);
    });
}

}  // namespace

void build_settings_panel(ChildSpawner& parent, const OptionsContext& c) {
    // The functions above use these three pointers without testing them. texts and edit may be
    // null and are tested where they are read.
    if (!c.entries || !c.settings || !c.assets) return;
    const auto sections = menu::option_sections(*c.entries);
    if (c.one_column) {
        spawn_content_column(parent, c, eui::Node{}, [&](ChildSpawner& column) {
            for (const auto& s : sections) build_settings_section(column, c, s, c.width);
        });
        return;
    }
    // Other rows end the body 23 px above page_bottom: with page_bottom 240 and top 30 it is 187
    // high. The minimum of 40 keeps it usable, and the height positive, on a very short page.
    const float height = c.large_rows ? c.bottom - c.top : std::max(c.page_bottom - 21 - 2 - c.top, 40.0f);
    eui::Node body = ui::placed(c.x, c.top, c.width, height);
    body.overflow = eui::Overflow::scroll_y();
    // A column, so that the pair of columns keeps its own height and the
    // body has something to scroll.
    body.flex_direction = eui::FlexDirection::Column;
    const float gap = c.large_rows ? 4 : 3;
    const float w = settings_column_width(c.width);
    // Points into sections, which outlives the builders below. Null means the page has no such
    // section; its place is left out and the next one moves up.
    const auto first = [&](std::uint8_t id) -> const menu::OptionSection* {
        for (const auto& s : sections)
            if (s.id == id) return &s;
        return nullptr;
    };
    // Starting from c.scroll_offset keeps the reader's place when the page is built again.
    parent.spawn(body, eui::ScrollPosition{0, c.scroll_offset}).with_children([&](ChildSpawner& b) {
        eui::Node pair = ui::row(gap);
        pair.align_items = eui::AlignItems::Start;
        pair.flex_shrink = 0;
        b.spawn(pair, eui::Pickable::ignore()).with_children([&](ChildSpawner& columns) {
            // Each inner array is one column from top to bottom. Only ids 0 to 3 have a place
            // here, while the single column takes whatever option_sections returns.
            for (const std::array<std::uint8_t, 2> ids : {std::array<std::uint8_t, 2>{0, 1}, {2, 3}}) {
                eui::Node col = ui::column(gap);
                col.width = eui::px(w);
                col.flex_shrink = 0;
                columns.spawn(col, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
                    for (const std::uint8_t id : ids)
                        if (const auto* s = first(id)) build_settings_section(k, c, *s, w);
                });
            }
        });
    });
}

}  // namespace kestrova::client::options_screen
