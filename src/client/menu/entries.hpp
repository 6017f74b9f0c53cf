#pragma once
// The rows of the menu pages: a kind and a small payload, the list each page
// shows for the current state, and which rows can hold the selection.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/menu/menu.hpp"
#include "core/game/mode.hpp"

namespace kestrova::client {
namespace settings {
struct Settings;
}
namespace net {
struct Net;
}
namespace online_menu {
struct OnlineUi;
}
}  // namespace kestrova::client

namespace kestrova::client::menu {

struct RowDesc;
struct ExtraPages;

enum class EntryKind : std::uint8_t {
    Play,
    Campaign,
    WithFriends,
    NameField,
    SignIn,
    Ranked,
    Leaderboard,
    Friends,
    Account,
    CreateRoom,
    CodeField,
    ServerField,
    AccountRow,
    ClanRow,
    RoomMode,
    RoomMap,
    RoomBots,
    RoomSlots,
    RoomTeams,
    RoomTeam,
    ShareInvite,
    TeamSearch,
    Ready,
    StartRoom,
    LeaveRoom,
    InviteFriends,
    MemberRow,
    Shop,
    TrophyRoad,
    Clan,
    Race,
    Crates,
    Milestone,
    Maps,
    ShopRow,
    Mode,
    MapChoice,
    Humans,
    Bots,
    Slots,
    Teams,
    Rules,
    BotLevel,
    Start,
    WinsToMatch,
    RoundTime,
    SuddenDeath,
    Respawn,
    Items,
    WhichItems,
    PowerUp,
    Arsenal,
    HideScore,
    RestoreRules,
    Options,
    Quit,
    Section,
    Language,
    MusicVolume,
    SfxVolume,
    Shake,
    Flashes,
    Effects,
    Taunts,
    Resolution,
    Controls,
    PhoneControllers,
    UseAsController,
    SoundTest,
    PlayerControls,
    RestoreControls,
    PadSlot,
    KeyBinding,
    PadBinding,
    SoundItem,
};
inline constexpr int kEntryKindCount = 75;

// The 16-byte row record of another module, carried unchanged.
struct RowPayload {
    std::uint64_t tag = 0;
    std::uint64_t value = 0;
    friend bool operator==(const RowPayload&, const RowPayload&) = default;
};

// Fields a kind does not use stay zero, so equality is kind and payload.
struct MenuEntry {
    EntryKind kind = EntryKind::Play;
    std::uint8_t index = 0;    // action, power-up kind or section
    std::uint64_t number = 0;  // player slot, milestone or sound
    RowPayload row;
    // The row of a kind a module added (extra_pages.hpp), set as the page's
    // rows are made; none for the kinds of the row table.
    const RowDesc* added = nullptr;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// The kind's name as the code spells it ("PowerUp").
std::string_view entry_kind_name(EntryKind kind);
// "PowerUp(8)", "KeyBinding(2, 1)", "Play": kind with its payload.
std::string entry_text(const MenuEntry& entry);

constexpr MenuEntry entry(EntryKind kind) { return MenuEntry{kind, 0, 0, {}}; }
constexpr MenuEntry indexed(EntryKind kind, std::uint8_t index) { return MenuEntry{kind, index, 0, {}}; }
constexpr MenuEntry numbered(EntryKind kind, std::uint64_t number) { return MenuEntry{kind, 0, number, {}}; }
// A binding row: the action and the player slot.
constexpr MenuEntry binding(EntryKind kind, std::uint8_t action, std::uint64_t slot) {
    return MenuEntry{kind, action, slot, {}};
}
// A row record of another module.
constexpr MenuEntry row_entry(EntryKind kind, std::uint64_t tag, std::uint64_t value) {
    return MenuEntry{kind, 0, 0, {tag, value}};
}

// What page_entries and the row texts read; null pointers are absent resources.
struct PageContext {
    const TextEdit* edit = nullptr;
    const net::Net* net = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    const settings::Settings* settings = nullptr;
    float now = 0;
    bool from_room = false;  // the page is Rules with Room below it
    bool signed_in = false;
    bool touch = false;                // the last input came from a touch screen
    bool campaign_registered = false;  // a campaign client filled its hook
    bool controls_restored = false;    // the default controls came back a moment ago
    const ExtraPages* extra = nullptr;  // the pages and row kinds modules added
};

bool in_room(const PageContext& context);
bool room_host(const PageContext& context);
// The largest crate count the online state knows.
std::uint32_t crate_count(const online_menu::OnlineUi* online);

// Whether Home offers the campaign: a registered campaign client, unless
// CAMPAIGN_ON is exactly "0" and CAMPAIGN is not set at all.
bool campaign_offered(bool campaign_registered);

std::vector<MenuEntry> page_entries(MenuPage page, std::uint64_t arg, core::Mode mode,
                                    const PageContext& context, bool pads_paired);

// What a page's rows are made from.
struct RowsInput {
    std::uint64_t arg = 0;
    core::Mode mode = core::Mode::Classic;
    const PageContext* context = nullptr;
};
// The rows of the pages that have them, for the page table.
void home_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void new_match_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void rules_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void options_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void controls_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void player_controls_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void sound_test_rows(std::vector<MenuEntry>& out, const RowsInput& in);
// The same list written into `out`, reusing its storage.
void page_entries_into(std::vector<MenuEntry>& out, MenuPage page, std::uint64_t arg, core::Mode mode,
                       const PageContext& context, bool pads_paired);

bool selectable(const MenuEntry& entry);
std::size_t next_selectable(const std::vector<MenuEntry>& entries, std::size_t start, int step);
// The selection drawn and stepped from: `selected` clamped to the last row,
// then moved forward (wrapping) onto a row that can hold it; a page of only
// unselectable rows keeps the clamped index; 0 for no rows.
std::size_t clamp_selection(const std::vector<MenuEntry>& entries, std::size_t selected);

}  // namespace kestrova::client::menu
