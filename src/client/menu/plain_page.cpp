/*
 * Builds a complete menu page in a simple form: a title, the player's chip, the entry panel in the
 * middle and a bar of key hints at the bottom. build_plain_page places these as absolutely
 * positioned children of the root, so none of them pushes another aside. The panel shows only the
 * rows that fit around the selection, taking its texts from row_texts, which runs parallel to
 * entries. Nothing here handles input or keeps state; the whole page is derived from the PageBuild
 * it is given.
 */
#include "client/menu/plain_page.hpp"

#include <algorithm>
#include <cmath>

#include "client/menu/draw.hpp"
#include "client/menu/titles.hpp"
#include "client/menu/truncate.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/label.hpp"
#include "client/ui/panel.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu {

namespace {

namespace ui = engine::ui;
namespace kit = kestrova::client::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

const Color kGold = srgb(1.0f, 212 / 255.0f, 76 / 255.0f, 1);
const Color kLight = srgb(0.9254902f, 0.9490196f, 0.9882353f, 1);
const Color kSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f, 1);
// Used as a tint, where full white leaves a picture's own colours unchanged.
const Color kWhite = engine::render::linear(1, 1, 1, 1);

tx::TextShadow shadow() { return {srgb(0.05f, 0.04f, 0.10f, 0.92f), {0, 1.1f}}; }

// Pinning all four edges to zero gives the node its parent's size, and the absolute position keeps
// it out of the parent's row or column layout.
ui::Node fill_parent() {
    ui::Node n;
    n.position_type = ui::PositionType::Absolute;
    n.left = n.right = n.top = n.bottom = ui::px(0);
    return n;
}

void text(ChildSpawner& parent, std::string value, float size, Color colour) {
    parent.spawn(ui::Node{}, tx::Text{std::move(value)}, tx::TextFont{kit::ui_font(), size},
                 tx::TextColor{colour}, shadow(), ui::Pickable::ignore());
}

// The negative z-index puts the frame behind its siblings, so it can be spawned before or after
// the content. Without assets the parent simply has no frame.
void frame(ChildSpawner& parent, const PageBuild& b, sprites::SpriteId id, float border, Color tint) {
    if (!b.assets) return;
    auto [node, image] = kit::sprite_ui_image(*b.assets, id, border, tint);
    (void)node;
    parent.spawn(fill_parent(), std::move(image), ui::ZIndex{-1}, ui::Pickable::ignore());
}

// The rows that fit around the selection, with "…" where rows are left out.
struct Window {
    std::size_t first = 0, last = 0;  // [first, last)
};
// Chooses the rows to draw so that the selection stays in view, roughly centred. With 20 entries,
// a room of 100 and a pitch of 12, 8 lines fit and 6 rows are shown: selection 1 gives [0, 6),
// selection 10 gives [7, 13) and selection 19 gives [14, 20). The pitch must be above zero.
Window visible_rows(std::size_t n, std::size_t selected, float room, float pitch) {
    // The lower limit of 1 matters when the room is tiny or negative, since converting a negative
    // float to size_t is undefined.
    const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor(room / pitch)));
    if (n <= fit) return {0, n};
    // Both marks are reserved even when only one is needed, so the number of rows stays constant
    // while scrolling. Raising fit to 3 first avoids an unsigned wrap and leaves at least one row.
    const std::size_t shown = std::max<std::size_t>(fit, 3) - 2;  // two lines for the marks
    // The comparison guards the unsigned subtraction near the top of the list.
    std::size_t first = selected >= shown / 2 ? selected - shown / 2 : 0;
    // Stops the window at the end of the list. The subtraction cannot wrap, because n is greater
    // than fit here and shown is never more than fit.
    first = std::min(first, n - shown);
    return {first, first + shown};
}

void row(ChildSpawner& list, const PageBuild& b, std::size_t i) {
    const MenuEntry& e = (*b.entries)[i];
    // Both vectors are read with the same index, so row_texts must have an entry for each menu
    // entry, section headers included.
    const MenuRowText& t = (*b.row_texts)[i];
    const bool selected = i == b.selected;
    const bool section = e.kind == EntryKind::Section;
    ui::Node node;
    node.height = ui::px(b.list.row_height);
    node.padding = ui::UiRect::axes(ui::px(5), ui::px(0));
    node.align_items = ui::AlignItems::Center;
    node.justify_content = section ? ui::JustifyContent::Start : ui::JustifyContent::SpaceBetween;
    node.column_gap = ui::px(6);
    // Section titles are one size smaller than the rows but not below 6: a font of 8 gives 7, and
    // one of 6.5 gives 6.
    const float size = section ? std::max(b.list.font_size - 1, 6.0f) : b.list.font_size;
    const Color label_colour = section ? kSecondary : selected ? kGold : kLight;
    auto r = list.spawn(node, ui::Pickable::ignore());
    if (selected)
        r.insert(ui::BackgroundColor{srgb(1.0f, 212 / 255.0f, 76 / 255.0f, 0.16f)},
                 ui::BorderRadius::all(ui::px(2)));
    r.with_children([&](ChildSpawner& cells) {
        // A section that happens to be selected gets the tinted background but no gold bar. The
        // bar is positioned absolutely, so the label does not shift when the selection arrives.
        if (selected && !section) {
            ui::Node mark;
            mark.position_type = ui::PositionType::Absolute;
            mark.left = ui::px(0);
            mark.top = ui::px(2);
            mark.bottom = ui::px(2);
            mark.width = ui::px(2);
            cells.spawn(mark, ui::BackgroundColor{kGold}, ui::Pickable::ignore());
        }
        text(cells, t.label, size, label_colour);
        // A row without a value gets no second cell at all, while a value that is present but
        // empty is drawn as a dash.
        if (t.value)
            text(cells, t.value->empty() ? std::string("—") : *t.value, size, selected ? kGold : kSecondary);
    });
}

void panel(ChildSpawner& body, const PageBuild& b) {
    ui::Node node;
    node.width = ui::px(b.list.width);
    node.flex_direction = ui::FlexDirection::Column;
    node.padding = ui::UiRect::all(ui::px(6));
    node.row_gap = ui::px(b.list.row_gap);
    const std::size_t n = b.entries->size();
    const float pitch = b.list.row_height + b.list.row_gap;
    // The 12 taken off is the panel's own padding, 6 above and 6 below; change both together. The
    // pitch counts a gap after each row, including the last, so the estimate errs towards fewer
    // rows.
    const Window w = visible_rows(n, b.selected, b.body_height - 12, pitch);
    body.spawn(MenuPanel{}, node, ui::UiTransform{}, ui::Pickable::ignore())
        .with_children([&](ChildSpawner& p) {
            frame(p, b, 137, 6, kWhite);
            const auto more = [&](ChildSpawner& s) {
                ui::Node m;
                // Each mark is lower than a row, so the two fit in the two lines that visible_rows
                // holds back for them.
                m.height = ui::px(b.list.row_height * 0.75f);
                m.justify_content = ui::JustifyContent::Center;
                m.align_items = ui::AlignItems::Center;
                s.spawn(m, ui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                    text(c, "…", b.list.font_size, kSecondary);
                });
            };
            if (w.first > 0) more(p);
            for (std::size_t i = w.first; i < w.last; ++i) row(p, b, i);
            if (w.last < n) more(p);
        });
}

// The chip is drawn on every page, so b.chip must be set even where nothing else uses it. The card
// is anchored at the right edge and has no fixed width, so a longer name makes it grow to the
// left.
void chip_card(ChildSpawner& root, const PageBuild& b) {
    const Chip& c = *b.chip;
    ui::Node node;
    node.position_type = ui::PositionType::Absolute;
    node.right = ui::px(b.width >= kNarrowWidth ? 6 : 4);
    node.top = ui::px(4);
    node.height = ui::px(24);
    node.padding = ui::UiRect::axes(ui::px(5), ui::px(3));
    node.column_gap = ui::px(4);
    node.align_items = ui::AlignItems::Center;
    root.spawn(node, ui::Pickable::ignore()).with_children([&](ChildSpawner& card) {
        frame(card, b, 137, 5, kWhite);
        if (b.assets) {
            ui::Node face;
            face.width = face.height = ui::px(16);
            card.spawn(face, sprites::sprite_image_node(*b.assets, c.face), ui::Pickable::ignore());
        }
        ui::Node lines;
        lines.flex_direction = ui::FlexDirection::Column;
        card.spawn(lines, ui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            text(l, c.name, 7.5f, kLight);
            // The second line turns gold when the chip carries an invite, to set it apart from an
            // ordinary status line.
            text(l, c.line, 6, c.invite ? kGold : kSecondary);
        });
    });
}

void hints_bar(ChildSpawner& root, const PageBuild& b) {
    if (b.touch) return;
    // A strip across the bottom, holding a centred bar as wide as its hints.
    ui::Node strip;
    strip.position_type = ui::PositionType::Absolute;
    strip.left = strip.right = ui::px(0);
    strip.bottom = ui::px(2);
    strip.justify_content = ui::JustifyContent::Center;
    ui::Node bar;
    // The notice is a pointer to an optional, so both levels are tested before it is read. A
    // notice makes the bar 24 px high instead of 16.
    bar.height = ui::px(b.notice && b.notice->has_value() ? 24 : 16);
    bar.padding = ui::UiRect::axes(ui::px(8), ui::px(0));
    bar.justify_content = ui::JustifyContent::Center;
    bar.align_items = ui::AlignItems::Center;
    bar.column_gap = ui::px(10);
    auto holder = root.spawn(strip, ui::Pickable::ignore());
    // The strip's children are spawned through a spawner made from its world and id, which adds
    // the bar to the strip just as with_children would.
    ChildSpawner strip_children(holder.commands().world(), holder.id());
    strip_children
        .spawn(bar, ui::BackgroundColor{srgb(0.05f, 0.04f, 0.10f, 0.78f)}, ui::BorderRadius::all(ui::px(4)),
               ui::Pickable::ignore())
        .with_children([&](ChildSpawner& items) {
            if (b.notice && b.notice->has_value()) {
                items.spawn(ui::Node{}, tx::Text{**b.notice}, tx::TextFont{kit::ui_font(), 7},
                            tx::TextColor{kGold}, shadow(), tx::TextLayoutSettings{tx::Justify::Center, {}},
                            ui::Pickable::ignore());
                // Leaves only this callback: a notice takes the place of all the hints, and
                // b.hints is not read while one is shown.
                return;
            }
            for (const Hint& h : *b.hints) {
                ui::Node group;
                group.align_items = ui::AlignItems::Center;
                group.column_gap = ui::px(2);
                items.spawn(group, ui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                    for (const HintPiece& piece : h.pieces) {
                        ui::Node cap;
                        cap.height = ui::px(10);
                        cap.min_width = ui::px(10);
                        cap.padding = ui::UiRect::axes(ui::px(2), ui::px(0));
                        cap.justify_content = ui::JustifyContent::Center;
                        cap.align_items = ui::AlignItems::Center;
                        g.spawn(cap, ui::BackgroundColor{srgb(0.22f, 0.2f, 0.3f, 0.95f)},
                                ui::BorderRadius::all(ui::px(2)), ui::Pickable::ignore())
                            .with_children([&](ChildSpawner& k) {
                                // A piece holds either a caption or a number, and the number is
                                // the arrow's angle. Without assets the cap is still drawn, but
                                // empty.
                                if (const auto* caption = std::get_if<std::string_view>(&piece.piece)) {
                                    text(k, std::string(*caption), 5.5f, kLight);
                                } else if (b.assets) {
                                    ui::Node arrow;
                                    arrow.width = arrow.height = ui::px(6);
                                    ui::UiTransform turn;
                                    // The angle is given in degrees and turned into radians, so 90
                                    // becomes about 1.571. One arrow sprite thus serves all
                                    // directions.
                                    turn.rotation = std::get<float>(piece.piece) * 3.14159265f / 180.0f;
                                    k.spawn(arrow, sprites::sprite_image_node(*b.assets, 147), turn,
                                            ui::Pickable::ignore());
                                }
                            });
                    }
                    // As an item of its own, the 1 px spacer gets the group's 2 px column gap on
                    // both sides, so the label stands 5 px from the last cap instead of 2.
                    ui::Node gap;
                    gap.width = ui::px(1);
                    g.spawn(gap);
                    text(g, std::string(menu_text(b.lang, h.label)), 6, kSecondary);
                });
            }
        });
}

}  // namespace

void build_plain_page(ChildSpawner& root, const PageBuild& b) {
    // The home page has no title. On the others the text is cut to 40 characters before it is
    // spawned, which keeps a long title from running on across the page.
    if (b.page != MenuPage::Home) {
        ui::Node header;
        header.position_type = ui::PositionType::Absolute;
        header.left = ui::px(b.width >= kNarrowWidth ? 12 : 6);
        header.top = ui::px(8);
        TitleContext tc{b.net, b.online, b.context.from_room};
        root.spawn(header, ui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            text(h,
                 truncate_chars(
                     page_title_text(b.page, b.arg, b.lang, static_cast<std::uint8_t>(b.setup->mode), tc), 40,
                     false),
                 12, kGold);
        });
    }
    chip_card(root, b);
    ui::Node body;
    body.position_type = ui::PositionType::Absolute;
    body.left = body.right = ui::px(0);
    body.top = ui::px(kPageTop);
    // The panel works out how many rows fit from this same body_height, so the two must stay in
    // step or the centred list would spill over the title or the hints.
    body.height = ui::px(b.body_height);
    body.justify_content = ui::JustifyContent::Center;
    body.align_items = ui::AlignItems::Center;
    root.spawn(body, ui::Pickable::ignore()).with_children([&](ChildSpawner& c) { panel(c, b); });
    hints_bar(root, b);
}

}  // namespace kestrova::client::menu
