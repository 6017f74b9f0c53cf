/*
 * Draws a strip naming the current track above a scrolling list of wrapped buttons, with one
 * section for music and one for sound effects. gallery_page gathers the menu's build data into one
 * GalleryPage, and both the full build and the focus restyle draw from it. Both also take a
 * button's colours and pictures from button_look, which keeps a restyled button equal to a rebuilt
 * one. Presses and hovers are caught once per section and queued to the menu with the entry's
 * index. The restyle relies on the child order that button gives, so the two must change together.
 */
#include "client/menu_hub/music_gallery.hpp"

#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/panel_rows.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/sound_names.hpp"
#include "client/menu/texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/query.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

// Entry numbers below kTracks are music tracks; those from kTracks up to kRows - 1 are sound
// effects. The sections, the looks and the labels all split on this border.
constexpr std::uint64_t kTracks = menu::kMusicTrackCount;
constexpr std::uint64_t kRows = menu::kSoundNameCount;
constexpr sprites::SpriteId kMusicIcon = 2473;
constexpr sprites::SpriteId kSoundIcon = 2477;

const Color kGreen = srgb(0.32f, 0.88f, 0.52f, 1);
const Color kBack = srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f, 1);
const Color kDim = srgb(0.659f, 0.714f, 0.824f, 1);
const Color kPlayingTint = srgb(0.75f, 1.0f, 0.8f, 1);
const Color kMusicGold = srgb(1.0f, 0.831f, 0.298f, 1);
const Color kSoundGold = srgb(0.95f, 0.8f, 0.45f, 1);

// The first character upper-cased by the full case mapping, which may give
// several characters ("ß" gives "SS").
std::string upper_first(std::string_view text) {
    // The checks below read text[0], so an empty label has to leave here.
    if (text.empty()) return {};
    // An ASCII letter maps as the root locale maps it, without opening a case map.
    if (static_cast<unsigned char>(text[0]) < 0x80) {
        std::string result(text);
        if (result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
        return result;
    }
    std::int32_t end = 0;
    UChar32 c = 0;
    // Moves end past the first character, so it holds that character's length in bytes, and gives
    // a negative c for malformed UTF-8. Such a label is returned as it came.
    U8_NEXT(text.data(), end, static_cast<std::int32_t>(text.size()), c);
    if (c < 0) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    // The unique_ptr closes the case map on every way out, the failures included.
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), &ucasemap_close);
    if (U_FAILURE(status)) return std::string(text);
    char out[32];
    // Only the first end bytes are mapped and n is the length of the result in bytes. For "ß" end
    // is 2 and the output is "SS", after which the rest of the label is appended from byte 2. A
    // mapping too long for the buffer sets a failure status, and the label stays unchanged.
    const std::int32_t n = ucasemap_utf8ToUpper(map.get(), out, sizeof out, text.data(), end, &status);
    if (U_FAILURE(status) || n < 0) return std::string(text);
    std::string result(out, static_cast<std::size_t>(n));
    result.append(text.substr(static_cast<std::size_t>(end)));
    return result;
}

// The strip lies at the page's absolute position, outside the scrolling list, so it stays in place
// while the list moves.
void now_playing(ChildSpawner& parent, const GalleryPage& p) {
    eui::Node strip;
    strip.position_type = eui::PositionType::Absolute;
    strip.left = eui::px(p.left);
    strip.top = eui::px(p.top);
    strip.width = eui::px(p.width);
    strip.height = eui::px(gallery_strip_height(p.large));
    strip.align_items = eui::AlignItems::Center;
    strip.column_gap = eui::px(5);
    strip.padding = {eui::px(6), eui::px(6), eui::px(0), eui::px(0)};
    strip.border = {eui::px(2), eui::px(0), eui::px(0), eui::px(0)};
    parent.spawn(strip, eui::BorderColor{kGreen}, eui::BackgroundColor{kBack}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& s) {
            eui::Node eq;
            eq.height = eui::px(9);
            eq.align_items = eui::AlignItems::End;
            eq.column_gap = eui::px(1);
            s.spawn(eq, eui::Pickable::ignore()).with_children([](ChildSpawner& bars) {
                // The heights are fixed and aligned to the bottom; nothing here animates them.
                for (float h : {5.0f, 9.0f, 6.0f, 8.0f, 4.0f})
                    bars.spawn(ui::fixed_node(2, h), eui::BackgroundColor{kGreen}, eui::Pickable::ignore());
            });
            ui::spawn_text(s, std::string(menu::Tri{"Tocando:", "Playing:", "Sonando:"}.pick(p.lang)),
                           {p.large ? 7.5f : 6.0f, kDim});
            // With no override music is 255, which turns into -1 as a signed byte and is then
            // raised to 0. The strip therefore names track 0 in that case.
            const auto o = static_cast<std::int8_t>(p.music);
            ui::spawn_text(s, track_label(p.lang, static_cast<std::uint64_t>(std::max<int>(o, 0))),
                           {p.large ? 9.0f : 7.5f, ui::colors::kWhite});
        });
}

// What a button shows that depends on the focus and the music playing.
struct ButtonLook {
    std::optional<ui::Backdrop> back;  // with the assets only
    eui::ImageNode icon;
    Color text = ui::colors::kLabel;
};

// Depends on nothing but the page and the index, which is what lets restyle_gallery_focus compute
// the look of a button built earlier. Without assets there is neither backdrop nor icon, and only
// the text colour is set.
ButtonLook button_look(const GalleryPage& p, std::size_t index) {
    const std::uint64_t payload = (*p.entries)[index].number;
    const bool music = payload < kTracks;
    const bool focused = p.focus && index == p.selected;
    // The value 255 for no override equals no track number, so then no button counts as playing.
    const bool playing = music && payload == p.music;
    ButtonLook look;
    if (p.assets) {
        // Focus wins over the playing tint: a focused button shows the lit picture untinted, and
        // the green returns when the focus leaves.
        look.back = ui::backdrop(*p.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4,
                                 playing && !focused ? kPlayingTint : ui::colors::kWhite);
        look.icon = sprites::sprite_image_node(*p.assets, music ? kMusicIcon : kSoundIcon);
        // The order of the tests sets the rank: focus first, then the sound colour, and only music
        // can turn green for playing.
        look.icon.color = focused ? ui::colors::kWhite : !music ? kSoundGold : playing ? kGreen : kMusicGold;
    }
    look.text = focused ? ui::colors::kWhite : ui::colors::kLabel;
    return look;
}

// index is the place in the page's entries and goes into ui::Selectable; the entry's number picks
// the label and the look.
void button(ChildSpawner& flow, const GalleryPage& p, std::size_t index) {
    const std::uint64_t payload = (*p.entries)[index].number;
    const ButtonLook look = button_look(p, index);
    eui::Node node;
    node.width = eui::px(p.button_width);
    node.height = eui::px(p.button_height);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(3);
    node.padding = {eui::px(4), eui::px(3), eui::px(0), eui::px(1)};
    node.overflow = eui::Overflow::clip();
    // The backdrop is the button's own picture rather than a child filling
    // it: the button has no border and draws nothing else, so the picture
    // lands where the child's did, behind the icon and the text, and each of
    // the 160 buttons is one entity fewer to spawn, lay out and draw.
    auto b = look.back ? flow.spawn(node, look.back->image, eui::Button{}, eui::ActivateOnPress{},
                                    ui::Selectable{index})
                       : flow.spawn(node, eui::Button{}, eui::ActivateOnPress{}, ui::Selectable{index});
    // The icon comes first and the label last, and without assets the label is the only child.
    // restyle_gallery_focus finds both by these places.
    b.with_children([&](ChildSpawner& c) {
        if (look.back) c.spawn(ui::fixed_node(8, 8), look.icon, eui::Pickable::ignore());
        ui::spawn_text(c, track_label(p.lang, payload), {p.large ? 7.5f : 6.0f, look.text});
    });
}

// The row of the button an event started at, found going up from its
// entity to the flow holding the buttons.
std::optional<std::size_t> row_of(const engine::World& world, engine::Entity e, engine::Entity flow) {
    // The walk starts at the entity itself, so a hit on the button, its icon or its label gives
    // the same row. An event that started at the flow gives none.
    for (; !e.is_null() && !(e == flow); e = world.parent_of(e))
        if (const auto* row = world.get<ui::Selectable>(e)) return row->index;
    return std::nullopt;
}

using PageEntries = std::shared_ptr<const std::vector<menu::MenuEntry>>;

// Adds a heading and a wrapping flow with the buttons of one number range. The count in the
// heading comes from the range, not from the entries found.
void section(ChildSpawner& list, const GalleryPage& p, const PageEntries& entries, bool music) {
    const menu::Tri title = music ? menu::Tri{"Músicas", "Music", "Músicas"}
                                  : menu::Tri{"Efeitos sonoros", "Sound effects", "Efectos de sonido"};
    const std::uint64_t first = music ? 0 : kTracks, last = music ? kTracks : kRows;
    const float width = p.width - 10;
    ui::spawn_labeled_row(list, p.assets, music ? kMusicIcon : kSoundIcon,
                          std::string(title.pick(p.lang)) + " (" + std::to_string(last - first) + ")", width);
    eui::Node flow;
    flow.width = eui::px(width);
    flow.flex_shrink = 0;
    flow.flex_wrap = eui::FlexWrap::Wrap;
    flow.row_gap = flow.column_gap = eui::px(3);
    auto buttons = list.spawn(flow, eui::Pickable::ignore());
    // A press or a hover bubbles up from the button to the flow, whose one
    // pair of observers serves all its buttons instead of two on each.
    const engine::Entity flow_id = buttons.id();
    // The observer outlives this call, so it holds the shared entries and the flow's id by value;
    // a reference to the page would dangle.
    buttons.observe<eui::Activate>([entries, flow_id](engine::Trigger<eui::Activate>& t, engine::World& world) {
        const auto row = row_of(world, t.original_target(), flow_id);
        // The index was read back from a component, so it is checked against the list before use.
        if (!row || *row >= entries->size()) return;
        // The press is queued with its own copy of the entry and runs after the observer, so it
        // needs nothing of the list even if the page is rebuilt in between.
        world.commands().queue([entry = (*entries)[*row], index = *row](engine::World& w) {
            menu::row_press(w, entry, index);
        });
    });
    buttons.observe<eui::PointerOver>([flow_id](engine::Trigger<eui::PointerOver>& t, engine::World& world) {
        const auto row = row_of(world, t.original_target(), flow_id);
        if (!row) return;
        world.commands().queue([index = *row](engine::World& w) { menu::row_hover(w, index); });
    });
    buttons.with_children([&](ChildSpawner& f) {
        for (std::size_t i = 0; i < p.entries->size(); ++i) {
            const std::uint64_t n = (*p.entries)[i].number;
            // The loop runs over all entries and filters by number, so i stays the page-wide index
            // that the selection uses.
            if ((*p.entries)[i].kind == menu::EntryKind::SoundItem && n >= first && n < last) button(f, p, i);
        }
    });
}

}  // namespace

std::string track_label(Lang lang, std::uint64_t index) {
    // Too large an index is brought to the last name, so sound_name is always asked for a valid
    // one.
    const std::uint64_t i = std::min<std::uint64_t>(index, kRows - 1);
    const std::string_view label = menu::sound_name(lang, i);
    if (i >= kTracks) return std::string(label);
    // Cuts at the first colon followed by a space: "Music: boss" becomes "boss" and then "Boss". A
    // track without a colon keeps its whole name; sound effects have already left with theirs
    // untouched.
    const auto colon = label.find(": ");
    return upper_first(colon == std::string_view::npos ? label : label.substr(colon + 2));
}

float gallery_strip_height(bool large) { return large ? 24.0f : 20.0f; }

// The assets and the entries are borrowed pointers, so the page must not be kept longer than the
// build data behind them. focus keeps its default of true.
GalleryPage gallery_page(const menu::PageBuild& b) {
    const menu::GridLayout g = menu::grid_layout(b.width, b.height, b.touch);
    GalleryPage p;
    p.lang = b.lang;
    p.music = b.music;
    p.assets = b.assets;
    p.left = g.left;
    p.width = g.content;
    p.top = g.top;
    p.bottom = g.bottom;
    p.button_width = g.tile_width;
    p.button_height = g.tile_height;
    p.large = b.touch;
    p.scroll = b.scroll_offset;
    p.entries = b.entries;
    p.selected = b.selected;
    return p;
}

// Works in two passes, first checking everything and then writing, so that a false result leaves
// the page exactly as it was and the caller can still rebuild it.
bool restyle_gallery_focus(engine::World& world, const GalleryPage& p, std::size_t was) {
    if (!p.entries || was >= p.entries->size() || p.selected >= p.entries->size()) return false;
    std::vector<std::pair<engine::Entity, std::size_t>> buttons;
    world.query<ui::Selectable, engine::With<eui::Button>>().each(
        [&](engine::Entity e, const ui::Selectable& row) {
            if (row.index == was || row.index == p.selected) buttons.emplace_back(e, row.index);
        });
    // Two different rows need exactly two buttons, and an unmoved selection needs one. Any other
    // count means that the built page is a different one.
    if (buttons.size() != (was == p.selected ? 1u : 2u)) return false;
    // The list, scrolled to keep the selection in view.
    const auto lists = world.query<engine::With<eui::ScrollPosition>, engine::With<touch::DragScroll>>().entities();
    if (lists.size() != 1) return false;
    for (const auto& [button, index] : buttons) {
        const ButtonLook look = button_look(p, index);
        const auto& parts = world.children_of(button);
        // The child count must fit what button spawns: icon and label with assets, the label alone
        // without.
        if (parts.size() != (look.back ? 2u : 1u)) return false;
        if (look.back && (!world.get<eui::ImageNode>(button) || !world.get<eui::ImageNode>(parts[0]))) return false;
        if (!world.get<tx::TextColor>(parts.back())) return false;
    }
    for (const auto& [button, index] : buttons) {
        const ButtonLook look = button_look(p, index);
        // The children are copied here, so the list can't change under the writes that follow.
        const std::vector<engine::Entity> parts = world.children_of(button);
        if (look.back) {
            world.set_if_neq(button, look.back->image);
            world.set_if_neq(parts[0], look.icon);
        }
        world.set_if_neq(parts.back(), tx::TextColor{look.text});
    }
    // The list's scroll moves along with the looks; otherwise the newly focused button could lie
    // out of view.
    world.set_if_neq(lists.front(), eui::ScrollPosition{0, p.scroll});
    return true;
}

void build_music_gallery(ChildSpawner& parent, const GalleryPage& p) {
    now_playing(parent, p);
    // The strip is drawn even when the page has no entries; only the list is left out.
    if (!p.entries) return;
    const float list_top = p.top + gallery_strip_height(p.large) + 4;
    eui::Node list;
    list.position_type = eui::PositionType::Absolute;
    list.left = eui::px(p.left);
    list.top = eui::px(list_top);
    list.width = eui::px(p.width);
    // On a very low screen the strip can reach past the page's bottom, and the height then stays
    // at 0 instead of going negative.
    list.height = eui::px(std::max(0.0f, p.bottom - list_top));
    list.flex_direction = eui::FlexDirection::Column;
    list.row_gap = eui::px(3);
    list.padding = eui::UiRect::all(eui::px(4));
    list.border = eui::UiRect::all(eui::px(1));
    list.overflow = {eui::OverflowAxis::Visible, eui::OverflowAxis::Scroll};
    parent
        .spawn(list, eui::BorderColor{srgb(1, 1, 1, 0.07f)}, eui::BackgroundColor{kBack},
               eui::ScrollPosition{0, p.scroll}, touch::DragScroll{})
        .with_children([&](ChildSpawner& l) {
            // The page only borrows its entries, while the observers need them for as long as the
            // buttons exist. One shared copy serves both sections.
            const PageEntries entries = std::make_shared<const std::vector<menu::MenuEntry>>(*p.entries);
            section(l, p, entries, true);
            // Sets the sections apart: with the list's gap of 3 on either side they stand 3 + 1 +
            // 3 = 7 px from each other.
            l.spawn(ui::fixed_node(1, 1), eui::Pickable::ignore());
            section(l, p, entries, false);
        });
}

}  // namespace kestrova::client::menu_hub
