// The leaderboard page as a whole: the chips, the two columns or the one
// stacked column, the own standing, the page line and the notice.
#include "client/menu_hub/leaderboard.hpp"

#include <algorithm>
#include <cmath>

#include "client/input/input.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/scroll.hpp"
#include "client/menu/truncate.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using menu::Tri;
namespace colors = ui::colors;

namespace {

// Ordered by chip index, so the order has to agree with board_chip_index and board_chip_icon.
constexpr Tri kChipNames[] = {{"Total", "Total", "Total"},
                              {"Clássico", "Classic", "Clásico"},
                              {"Mata-mata", "Deathmatch", "A muerte"},
                              {"Garimpo", "Gold Rush", "Fiebre del oro"},
                              {"Pintura", "Paint", "Pintura"},
                              {"Battle Royale", "Battle Royale", "Battle Royale"}};
// Bounds both the chip loop and the lookup in kChipNames, so it must equal that table's length.
constexpr std::size_t kChips = 6;
constexpr float kChipGap = 3;
constexpr float kColumnGap = 6;
// Used for the notice's own height and for the room taken from the podium, so the two stay equal.
constexpr float kNoticeHeight = 16;
constexpr float kPanelPad = 4;

// The geometry the builder and the scroll rule share.
struct Columns {
    float top = 0, height = 0;  // the body under the chips
    float side = 0;             // the season line and the podium (the content when narrow)
    float list_width = 0;       // the standings' column
    float podium = 0;
};
// Builder and scroll rule both go through here; geometry computed separately in either would make
// the scroll aim at the wrong pixels.
Columns columns(const menu::BoardLayout& l) {
    Columns c;
    c.top = l.list_top;
    c.height = std::max(l.bottom - l.list_top, 40.0f);
    c.side = l.side;
    c.list_width = l.detail_width;
    // A narrow page gives the podium a fixed height because the whole column scrolls. A wide page
    // gives it what the season line and the 4 pixel gap below it leave: a body of 200 with a text
    // size of 14 gives 182.
    c.podium = l.narrow ? (l.touch ? 160.0f : 146.0f) : std::max(c.height - l.text_size - 4, 40.0f);
    return c;
}

// The kind is checked as well as the tag, so entries of other kinds can't match on a tag number.
// Empty when no such row exists.
std::optional<std::size_t> first_of(const std::vector<menu::MenuEntry>& entries, AccountRowTag tag) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == menu::EntryKind::AccountRow && entries[i].row.tag == static_cast<std::uint64_t>(tag))
            return i;
    return std::nullopt;
}

// Counts the standings before the selected entry. For a selected standing that is its place in the
// list; for a row after the standings it is their total, which board_scroll uses to find the end
// of the list.
std::size_t standing_rank(const std::vector<menu::MenuEntry>& entries, std::size_t selected) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < selected && i < entries.size(); ++i)
        k += entries[i].row.tag == static_cast<std::uint64_t>(AccountRowTag::StandingRow);
    return k;
}

// A long mode name in a narrow chip: smaller, never past the chip's edge.
float chip_label_size(std::string_view label, float room, float size) {
    // Estimates the text width as 0.55 of the size per character. Fourteen characters at size 7
    // need 53.9 pixels; in a room of 40 the size becomes 40 / 7.7, about 5.2. The size doesn't go
    // below 4.5.
    const auto chars = static_cast<float>(menu::char_count(label));
    if (chars == 0 || chars * size * 0.55f <= room) return size;
    return std::max(room / (chars * 0.55f), 4.5f);
}

// The list's view holds whole rows: a row cut by the panel's edge reads as
// a drawing fault.
float whole_rows(const menu::BoardLayout& l, float height) {
    // n rows need n heights but only n - 1 gaps, so one gap is added before dividing and taken off
    // at the end. With rows of 13, gaps of 2 and a height of 100, six rows fit and the view is 6 *
    // 15 - 2 = 88. At least one row is kept however small the height.
    const float pitch = l.row[0] + l.row[1];
    return std::max(std::floor((height + l.row[1]) / pitch), 1.0f) * pitch - l.row[1];
}

// Height the own standing adds below the list: the 1 pixel line, the row and two gaps.
// board_scroll spells out the same sum from the layout, so change both together.
float own_block(const BoardPageContext& c) { return 1 + c.row_height + 2 * c.layout.row[1]; }

void spawn_chips(ChildSpawner& root, const BoardPageContext& c) {
    // Without a board row in the entries there is nothing for a chip to select, so no chips are
    // drawn.
    const auto board_entry = first_of(*c.entries, AccountRowTag::Board);
    if (!board_entry || !c.assets) return;
    const menu::BoardLayout& l = c.layout;
    // 15 is the five gaps of kChipGap and 6 is kChips, so a change to either constant must be made
    // here too. A content width of 330 gives chips of 52.
    const float chip_w = std::floor((l.content - 15) / 6);
    float size = l.narrow ? 6.0f : 7.0f;
    if (ui::touch_layout()) size = std::max(size + 1.5f, 7.0f);
    // In a wide chip the icon stands beside the label and takes part of its width; in a narrow one
    // it sits above, so only 4 pixels are lost.
    const float room = chip_w - (l.narrow ? 4 : 20);
    const std::uint8_t board = c.online ? c.online->board.board : comp::kOverallBoard;
    const std::size_t current = board_chip_index(board);
    // Focus belongs to the board row as a whole; the gold border then goes to the chip of the
    // current board.
    const bool lit = c.selected == *board_entry && !c.touch_input && c.selected < c.entries->size();

    eui::Node row;
    row.position_type = eui::PositionType::Absolute;
    row.left = eui::px(l.left);
    row.top = eui::px(menu::kPageTop);
    row.width = eui::px(l.content);
    row.height = eui::px(l.head);
    row.column_gap = eui::px(kChipGap);
    root.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& chips) {
        for (std::size_t chip = 0; chip < kChips; ++chip) {
            const bool on = chip == current;
            eui::Node n;
            n.width = eui::px(chip_w);
            n.height = eui::percent(100);
            n.flex_shrink = 0;
            n.padding = {eui::px(2), eui::px(2), eui::px(1), eui::px(3)};
            n.border = eui::UiRect::all(eui::px(1));
            n.column_gap = eui::px(l.narrow ? 2 : 3);
            n.align_items = eui::AlignItems::Center;
            n.justify_content = eui::JustifyContent::Center;
            if (l.narrow) n.flex_direction = eui::FlexDirection::Column;
            // The border is always 1 pixel wide and merely turns transparent, so focus doesn't
            // shift the chip's content.
            const auto border = lit && on ? colors::kGold : engine::render::linear(0, 0, 0, 0);
            // Copied to a plain value because the observer runs long after this builder has
            // returned; capturing by reference would leave it dangling.
            const std::size_t at = *board_entry;
            chips.spawn(n, eui::Button{}, eui::ActivateOnPress{}, eui::BorderColor{border})
                .observe<eui::Activate>([at, chip](engine::Trigger<eui::Activate>& t, engine::World& world) {
                    t.stop_propagation();
                    // The change is queued because the work needs the whole world, and it runs
                    // when the commands are applied rather than inside the observer.
                    world.commands().queue([at, chip](engine::World& w) { select_board_tab(w, at, chip); });
                })
                .with_children([&](ChildSpawner& k) {
                    ui::spawn_frame(k, *c.assets, on ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
                    // The overall chip's icon fades by mixing gold with the muted colour, while
                    // the other chips' icons fade through their alpha.
                    const auto tint = chip == 0 && !on
                                          ? ui::mix_srgb(colors::kGold, colors::kMuted, 0.35f)
                                          : colors::kWhite;
                    ui::spawn_picture(k, *c.assets, board_chip_icon(chip), 10, 10, on || chip == 0 ? tint
                                                                                     : ui::with_alpha(tint, 0.8f));
                    // The wording is chosen first, then the size is fitted to it, so "BR" is
                    // measured as two characters and keeps its full size.
                    std::string label = board_chip_label(c.lang, chip, room, size);
                    ui::spawn_text(k, label, {chip_label_size(label, room, size), on ? colors::kWhite : colors::kLabel});
                });
        }
    });
}

void spawn_notice(ChildSpawner& parent, const BoardPageContext& c, float width) {
    if (!c.online || !c.assets) return;
    std::optional<online_menu::StatusLabel> label;
    // With a Net resource the label comes from the connection status; the stored status is read
    // only without one. has_notice and leaderboard_key follow the same choice and must change
    // along with it.
    if (c.net)
        label = online_menu::connection_status_label(*c.net, *c.online, static_cast<std::uint8_t>(menu::lang_column(c.lang)),
                                                     menu::MenuPage::Leaderboard, false);
    else if (c.online->status)
        label = online_menu::StatusLabel{c.online->status->text, c.online->status->error
                                                                     ? online_menu::StatusStyle::Error
                                                                     : online_menu::StatusStyle::Plain};
    if (!label) return;
    eui::Node holder;
    holder.width = eui::px(width);
    holder.height = eui::px(kNoticeHeight);
    holder.flex_shrink = 0;
    parent.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        const ui::CaptionPlace place{0, width, 5, kNoticeHeight};
        // Hints are bare text, while errors and plain messages get a framed panel and differ in
        // colour.
        switch (label->style) {
            case online_menu::StatusStyle::Hint:
                ui::spawn_fitted_title(h, place, label->text, colors::kMuted);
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

// Tells the page builder, before anything is spawned, whether spawn_notice will draw, so the
// podium can give up the room in time.
bool has_notice(const BoardPageContext& c) {
    if (!c.online) return false;
    if (c.net)
        return online_menu::connection_status_label(*c.net, *c.online, static_cast<std::uint8_t>(menu::lang_column(c.lang)),
                                                    menu::MenuPage::Leaderboard, false)
            .has_value();
    return c.online->status.has_value();
}

// The standings' panel: the list, then the own standing and the page line.
void spawn_panel(ChildSpawner& parent, const BoardPageContext& c, float width, std::optional<float> list_height,
                 float height = 0) {
    eui::Node panel;
    panel.width = eui::px(width);
    panel.flex_shrink = 0;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.align_items = eui::AlignItems::Center;
    panel.padding = eui::UiRect::all(eui::px(kPanelPad));
    panel.row_gap = eui::px(c.layout.row[1]);
    // A height of 0 leaves the panel to grow with its content, as the narrow page needs.
    if (height > 0) panel.height = eui::px(height);
    const float inner = width - 2 * kPanelPad;
    parent.spawn(panel, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
        ui::spawn_frame(p, *c.assets, ui::pictures::kPanel, ui::kPanelSlice);
        // The entry alone isn't enough: the loaded page must also carry the player's standing,
        // which is dereferenced further down.
        const bool own = c.online && first_of(*c.entries, AccountRowTag::OwnRow) && c.online->board.data &&
                         c.online->board.data->me;
        // With a list height the rows scroll in their own box while the own standing and the page
        // line stay put below. Without one they go straight into the panel, because the narrow
        // page already scrolls as a whole.
        if (list_height) {
            eui::Node list;
            list.width = eui::px(inner);
            list.height = eui::px(*list_height);
            list.flex_shrink = 0;
            list.flex_direction = eui::FlexDirection::Column;
            list.align_items = eui::AlignItems::Center;
            list.row_gap = eui::px(c.layout.row[1]);
            list.overflow = eui::Overflow::scroll_y();
            p.spawn(list, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{})
                .with_children([&](ChildSpawner& l) { spawn_leaderboard_rows(l, c, inner); });
        } else {
            spawn_leaderboard_rows(p, c, inner);
        }
        if (own) spawn_own_board_row(p, c, *c.online->board.data->me, inner);
        if (c.online) {
            const PageLine line = page_line(c.online->board, c.lang);
            spawn_selector_row(p, c, AccountRowTag::PageRow, line.label, std::min(inner, 150.0f), line.back,
                               line.forward);
        }
    });
}

}  // namespace

// Any id from 5 up, not just 255, counts as the overall board, so the result is always a valid
// chip index.
std::size_t board_chip_index(comp::BoardKind board) { return board < 5 ? board + 1u : 0u; }

void select_board_tab(engine::World& world, std::size_t index, std::size_t tab) {
    if (world.resource<menu::MenuState>().selected != index) world.resource_mut<menu::MenuState>()->selected = index;
    // Read from the world at the time of the click, not from the last build, so the step starts at
    // the board that is really current.
    const std::size_t current = board_chip_index(world.resource<online_menu::OnlineUi>().board.board);
    if (tab == current) return;
    // A bare board row is enough for the menu action, which takes a signed step: chip 1 to chip 4
    // is +3, chip 5 to chip 0 is -5. Both indexes are cast to int first, since subtracting
    // unsigned values would wrap on a step to the left.
    menu::MenuEntry board = menu::entry(menu::EntryKind::AccountRow);
    board.row.tag = static_cast<std::uint64_t>(AccountRowTag::Board);
    // The board row's step plays the select sound.
    menu::run_menu_action(world, board, static_cast<int>(tab) - static_cast<int>(current), false);
    // Commands queued so far are applied before returning, so the caller sees their effects.
    world.apply_commands();
}

std::string board_chip_label(Lang lang, std::size_t chip, float room, float size) {
    if (chip >= kChips) return {};
    // 13 is the length of "Battle Royale" and 0.55 the same width estimate as in chip_label_size.
    // At size 7 the full name needs about 50 pixels.
    if (chip == 5 && room < size * 13 * 0.55f) return "BR";
    return std::string(kChipNames[chip].pick(lang));
}

// Chips 1 to 5 use the consecutive sprites 2483 to 2487; the overall chip's sprite lies outside
// that run.
sprites::SpriteId board_chip_icon(std::size_t chip) {
    return chip == 0 ? sprites::SpriteId{2474} : static_cast<sprites::SpriteId>(2482 + chip);
}

// Entries, assets, online state and net are borrowed pointers, so the context must not outlive the
// build it was made from.
BoardPageContext board_page_context(const menu::PageBuild& b) {
    BoardPageContext c;
    c.entries = b.entries;
    c.selected = b.selected;
    c.assets = b.assets;
    c.online = b.online;
    c.net = b.net;
    c.layout = b.board;
    // Both sizes come from the layout that board_scroll reads, which keeps drawn rows and scroll
    // positions in step.
    c.row_height = b.board.row[0];
    c.selector_height = b.board.text_size;
    c.touch = b.board.touch;
    // Differs from the field above: that one is about the layout's sizes, this one about the last
    // input, and they can disagree.
    c.touch_input = b.context.touch;
    c.tall = b.board.touch;
    c.scroll = b.scroll_offset;
    c.lang = b.lang;
    return c;
}

void spawn_season_selector(ChildSpawner& parent, const BoardPageContext& c, float width) {
    if (!c.online) return;
    const comp::BoardUi& b = c.online->board;
    // With fewer than two seasons there is nowhere to step, so both arrows are off.
    const bool steps = b.seasons.size() >= 2;
    spawn_selector_row(parent, c, AccountRowTag::Season, season_line(b, c.lang), width, steps, steps);
}

void spawn_own_board_row(ChildSpawner& parent, const BoardPageContext& c, const protocol::BoardRow& row,
                         float width) {
    eui::Node line;
    line.width = eui::px(width);
    // This pixel is the 1 counted in own_block and in board_scroll.
    line.height = eui::px(1);
    line.flex_shrink = 0;
    parent.spawn(line, eui::BackgroundColor{ui::with_alpha(colors::kGold, 0.25f)}, eui::Pickable::ignore());
    spawn_leaderboard_row(parent, c, AccountRowTag::OwnRow, 0, row, width);
}

void build_leaderboard_page(ChildSpawner& root, const menu::PageBuild& build) {
    const BoardPageContext c = board_page_context(build);
    // The part builders dereference entries and assets without checks of their own, so this return
    // must stay ahead of them.
    if (!c.entries || !c.assets) return;
    const menu::BoardLayout& l = c.layout;
    const Columns g = columns(l);
    const bool notice = has_notice(c);
    spawn_chips(root, c);

    eui::Node body;
    body.position_type = eui::PositionType::Absolute;
    body.left = eui::px(l.left);
    body.top = eui::px(g.top);
    body.width = eui::px(l.content);
    body.height = eui::px(g.height);
    // Here the season line, podium, panel and notice share one scrolling column. The notice comes
    // last and needs no reserved room.
    if (l.narrow) {
        body.flex_direction = eui::FlexDirection::Column;
        body.align_items = eui::AlignItems::Center;
        body.row_gap = eui::px(4);
        body.overflow = eui::Overflow::scroll_y();
        root.spawn(body, eui::ScrollPosition{0, c.scroll}, touch::DragScroll{})
            .with_children([&](ChildSpawner& col) {
                spawn_season_selector(col, c, l.content);
                build_board_podium(col, c, l.content, g.podium);
                spawn_panel(col, c, l.content, std::nullopt);
                spawn_notice(col, c, l.content);
            });
        return;
    }
    body.column_gap = eui::px(kColumnGap);
    root.spawn(body, eui::Pickable::ignore()).with_children([&](ChildSpawner& cols) {
        eui::Node side;
        side.width = eui::px(g.side);
        side.height = eui::percent(100);
        side.flex_shrink = 0;
        side.flex_direction = eui::FlexDirection::Column;
        side.row_gap = eui::px(4);
        cols.spawn(side, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
            spawn_season_selector(s, c, g.side);
            // A notice costs its 16 pixels plus a gap of 4. In a body of 200 with a text size of
            // 14, the podium drops from 182 to 162, and 14 + 4 + 162 + 4 + 16 fills the column
            // exactly.
            build_board_podium(s, c, g.side, g.podium - (notice ? kNoticeHeight + 4 : 0));
            if (notice) spawn_notice(s, c, g.side);
        });
        const bool own = first_of(*c.entries, AccountRowTag::OwnRow).has_value();
        // What the panel has left for the list after its padding, the page line, a gap and the own
        // standing. For a body of 200, text size 14, rows of 13 and gaps of 2, that is 176, or 158
        // with an own row; whole_rows then cuts 158 to 148, ten rows. board_scroll repeats this
        // sum.
        const float list = g.height - 2 * kPanelPad - c.selector_height - c.layout.row[1] -
                           (own ? own_block(c) : 0);
        spawn_panel(cols, c, g.list_width, whole_rows(c.layout, list), g.height);
    });
}

void leaderboard_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    const comp::BoardUi& b = online->board;
    // The separator keeps neighbouring values apart; without it, board 1 with season 23 and board
    // 12 with season 3 would give the same text.
    const auto num = [&](std::uint64_t v) {
        out += std::to_string(v);
        out += '\x1f';
    };
    const auto text = [&](std::string_view s) {
        out += s;
        out += '\x1f';
    };
    // Loading wins over failed when both are set.
    out += b.loading ? 'l' : b.failed ? 'f' : '-';
    num(b.board);
    num(b.season);
    num(b.page);
    num(b.seasons.size());
    if (b.data) {
        num(b.data->page);
        num(b.data->pages);
        text(b.data->season.name);
    }
    const auto* net = in.world->get_resource<net::Net>();
    // Takes the label by the same call as spawn_notice, so the key changes when the drawn text or
    // style does.
    if (net) {
        const auto& lang = in.world->resource<settings::Settings>().lang;
        if (const auto label = online_menu::connection_status_label(
                *net, *online, static_cast<std::uint8_t>(menu::lang_column(lang)), menu::MenuPage::Leaderboard, false)) {
            text(label->text);
            num(static_cast<std::uint8_t>(label->style));
        }
        text(net->name);
    } else if (online->status) {
        text(online->status->text);
    }
    // The nickname and the server's name above both decide which standing is marked as the
    // player's own, so either one changing must change the key.
    text(online->account ? online->account->nick : std::string_view());
    // The chips' focus hides while the last input was a touch.
    if (const auto* kind = in.world->get_resource<input::InputKind>()) num(static_cast<std::uint8_t>(*kind));
}

float board_scroll(const menu::BoardLayout& l, const std::vector<menu::MenuEntry>& entries, std::size_t selected,
                   float offset) {
    // A selection past the last entry leaves the scroll where it is.
    if (selected >= entries.size()) return offset;
    const Columns g = columns(l);
    const float pitch = l.row[0] + l.row[1];
    const auto tag = static_cast<AccountRowTag>(entries[selected].row.tag);
    const std::size_t k = standing_rank(entries, selected);
    // On a wide page the standings are the only part that scrolls, so any other selected row keeps
    // the offset.
    if (!l.narrow) {
        if (tag != AccountRowTag::StandingRow) return offset;
        const bool own = first_of(entries, AccountRowTag::OwnRow).has_value();
        // Must equal the list height that build_leaderboard_page passes to spawn_panel; otherwise
        // the selected row could stop partly outside the view.
        const float view =
            whole_rows(l, g.height - 2 * kPanelPad - l.text_size - l.row[1] - (own ? 1 + l.row[0] + 2 * l.row[1] : 0));
        // Rows start one pitch apart: with rows of 13 and gaps of 2, the standing at index 7 spans
        // 105 to 118.
        const float top = static_cast<float>(k) * pitch;
        return menu::keep_in_view(offset, top, top + l.row[0], view, 0);
    }
    // One column: the season line, the podium, then the panel's rows.
    const float rows_top = l.text_size + 4 + g.podium + 4 + kPanelPad;
    // Starts as the span of the season line at the top of the column, which also serves the board
    // row: the chips lie outside the scrolled body, so selecting them shows its start.
    float top = 0, bottom = l.text_size;
    switch (tag) {
        case AccountRowTag::Board:
        case AccountRowTag::Season:
            break;
        case AccountRowTag::Podium:
            // The top stays at 0, so the season line is kept in view together with the podium.
            bottom = l.text_size + 4 + g.podium;
            break;
        case AccountRowTag::StandingRow:
            top = rows_top + static_cast<float>(k) * pitch;
            bottom = top + l.row[0];
            break;
        // The own standing and the page line both come after the last standing and are treated as
        // one block, so selecting either one aims at the end of the panel. With rows of 13, gaps
        // of 2 and a text size of 14 the block is 1 + 26 + 14 + 8 = 49 pixels.
        default: {
            top = rows_top + static_cast<float>(k) * pitch;
            bottom = top + 1 + 2 * l.row[0] + l.text_size + 4 * l.row[1];
            break;
        }
    }
    // The whole body is the view here, not the list alone, because the narrow page scrolls as one
    // column.
    return menu::keep_in_view(offset, top, bottom, g.height, 4);
}

}  // namespace kestrova::client::menu_hub
