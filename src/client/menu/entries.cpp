/*
 * Builds the ordered row list of a menu page from the page, its argument, the mode and a
 * PageContext, and answers which rows can hold the selection. page_entries_into looks up the
 * page's description and calls its rows function; for the pages built here that is a thin adapter
 * handing over to a builder in the anonymous namespace. The finished list is then adjusted: kinds
 * added by modules get a pointer to their row, and touch input removes some rows. Nothing is
 * cached here, so a change in the context shows once the list is built again.
 */
#include "client/menu/entries.hpp"

#include <algorithm>

#include "client/env.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/row_table.hpp"
#include "client/menu/scroll.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/select.hpp"
#include "core/maps/modes.hpp"

namespace kestrova::client::menu {

namespace {

using K = EntryKind;

void push(std::vector<MenuEntry>& out, K kind) { out.push_back(entry(kind)); }

void home_entries(std::vector<MenuEntry>& out, const PageContext& c) {
    // Decides what sits at index 0: Campaign when it is offered, with Play moved down to fourth,
    // otherwise Play.
    if (campaign_offered(c.campaign_registered))
        for (K k : {K::Campaign, K::Ranked, K::WithFriends, K::Play}) push(out, k);
    else
        for (K k : {K::Play, K::Ranked, K::WithFriends}) push(out, k);
    for (K k : {K::Shop, K::TrophyRoad, K::Clan, K::Friends, K::Leaderboard, K::Maps}) push(out, k);
    push(out, c.signed_in ? K::Account : K::SignIn);
    push(out, K::Race);
    if (crate_count(c.online) > 0) push(out, K::Crates);
    for (K k : {K::Options, K::PhoneControllers, K::Quit}) push(out, k);
}

// Both branches add two rows, so Rules is at index 4 and Start at 5 in every mode, until the touch
// filter in page_entries_into drops Humans and shifts them up by one.
void new_match_entries(std::vector<MenuEntry>& out, core::Mode mode) {
    push(out, K::Mode);
    push(out, K::MapChoice);
    if (mode == core::Mode::BattleRoyale) {
        push(out, K::Slots);
        push(out, K::Teams);
    } else {
        push(out, K::Humans);
        push(out, K::Bots);
    }
    push(out, K::Rules);
    push(out, K::Start);
}

void rules_entries(std::vector<MenuEntry>& out, core::Mode mode, const PageContext& c) {
    switch (mode) {
        case core::Mode::Classic:
            for (K k : {K::WinsToMatch, K::RoundTime, K::SuddenDeath}) push(out, k);
            break;
        case core::Mode::Deathmatch:
        case core::Mode::GoldRush:
            for (K k : {K::RoundTime, K::Respawn}) push(out, k);
            break;
        case core::Mode::Paint:
            for (K k : {K::RoundTime, K::Respawn, K::HideScore}) push(out, k);
            break;
        case core::Mode::BattleRoyale:
            break;
        case core::Mode::Campaign:
            for (K k : {K::RoundTime, K::SuddenDeath, K::Respawn}) push(out, k);
            break;
    }
    for (K k : {K::BotLevel, K::Items, K::WhichItems}) push(out, k);
    // The item's numeric value travels in the entry's index, which is what tells these rows of one
    // kind apart.
    for (core::Item item : core::mode_item_kinds(mode))
        out.push_back(indexed(K::PowerUp, static_cast<std::uint8_t>(item)));
    push(out, K::Arsenal);
    // Only a player who came from a room without being its host loses this row; outside a room it
    // is present whatever room_host says.
    if (!(c.from_room && !room_host(c))) push(out, K::RestoreRules);
}

void options_entries(std::vector<MenuEntry>& out, const PageContext& c) {
    // The four headings share one kind, so the index, 0 to 3 from top to bottom, is what tells
    // them apart.
    out.push_back(indexed(K::Section, 0));
    for (K k : {K::Language, K::Controls, K::PhoneControllers, K::UseAsController, K::Taunts}) push(out, k);
    out.push_back(indexed(K::Section, 1));
    for (K k : {K::MusicVolume, K::SfxVolume, K::SoundTest}) push(out, k);
    out.push_back(indexed(K::Section, 2));
    push(out, K::Effects);
    if (c.touch) push(out, K::Resolution);
    for (K k : {K::Shake, K::Flashes}) push(out, k);
    out.push_back(indexed(K::Section, 3));
    push(out, K::ServerField);
}

void controls_entries(std::vector<MenuEntry>& out) {
    for (std::uint64_t slot = 0; slot < 4; ++slot) out.push_back(numbered(K::PlayerControls, slot));
    for (K k : {K::RestoreControls, K::PhoneControllers, K::UseAsController}) push(out, k);
}

// Makes 13 rows: the pad slot at index 0, key bindings for actions 0 to 7 at 1 to 8, then pad
// bindings for actions 0 to 3 at 9 to 12. Each carries the player slot in `number`.
void player_controls_entries(std::vector<MenuEntry>& out, std::uint64_t slot) {
    out.push_back(numbered(K::PadSlot, slot));
    for (std::uint8_t a = 0; a < 8; ++a) out.push_back(binding(K::KeyBinding, a, slot));
    for (std::uint8_t a = 0; a < 4; ++a) out.push_back(binding(K::PadBinding, a, slot));
}

}  // namespace

std::string_view entry_kind_name(EntryKind kind) {
    // Added kinds also give "?", since there is no ExtraPages here to look their names up in.
    return static_cast<int>(kind) < kEntryKindCount ? row_desc(kind).name : "?";
}

std::string entry_text(const MenuEntry& e) {
    // An added kind whose entry has not been given its row yet prints as "?" and never reaches
    // row_desc.
    if (static_cast<int>(e.kind) >= kEntryKindCount && !e.added) return std::string(entry_kind_name(e.kind));
    const RowDesc& row = row_desc(e);
    std::string out(row.name);
    switch (row.payload) {
        case RowPayloadShape::None:
            return out;
        case RowPayloadShape::Index:
            return out + "(" + std::to_string(e.index) + ")";
        case RowPayloadShape::IndexNumber:
            return out + "(" + std::to_string(e.index) + ", " + std::to_string(e.number) + ")";
        case RowPayloadShape::Number:
            return out + "(" + std::to_string(e.number) + ")";
        case RowPayloadShape::Row:
            return out + "(" + std::to_string(e.row.tag) + ", " + std::to_string(e.row.value) + ")";
    }
    return out;
}

bool in_room(const PageContext& c) { return c.net && c.net->room.has_value(); }
// in_room has to come first: it proves that both `net` and the room exist before they are
// dereferenced.
bool room_host(const PageContext& c) { return in_room(c) && c.net->room->you == c.net->room->host; }

// Takes the maximum, not the sum, so crates reported by more than one source are not counted
// twice: 2 listed, 5 on the account and 3 on the road give 5. Absent sources are skipped.
std::uint32_t crate_count(const online_menu::OnlineUi* online) {
    if (!online) return 0;
    auto n = static_cast<std::uint32_t>(online->crates.size());
    if (online->account) n = std::max(n, online->account->pending_crates);
    if (online->road) n = std::max(n, online->road->pending_crates);
    return n;
}

bool campaign_offered(bool campaign_registered) {
    if (!campaign_registered) return false;
    const auto on = env::env_lookup("KELMIT_CAMPAIGN_ON");
    // With KELMIT_CAMPAIGN_ON at "0", setting KELMIT_CAMPAIGN to any value brings the campaign
    // back. Other values such as "00" do not hide it, as the comparison is on the exact text.
    return !(on && *on == "0" && !env::env_lookup("KELMIT_CAMPAIGN"));
}

// These adapters share one signature so that the page table can hold any of them. Those that
// dereference `in.context` need it non-null, although RowsInput defaults it to null.
void home_rows(std::vector<MenuEntry>& out, const RowsInput& in) { home_entries(out, *in.context); }
void new_match_rows(std::vector<MenuEntry>& out, const RowsInput& in) { new_match_entries(out, in.mode); }
void rules_rows(std::vector<MenuEntry>& out, const RowsInput& in) { rules_entries(out, in.mode, *in.context); }
void options_rows(std::vector<MenuEntry>& out, const RowsInput& in) { options_entries(out, *in.context); }
void controls_rows(std::vector<MenuEntry>& out, const RowsInput&) { controls_entries(out); }
// For this page the argument is the player slot.
void player_controls_rows(std::vector<MenuEntry>& out, const RowsInput& in) { player_controls_entries(out, in.arg); }
void sound_test_rows(std::vector<MenuEntry>& out, const RowsInput&) {
    out.reserve(kSoundTestCount);
    for (std::uint64_t n = 0; n < kSoundTestCount; ++n) out.push_back(numbered(K::SoundItem, n));
}

void page_entries_into(std::vector<MenuEntry>& out, MenuPage page, std::uint64_t arg, core::Mode mode,
                       const PageContext& context, bool pads_paired) {
    out.clear();
    // A page without a rows function ends up with an empty list, because `out` was cleared first.
    if (const auto rows = page_desc(page, context.extra).rows) rows(out, {arg, mode, &context});
    // Must follow the rows call, which creates the entries with `added` null. The pointer refers
    // into `context.extra`, so entries must not outlive it. Equality compares this pointer too.
    for (MenuEntry& e : out)
        if (added_kind(e.kind)) e.added = &row_desc(e.kind, context.extra);
    // Runs on the finished list, so it applies to whichever page holds these kinds. Removing a row
    // shifts the later ones, so an index kept from a list built before the switch to touch may
    // name another row.
    if (context.touch)
        std::erase_if(out, [&](const MenuEntry& e) {
            return e.kind == K::Controls || (e.kind == K::Humans && !pads_paired);
        });
}

std::vector<MenuEntry> page_entries(MenuPage page, std::uint64_t arg, core::Mode mode,
                                    const PageContext& context, bool pads_paired) {
    std::vector<MenuEntry> out;
    page_entries_into(out, page, arg, mode, context, pads_paired);
    return out;
}

bool selectable(const MenuEntry& e) {
    // A row description without a predicate means that the row can hold the selection.
    const auto can_hold = row_desc(e).selectable;
    return !can_hold || can_hold(e);
}

std::size_t clamp_selection(const std::vector<MenuEntry>& entries, std::size_t selected) {
    return ui::keep_selection(entries.size(), selected,
                              [&](std::size_t i) { return selectable(entries[i]); });
}

// Uses the same test as clamp_selection, so stepping and clamping agree on which rows to pass
// over.
std::size_t next_selectable(const std::vector<MenuEntry>& entries, std::size_t start, int step) {
    return ui::step_selection(entries.size(), start, step,
                              [&](std::size_t i) { return selectable(entries[i]); });
}

}  // namespace kestrova::client::menu
