/*
 * Builds the clan page's rows from the loaded clan state and ties them to the menu's press
 * handling. Each row is packed into a generic menu entry as a code and an index, and unpacked
 * again when it is pressed or looked up. `plugin` must have run for presses to reach this code,
 * since the menu finds the handlers through its hook table.
 */
#include "client/clan_menu/clan_menu.hpp"

#include "client/clan_menu/texts.hpp"
#include "client/comp/pages.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::clan_menu {
namespace {

using K = menu::EntryKind;

void push(std::vector<menu::MenuEntry>& out, ClanRow row, std::uint32_t index = 0) {
    out.push_back(to_menu_entry({row, index}));
}

// An entry that does not unpack is reported as not handled, without running anything.
bool run_clan_row(engine::World& world, const menu::MenuEntry& e, int step, bool confirm) {
    const auto entry = clan_entry_of(e);
    return entry && run_clan_entry(world, *entry, step, confirm);
}

bool open_page(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    comp::open_clan_page(world);
    return true;
}

}  // namespace

menu::MenuEntry to_menu_entry(ClanEntry e) {
    return menu::row_entry(K::ClanRow, static_cast<std::uint64_t>(e.row), e.index);
}

std::optional<ClanEntry> clan_entry_of(const menu::MenuEntry& e) {
    // The tag is checked before the cast to the enum. LoadFailed is 16, the highest accepted with
    // a count of 17, so a row added to the enum needs the count raised or its entries are refused
    // here.
    if (e.kind != K::ClanRow || e.row.tag >= kClanRowCount) return std::nullopt;
    return ClanEntry{static_cast<ClanRow>(e.row.tag), static_cast<std::uint32_t>(e.row.value)};
}

// Appends to `out` without clearing it. The state picks one of three layouts: not loaded, no clan,
// or in a clan.
void clan_page_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    const online_menu::OnlineUi* online = in.context ? in.context->online : nullptr;
    if (!online || !online->my_clan) {
        // Loading also covers a missing context or online record; the failed row needs a record
        // that says so.
        push(out, online && online->my_clan_failed ? ClanRow::LoadFailed : ClanRow::Loading);
        return;
    }
    const protocol::MyClan& mine = *online->my_clan;
    if (!mine.clan) {
        if (mine.wait_until) push(out, ClanRow::WaitNotice);
        for (ClanRow r : {ClanRow::NameField, ClanRow::Emblem, ClanRow::Color, ClanRow::Create, ClanRow::SearchField})
            push(out, r);
        for (std::uint32_t i = 0; i < online->clan_results.size(); ++i) push(out, ClanRow::SearchResult, i);
        for (std::uint32_t i = 0; i < mine.requests.size(); ++i) push(out, ClanRow::MyRequest, i);
        return;
    }
    const protocol::ClanView& clan = *mine.clan;
    push(out, ClanRow::Header);
    push(out, ClanRow::WeeklyGoal);
    for (std::uint32_t t = 0; t < kClanTiers.size(); ++t) push(out, ClanRow::Tier, t);
    // `in.context` is not null here, as `online` could only have come from it. Being signed in is
    // required besides the matching account id.
    const bool owner = in.context->signed_in && online->account && online->account->id == clan.owner;
    // Other members never get the opening row or the join requests listed.
    if (owner) {
        push(out, ClanRow::Joining);
        for (std::uint32_t i = 0; i < clan.requests.size(); ++i) push(out, ClanRow::JoinRequest, i);
    }
    for (std::uint32_t i = 0; i < clan.members.size(); ++i) push(out, ClanRow::Member, i);
    push(out, ClanRow::Leave);
    if (menu::crate_count(online) > 0) out.push_back(menu::entry(K::Crates));
}

std::vector<std::size_t> clan_list_positions(const std::vector<menu::MenuEntry>& entries) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto e = clan_entry_of(entries[i]);
        // Positions count from the start of the whole list. With three tiers, an owner's page
        // holding two requests and one member has Joining at 5 and gives 6, 7 and 8.
        if (e && (e->row == ClanRow::JoinRequest || e->row == ClanRow::Member)) out.push_back(i);
    }
    return out;
}

void plugin(engine::App& app) {
    // The hook table is indexed by entry kind: `ClanRow` covers the rows inside the page, `Clan`
    // the entry that opens it.
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(K::ClanRow)] = run_clan_row;
    hooks.actions[static_cast<std::size_t>(K::Clan)] = open_page;
}

}  // namespace kestrova::client::clan_menu
