/*
 * Draws the ranked search page: a centred panel that shows either the modes being searched with a
 * running wait time, or the mode of the match that was found. Net's found_mode picks between the
 * two, and the cancel button appears in both as long as the page has its row. The small text and
 * time helpers are shared by the drawing and by ranked_search_key, which writes the values the
 * page depends on into a string. A value that is newly drawn from the world should therefore also
 * go into that key.
 */
#include "client/menu_hub/ranked_search.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/account_pages/league.hpp"
#include "client/account_pages/league_page.hpp"
#include "client/assets/assets.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/pointer.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/sprites/sprites.hpp"
#include "client/texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_records.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
namespace ap = account_pages;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

// kModeIcons and kBadges are the first ids of consecutive runs: a mode or a league number is added
// to them.
constexpr sprites::SpriteId kPanelFrame = 137, kCampaignIcon = 2731, kModeIcons = 2483, kBadges = 2395;


// Touch first, as the search panel's sizes are given.
float sized(float touch, float other) { return ui::touch_or(other, touch); }

// Modes from 5 upwards share slot 5, so 9 gives 5. The result indexes kModeBoards and kModeNames,
// which therefore need at least six items.
std::size_t mode_slot(std::uint8_t mode) { return std::min<std::size_t>(mode, 5); }

// Modes 0 to 4 have their own icon, for example 2483 + 2 = 2485 for mode 2; higher ones get the
// campaign icon.
sprites::SpriteId mode_icon(std::uint8_t mode) {
    return mode <= 4 ? static_cast<sprites::SpriteId>(kModeIcons + mode) : kCampaignIcon;
}

// Matches by the board's wire key, not by the mode number. Returns nullptr without an account or a
// matching rating; otherwise the pointer refers into ui.account and lasts only as long as that
// record is left unchanged.
const protocol::ModeRating* record_of(const online_menu::OnlineUi& ui, std::uint8_t mode) {
    if (!ui.account) return nullptr;
    for (const protocol::ModeRating& r : ui.account->modes)
        if (r.mode == protocol::wire::kModeBoards[mode_slot(mode)]) return &r;
    return nullptr;
}

void words(ChildSpawner& p, std::string s, float size, Color colour) { ui::spawn_text(p, std::move(s), {size, colour}); }

void mode_card(ChildSpawner& row, const menu::PageBuild& b, std::uint8_t mode) {
    eui::Node card = ui::column(1);
    card.align_items = eui::AlignItems::Center;
    card.flex_shrink = 0;
    card.margin.top = card.margin.bottom = eui::px(2);
    row.spawn(card, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_picture(c, *b.assets, mode_icon(mode), 20, 20);
        words(c, search_mode_name(b.lang, mode), sized(7.5f, 6), srgb(0.925f, 0.949f, 0.988f));
        const protocol::ModeRating* r = b.online ? record_of(*b.online, mode) : nullptr;
        // Without a rating the card stops at its icon and name.
        if (!r) return;
        // A rating with no games still shows the league its points give, but with the badge faded
        // to 0.45 and the label in the neutral colour.
        const bool active = r->games > 0;
        const ap::LeaguePlace place = ap::league_of_points(r->points);
        eui::Node block = ui::column(1);
        block.align_items = eui::AlignItems::Center;
        c.spawn(block, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            ui::spawn_picture(l, *b.assets, kBadges + place.league, 16, 16, srgb(1, 1, 1, active ? 1.0f : 0.45f));
            const ap::Srgb tint = active ? ap::league_info(place.league).colour : ap::kNeutralLeagueColour;
            words(l, ap::league_tier_label(b.lang, place), sized(7, 5.5f), srgb(tint.r, tint.g, tint.b));
        });
    });
}

// Needs `b.online`, which the page builder has checked. `b.net` may be null: the time then reads
// 0:00 and the queue count is left out.
void searching(ChildSpawner& p, const menu::PageBuild& b) {
    const online_menu::OnlineUi& ui = *b.online;
    words(p, std::string(pick(Names{"Procurando partida…", "Looking for a match…", "Buscando partida…"}, b.lang)),
          sized(11.5f, 10), srgb(1.0f, 0.831f, 0.298f));
    eui::Node cards = ui::row(8);
    cards.width = eui::percent(100);
    // Cards that don't fit on one line go to the next, which keeps them inside the panel when many
    // modes are searched.
    cards.flex_wrap = eui::FlexWrap::Wrap;
    cards.justify_content = eui::JustifyContent::Center;
    cards.align_items = eui::AlignItems::Start;
    cards.flex_shrink = 0;
    cards.margin.top = cards.margin.bottom = eui::px(2);
    p.spawn(cards, eui::Pickable::ignore()).with_children([&](ChildSpawner& row) {
        for (const std::uint8_t m : searched_modes(ui)) mode_card(row, b, m);
    });
    words(p, std::string(pick(Names{"Tempo de espera", "Waiting time", "Tiempo de espera"}, b.lang)), sized(7.5f, 6),
          srgb(0.659f, 0.714f, 0.824f));
    const std::uint32_t secs = b.net ? search_wait_secs(ui, *b.net, b.net->now) : 0;
    // Seconds are padded to two digits, and minutes are not folded into hours: 125 gives 2:05 and
    // 3600 gives 60:00.
    words(p, fmt::format("{}:{:02}", secs / 60, secs % 60), 22, ui::colors::kWhite);
    if (b.net && b.net->queue_status)
        words(p, queue_count_text(b.lang, b.net->queue_status->in_queue), sized(8.5f, 7), srgb(0.85f, 0.82f, 0.92f));
}

void found(ChildSpawner& p, const menu::PageBuild& b, std::uint8_t mode) {
    words(p, std::string(pick(Names{"Partida encontrada", "Match found", "Partida encontrada"}, b.lang)), sized(12, 11),
          srgb(0.45f, 0.9f, 0.5f));
    ui::spawn_picture(p, *b.assets, mode_icon(mode), 40, 40);
    words(p, search_mode_name(b.lang, mode), sized(10.5f, 9), ui::colors::kWhite);
    words(p, std::string(pick(Names{"Começando…", "Starting…", "Empezando…"}, b.lang)), sized(8.5f, 7),
          srgb(0.7f, 0.85f, 1.0f));
}

// The button stands for an existing menu row, so it is drawn only when the entries contain an
// account row tagged CancelSearch.
void cancel_button(ChildSpawner& p, const menu::PageBuild& b) {
    if (!b.entries) return;
    std::optional<std::size_t> j;
    // `!j` in the condition ends the loop at the first match.
    for (std::size_t i = 0; i < b.entries->size() && !j; ++i) {
        const menu::MenuEntry& e = (*b.entries)[i];
        if (e.kind == menu::EntryKind::AccountRow &&
            e.row.tag == static_cast<std::uint64_t>(menu::AccountRowTag::CancelSearch))
            j = i;
    }
    if (!j) return;
    const bool selected = b.selected == *j;
    eui::Node button = ui::fixed_node(120, b.touch ? 24 : 18);
    button.margin.top = eui::px(3);
    button.padding.bottom = eui::px(2);
    button.align_items = eui::AlignItems::Center;
    button.justify_content = eui::JustifyContent::Center;
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = selected ? 1.03f : 1.0f;
    auto node = p.spawn(button, scale);
    // The button carries the row's index in the entries, the same one compared with b.selected
    // above, so the menu's selection and the drawn button stay in step.
    node.insert(ui::Selectable{*j});
    menu::watch_row(node, (*b.entries)[*j], *j);
    node.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *b.assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
        words(c, std::string(pick(Names{"Cancelar", "Cancel", "Cancelar"}, b.lang)), sized(9, 7.5f), ui::colors::kWhite);
    });
}

}  // namespace

// A set queued_modes wins even if its list is empty; ranked_modes is used only when nothing is
// queued. The caller gets a copy.
std::vector<std::uint8_t> searched_modes(const online_menu::OnlineUi& ui) {
    return ui.queued_modes ? *ui.queued_modes : ui.ranked_modes;
}

// Takes the longer of the local wait and the one in the queue status. With now at 100.7 and
// queued_at at 90 the local wait is 10 whole seconds; a status of 12 makes the result 12. Without
// queued modes the local part is 0.
std::uint32_t search_wait_secs(const online_menu::OnlineUi& ui, const net::Net& net, double now) {
    double since = 0;
    // The clamp covers a clock that is behind queued_at: converting a negative double to an
    // unsigned integer would be undefined.
    if (ui.queued_modes) since = std::max(0.0, now - static_cast<double>(ui.queued_at));
    std::uint32_t secs = static_cast<std::uint32_t>(std::floor(since));
    if (net.queue_status) secs = std::max(secs, net.queue_status->waited_secs);
    return secs;
}

// Only exactly 1 takes the singular text, so 0 reads "0 people in the queue".
std::string queue_count_text(Lang lang, std::uint32_t in_queue) {
    if (in_queue == 1) return std::string(pick(Names{"1 pessoa na fila", "1 person in the queue", "1 persona en la cola"}, lang));
    return fmt::format("{}{}", in_queue,
                       pick(Names{" pessoas na fila", " people in the queue", " personas en la cola"}, lang));
}

std::string search_mode_name(Lang lang, std::uint8_t mode) { return std::string(client::kModeNames[mode_slot(mode)].pick(lang)); }

void build_ranked_search_page(ChildSpawner& root, const menu::PageBuild& b) {
    if (!b.assets || !b.online) return;
    const menu::RankedPageLayout& l = b.ranked;
    // The height is held at zero or more for views whose bottom lies above the page's top.
    eui::Node area = ui::placed(l.left, menu::kPageTop, l.content, std::max(l.bottom - menu::kPageTop, 0.0f));
    area.align_items = eui::AlignItems::Center;
    area.justify_content = eui::JustifyContent::Center;
    root.spawn(area, eui::Pickable::ignore()).with_children([&](ChildSpawner& a) {
        eui::Node panel = ui::column(4);
        // The panel fills a narrow content area and stops growing at 280, or 300 on touch: a
        // content width of 250 gives 250, and 400 gives 280 or 300.
        panel.width = eui::px(std::min(l.content, b.touch ? 300.0f : 280.0f));
        panel.padding = {eui::px(10), eui::px(10), eui::px(9), eui::px(9)};
        panel.align_items = eui::AlignItems::Center;
        panel.flex_shrink = 0;
        a.spawn(panel, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
            ui::spawn_frame(p, *b.assets, kPanelFrame, 6);
            // A page built without Net counts as still searching.
            const std::uint8_t mode = b.net ? b.net->found_mode : net::kNoMode;
            if (mode == net::kNoMode)
                searching(p, b);
            else
                found(p, b, mode);
            cancel_button(p, b);
        });
    });
    ap::ranked_footer(root, ap::ranked_page_context(b), menu::MenuPage::RankedSearch);
}

// Appends to `out` without clearing it, and adds nothing when either resource is missing.
void ranked_search_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* ui = in.world->get_resource<online_menu::OnlineUi>();
    const auto* net = in.world->get_resource<net::Net>();
    if (!ui || !net) return;
    const auto put = [&](auto v) {
        out += fmt::format("{}", v);
        // The separator keeps neighbouring values apart: without it 1 followed by 23 would read
        // the same as 12 followed by 3.
        out += '\x1f';
    };
    for (const std::uint8_t m : searched_modes(*ui)) put(static_cast<int>(m));
    // Whole seconds, so the running clock alters the key at most once a second instead of with
    // each small step of net->now.
    put(search_wait_secs(*ui, *net, net->now));
    put(static_cast<int>(net->found_mode));
    // -1 tells a missing queue status from an empty queue, which gives 0.
    put(net->queue_status ? static_cast<std::int64_t>(net->queue_status->in_queue) : -1);
    if (ui->account)
        for (const auto& r : ui->account->modes) {
            put(r.mode);
            put(r.points);
            put(r.games);
        }
    if (ui->status) put(ui->status->text);
    put(static_cast<int>(net->state));
    // Only whether an error is present counts here, not which one.
    put(net->last_error.has_value());
}

}  // namespace kestrova::client::menu_hub
