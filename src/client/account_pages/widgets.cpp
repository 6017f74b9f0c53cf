// The six widgets of the account pages.
#include <algorithm>
#include <cmath>

#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/palette.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_text.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/fields.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::account_pages {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
namespace colors = ui::colors;

namespace {


// Spawns the parts the account pages are put together from and works out their status line.
// page_context gathers the page build into one PageContext, which the spawners read. A row widget
// then follows one path: row_index finds the menu entry by its tag, row_focused decides the look,
// the node and its children are spawned, and mark_row ties the node to the entry's index. A row
// whose tag is not among the entries is not drawn. The status line and its part of the page key
// use the same label function, so that they follow the same rules.
const menu::MenuRowText* row_text(const PageContext& c, std::size_t i) {
    return c.texts && i < c.texts->size() ? &(*c.texts)[i] : nullptr;
}

// Empty when the row texts are absent or shorter than the entries, as row_text then gives null;
// the row is still drawn, only without its label.
std::string label_of(const PageContext& c, std::size_t i) {
    const auto* t = row_text(c, i);
    return t ? t->label : std::string();
}

// A row's top node takes the menu's row marking: hover selects, press runs.
void mark_row(engine::EntityCommands& node, const PageContext& c, std::size_t i) {
    // Both marks carry the same index, the one row_index found in these very entries. An index
    // from another list would select or run the wrong row, or reach past the end in the lookup
    // below.
    node.insert(ui::Selectable{i});
    menu::watch_row(node, (*c.entries)[i], i);
}

eui::UiTransform scaled(float s) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = s;
    return t;
}

// The field and link rows' node: the width, at least a row high.
eui::Node row_node(const PageContext& c, float width) {
    const bool low = c.row_height <= 20;
    eui::Node n;
    n.width = eui::px(width);
    n.min_height = eui::px(c.row_height);
    n.padding = {eui::px(6), eui::px(4), eui::px(low ? 1.5f : 3), eui::px(low ? 2.5f : 4)};
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    return n;
}

float note_size(const PageContext& c) { return large_text(c.row_height <= 20 ? 5.0f : 5.5f); }

}  // namespace

// Gives the index of the first account row with this tag, or none when there are no entries or the
// page lacks the row. The kind is tested along with the tag, so an entry of another kind that
// holds the same number is passed over.
std::optional<std::size_t> row_index(const PageContext& c, AccountRowTag row) {
    if (!c.entries) return std::nullopt;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const menu::MenuEntry& e = (*c.entries)[i];
        if (e.kind == menu::EntryKind::AccountRow && e.row.tag == static_cast<std::uint64_t>(row)) return i;
    }
    return std::nullopt;
}

// With touch input the selected row is not shown as focused, unless a text is being edited;
// otherwise the selected row always is.
bool row_focused(const PageContext& c, std::size_t index) { return (c.focus || c.typing) && index == c.selected; }

// In the touch layout a size grows by 1.5 and is at least 7: 5 becomes 7 and 9 becomes 10.5. The
// layout is asked for here and not taken from the context, so a caller that already picks a larger
// size for c.touch gets both steps: 7.5 becomes 9. Passing a size through twice would enlarge it
// twice.
float large_text(float size) { return ui::touch_layout() ? std::max(size + 1.5f, 7.0f) : size; }

// Works out the measures the account pages share and passes on the build's pointers, null ones
// included. The context owns none of what they point to, so it must not be kept longer than the
// build's data.
PageContext page_context(const menu::PageBuild& b) {
    const menu::PageMetrics m = menu::page_metrics(b.width, b.height, b.touch);
    PageContext c;
    c.left = m.left;
    c.width = m.content;
    c.top = m.top + 4;
    // Under the keyboard's hints bar the status line needs a few pixels more
    // than the band below the content leaves, or the bar covers its foot.
    c.bottom = m.bottom - (b.touch ? 0.0f : 8.0f);
    c.window_height = b.height;
    c.row_height = b.touch ? 26 : 24;
    c.small_button = b.touch ? 20 : 15;
    c.touch = b.touch;
    c.narrow = m.narrow;
    // Measured down to the metrics' own bottom, not to c.bottom, so the 8 taken off above does not
    // count: with m.bottom at 240 and c.top at 44 the height is 196 and the page is short, whether
    // touch or not.
    c.short_page = m.bottom - c.top < 200;
    // This flag is another one than b.touch: b.touch sets the sizes above, while context.touch
    // decides whether the selected row is shown as focused.
    c.focus = !b.context.touch;
    c.edit = b.context.edit;
    // Set for an edit of any field. The field rows and the code boxes also compare the edit's
    // field to learn whether it is theirs.
    c.typing = c.edit != nullptr;
    c.entries = b.entries;
    c.texts = b.row_texts;
    c.selected = b.selected;
    c.scroll = b.scroll_offset;
    c.assets = b.assets;
    c.settings = b.settings;
    c.online = b.online;
    c.net = b.net;
    c.lang = b.lang;
    return c;
}

// The digits typed so far, at most the first six, with everything else skipped: "12 3a4567" gives
// "123456". No edit, or an edit of another field, gives an empty string, so the text of a nickname
// or an address cannot turn up in the boxes.
std::string code_digits(const text_input::TextEdit* edit) {
    std::string out;
    if (!edit || edit->field != text_input::TextField::VerifyCode) return out;
    for (const char ch : edit->buffer)
        if (ch >= '0' && ch <= '9' && out.size() < 6) out += ch;
    return out;
}

// Spawns the column a page puts its parts in and returns it for the children. On a wide page the
// caller's node keeps its place and size; on a narrow one both are overwritten, so that the column
// fills the content area and scrolls there.
engine::EntityCommands spawn_page_column(ChildSpawner& parent, const PageContext& c, eui::Node node) {
    node.flex_direction = eui::FlexDirection::Column;
    node.row_gap = eui::px(4);
    if (!c.narrow) return parent.spawn(node, eui::Pickable::ignore());
    node.position_type = eui::PositionType::Absolute;
    node.left = eui::px(c.left);
    node.top = eui::px(c.top);
    node.width = eui::px(c.width);
    node.height = eui::px(c.bottom - c.top);
    node.overflow = eui::Overflow::scroll_y();
    // The offset comes from the page build, so a column spawned again starts where the last one
    // was scrolled to and does not jump to its top. Unlike the wide column it does not ignore the
    // pointer, as it can be dragged.
    return parent.spawn(node, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{});
}

// Draws a row with its label and note on the left and the text box on the right. The value shown
// is the one in the row texts; the edit in the context only tells whether this field is being
// typed in.
void spawn_field_row(ChildSpawner& parent, const PageContext& c, AccountRowTag row, text_input::TextField field,
                     std::string note, float width) {
    const auto at = row_index(c, row);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const bool focused = row_focused(c, i);
    // Goes by the field being edited and not by the selected row, so field has to be the kind that
    // belongs to row. With the wrong kind the text box would not show as being edited.
    const bool editing = c.typing && c.edit && c.edit->field == field;
    const auto* text = row_text(c, i);
    std::string value = text && text->value ? *text->value : std::string();
    // An empty field reads as one to fill; the account's address row says
    // "—" while the record has not come.
    if (value == "\u2014" && row != AccountRowTag::AccountEmail) value.clear();

    auto node = parent.spawn(row_node(c, width), eui::Button{}, eui::ActivateOnPress{}, scaled(focused ? 1.02f : 1.0f));
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *c.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
        eui::Node words;
        words.flex_direction = eui::FlexDirection::Column;
        words.row_gap = eui::px(1);
        words.flex_grow = 1;
        words.flex_shrink = 1;
        // The words ignore the pointer, so that a press on them counts for the row's own node,
        // which is the button and the one marked with the index.
        r.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
            ui::spawn_text(w, label_of(c, i),
                           {large_text(c.touch ? 7.5f : 7.0f), focused ? colors::kWhite : colors::kLabel});
            ui::spawn_text(w, std::move(note),
                           {note_size(c), focused ? warm_white() : note_grey(), ui::Shadow::Standard, true,
                            tx::Justify::Left},
                           [&] {
                               eui::Node n;
                               // The note may take half the row and at least 60, which leaves the
                               // other half for the text box: 125 of 250, but 60 of 100.
                               n.max_width = eui::px(std::max(width * 0.5f, 60.0f));
                               return n;
                           }());
        });
        ui::spawn_text_field(r, *c.assets, std::move(value), editing, c.touch ? 16.0f : 13.0f);
    });
    mark_row(node, c, i);
}

// Draws the wide button that ends a form, with its label taken from the row texts. The look
// depends on a pending form, so a page that uses it has to put pending_form in its key, as
// sign_in_key does.
void spawn_form_button(ChildSpawner& parent, const PageContext& c, AccountRowTag row, float width) {
    const auto at = row_index(c, row);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const bool focused = row_focused(c, i);
    const bool busy = c.online && c.online->pending_form.has_value();
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(c.touch ? 26 : 22);
    n.flex_shrink = 0;
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, scaled(focused ? 1.03f : 1.0f));
    node.with_children([&](ChildSpawner& b) {
        // Busy comes before focused, so the button looks disabled while a form is pending even
        // when it is the selected row. Only the picture and the label's opacity change; the node
        // is marked as a row in every case.
        const sprites::SpriteId picture = busy      ? ui::pictures::kPrimaryDisabled
                                          : focused ? ui::pictures::kPrimaryFocused
                                                    : ui::pictures::kPrimary;
        ui::spawn_frame(b, *c.assets, picture, 4);
        ui::spawn_text(b, label_of(c, i), {large_text(9.0f), ui::with_alpha(colors::kWhite, busy ? 0.55f : 1.0f)});
    });
    mark_row(node, c, i);
}

// Draws a button with an icon whose label comes from the caller and not from the row texts. The
// caller also sets the size through n; padding, gap and alignment are overwritten below.
void spawn_account_button(ChildSpawner& parent, const PageContext& c, AccountRowTag row, std::string label,
                          std::uint8_t icon, eui::Node n, bool danger, bool disabled) {
    const auto at = row_index(c, row);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const bool focused = row_focused(c, i);
    sprites::SpriteId picture = ui::pictures::kRow;
    Color tint = colors::kWhite, content = colors::kLabel;
    // Disabled comes first, then focused, then danger. A focused danger button therefore looks
    // like any other focused one, and a disabled danger button keeps only its pale red frame, and
    // that just while it is not focused. As with a busy form button, this alters the look and not
    // the marking.
    if (disabled) {
        picture = ui::pictures::kPrimaryDisabled;
        tint = danger && !focused ? pale_red() : colors::kWhite;
        content = grey_blue();
    } else if (focused) {
        picture = ui::pictures::kRowFocused;
        content = colors::kWhite;
    } else if (danger) {
        tint = pale_red();
        content = red();
    }
    n.padding.left = n.padding.right = eui::px(5);
    n.padding.bottom = eui::px(2);
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    auto node = parent.spawn(n, eui::Button{}, eui::ActivateOnPress{}, scaled(focused ? 1.03f : 1.0f));
    node.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *c.assets, picture, 4, tint);
        eui::Node box;
        box.width = box.height = eui::px(9);
        box.flex_shrink = 0;
        // Starts from the default picture and swaps in the icon only when ui_image knows it, so an
        // unknown icon number still leaves a picture in place. The colour is set afterwards, since
        // it applies to whichever of the two is used.
        eui::ImageNode image = assets::default_picture(*c.assets);
        if (const auto known = assets::ui_image(*c.assets, icon)) image.image = *known;
        image.color = content;
        b.spawn(box, image, eui::Pickable::ignore());
        ui::spawn_text(b, std::move(label), {large_text(c.touch ? 7.0f : 6.5f), content});
    });
    mark_row(node, c, i);
}

// Draws the code as six boxes inside one button, so that a press on any of them counts for the
// same row. Without touch they come to 6 * 18 + 5 * 3 = 123, and 131 with the holder's padding and
// border.
void spawn_code_boxes(ChildSpawner& parent, const PageContext& c, AccountRowTag row, bool red_accent) {
    const auto at = row_index(c, row);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const bool focused = row_focused(c, i);
    const bool editing = c.typing && c.edit && c.edit->field == text_input::TextField::VerifyCode;
    // The digits are read from the open edit alone: when the code is not being edited all six
    // boxes are empty.
    const std::string digits = code_digits(c.edit);
    const Color accent = red_accent ? red() : colors::kGold;
    eui::Node holder;
    holder.padding = eui::UiRect::all(eui::px(3));
    // The border keeps its width of 1 at all times and is merely transparent when the row is not
    // focused. Adding it only on focus would shift the boxes.
    holder.border = eui::UiRect::all(eui::px(1));
    holder.column_gap = eui::px(3);
    holder.align_items = eui::AlignItems::Center;
    holder.align_self = eui::AlignSelf::Center;
    holder.flex_shrink = 0;
    auto node = parent.spawn(holder, eui::Button{}, eui::ActivateOnPress{},
                             eui::BorderColor{focused ? accent : engine::render::linear(0, 0, 0, 0)},
                             scaled(focused ? 1.03f : 1.0f));
    node.with_children([&](ChildSpawner& boxes) {
        for (std::size_t k = 0; k < 6; ++k) {
            // The box that takes the next digit gets the accent and the caret. With "12" typed,
            // boxes 0 and 1 show digits, box 2 is marked and the rest stay empty. After the sixth
            // digit the size is 6, which no k reaches, so no box is marked.
            const bool next = editing && k == digits.size();
            eui::Node b;
            b.width = eui::px(c.touch ? 22 : 18);
            b.height = eui::px(c.touch ? 24 : 20);
            b.flex_shrink = 0;
            b.align_items = eui::AlignItems::Center;
            b.justify_content = eui::JustifyContent::Center;
            boxes.spawn(b, eui::Pickable::ignore()).with_children([&](ChildSpawner& box) {
                ui::spawn_frame(box, *c.assets, ui::pictures::kChip, ui::kChipSlice, next ? accent : colors::kWhite);
                const ui::TextLook look{large_text(c.touch ? 11.5f : 10.0f), colors::kWhite};
                if (k < digits.size())
                    ui::spawn_text(box, std::string(1, digits[k]), look);
                else if (next)
                    ui::spawn_text(box, "", look).with_children([](ChildSpawner& t) {
                        // The caret is a span below an empty text with the digits' look, so only
                        // the underscore carries ui::Caret and digits are left alone.
                        t.spawn(tx::TextSpan{"_"}, tx::TextColor{colors::kWhite}, ui::Caret{});
                    });
            });
        }
    });
    mark_row(node, c, i);
}

// Draws a row that leads to another place, with title and subtitle given by the caller. It shares
// row_node with the field rows, so the two line up when a page mixes them.
void spawn_link_row(ChildSpawner& parent, const PageContext& c, AccountRowTag row, std::string title,
                    std::string subtitle, float width) {
    const auto at = row_index(c, row);
    if (!at || !c.assets) return;
    const std::size_t i = *at;
    const bool focused = row_focused(c, i);
    auto node = parent.spawn(row_node(c, width), eui::Button{}, eui::ActivateOnPress{}, scaled(focused ? 1.02f : 1.0f));
    node.with_children([&](ChildSpawner& r) {
        ui::spawn_frame(r, *c.assets, focused ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
        eui::Node words;
        words.flex_direction = eui::FlexDirection::Column;
        words.flex_grow = 1;
        r.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
            ui::spawn_text(w, std::move(title),
                           {large_text(c.touch ? 7.5f : 7.0f), focused ? colors::kWhite : colors::kLabel});
            ui::spawn_text(w, std::move(subtitle), {note_size(c), focused ? warm_white() : note_grey()});
        });
        // The arrow picture points up; a link leads on, to the right.
        ui::spawn_picture(r, *c.assets, ui::pictures::kArrow, 6, 6, focused ? colors::kWhite : colors::kGold, 90);
    });
    mark_row(node, c, i);
}

namespace {

// The one source of the label for the drawn line and for the key. With a net the label comes from
// connection_status_label, which is handed the online state as well; without one it is the online
// status alone, or none.
std::optional<online_menu::StatusLabel> page_status_label(const online_menu::OnlineUi& online, const net::Net* net,
                                                          Lang lang, menu::MenuPage page) {
    if (net)
        return online_menu::connection_status_label(*net, online, static_cast<std::uint8_t>(menu::lang_column(lang)),
                                                    page, false);
    if (!online.status) return std::nullopt;
    return online_menu::StatusLabel{online.status->text, online.status->error ? online_menu::StatusStyle::Error
                                                                              : online_menu::StatusStyle::Plain};
}

}  // namespace

// Appends the status line to a page key. It reads the world where spawn_page_status reads the
// context, but passes through the same label function. Without the online state or the settings
// nothing is appended.
void put_page_status(std::string& out, const engine::World& world, menu::MenuPage page) {
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const auto* settings = world.get_resource<settings::Settings>();
    if (!online || !settings) return;
    const auto label = page_status_label(*online, world.get_resource<net::Net>(), settings->lang, page);
    if (!label) {
        // A dash stands for no label. A label starts with a digit, so its text cannot be mistaken
        // for this case.
        out += "-\x1f";
        return;
    }
    // The style goes in as a digit ahead of the text, so the key also changes when the same words
    // turn from plain to error. One character is enough only while the style values stay below 10.
    out += static_cast<char>('0' + static_cast<int>(label->style));
    out += label->text;
    out += '\x1f';
}

// Draws the page's status line in the band between the content and the foot of the window. Call it
// with the root and not with the page column: the place is absolute and counted from the window's
// top.
void spawn_page_status(ChildSpawner& root, const PageContext& c, menu::MenuPage page) {
    if (!c.online || !c.assets) return;
    const auto label = page_status_label(*c.online, c.net, c.lang, page);
    if (!label) return;
    // At least 12 high, even when the content reaches down to the window's edge. That floor also
    // keeps the offset below from turning negative: a band of 20 gives an offset of 3, one of 13
    // gives 1, one of 12 gives 0.
    const float band = std::max(c.window_height - c.bottom, 12.0f);
    eui::Node holder;
    holder.position_type = eui::PositionType::Absolute;
    // The holder spans the whole width from 0, so that c.left in the caption's place still counts
    // from the window's edge. Starting the holder at c.left would apply that margin twice.
    holder.left = eui::px(0);
    holder.width = eui::percent(100);
    holder.top = eui::px(c.bottom);
    holder.height = eui::px(band);
    root.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        // Just under the content, above the hints bar where there is one.
        const float a = std::min(3.0f, band - 12);
        const ui::CaptionPlace place{c.left, c.width, a, band};
        // A hint is a bare grey line, while errors and plain messages get a framed panel and
        // differ in colour. A new style needs a case here, or its label would leave an empty band.
        switch (label->style) {
            case online_menu::StatusStyle::Hint:
                ui::spawn_fitted_title(h, place, label->text, note_grey());
                break;
            case online_menu::StatusStyle::Error:
                ui::spawn_framed_panel(h, *c.assets, place, label->text, srgb(1.0f, 0.55f, 0.5f));
                break;
            case online_menu::StatusStyle::Plain:
                ui::spawn_framed_panel(h, *c.assets, place, label->text, srgb(0.7f, 0.85f, 1.0f));
                break;
        }
    });
}

}  // namespace kestrova::client::account_pages
