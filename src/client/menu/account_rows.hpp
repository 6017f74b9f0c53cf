#pragma once
// The account rows: the tags of the rows the online pages list (sign-in,
// ranked, leaderboard, account, profile, the add-friend row), the
// leaderboard page's list, and the words of its rows.

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/row_text.hpp"

namespace kestrova::client::menu {

enum class AccountRowTag : std::uint8_t {
    Email, SendCode, Code, ResendCode, OtherEmail, NewNickname, NewBirthYear, CreateAccount, RankedMode,
    AnyMode, FindMatch, SquadSearch, CancelSearch, Board, Season, Podium, StandingRow, OwnRow, PageRow,
    Nickname, AccountEmail, BirthYear, ViewProfile, ClanLink, SignOutDevice, SignOutAll, DeleteAccount,
    FlowCode, FlowCancel, AddFriendField, ProfileFriend,
};

// The sign-in form's rows at its step: the address and "Send code"; the
// code, "Resend code" and "Use another email"; a new account's nickname,
// birth year and "Create account".
void sign_in_rows(std::vector<MenuEntry>& out, const RowsInput& in);

// The league page's: the four ranked modes, any mode, "Find match" and the
// squads' queue; the search page's one "Cancel".
void ranked_rows(std::vector<MenuEntry>& out, const RowsInput& in);
void ranked_search_rows(std::vector<MenuEntry>& out, const RowsInput& in);

// Board and season first; the podium (page 1's first three, or the kept
// top rows on later pages), the standings, the own row when it stands on
// neither, and the page line last.
void leaderboard_rows(std::vector<MenuEntry>& out, const RowsInput& in);

// The account page's rows: the code and "Cancel" while a code flow waits,
// else the account box (the birth year only while the record has none),
// the profile and clan links and the three account actions.
void account_page_rows(std::vector<MenuEntry>& out, const RowsInput& in);

// The profile page's one row, the friend button: only while signed in, with
// the profile come, and when it is not the player's own.
void profile_rows(std::vector<MenuEntry>& out, const RowsInput& in);
// Where `nick` stands: 0 no friends list yet, 1 neither, 2 a friend, 3 asked
// (an outgoing request); nicknames compared once lower-cased.
std::uint8_t friend_relation(const online_menu::OnlineUi& ui, std::string_view nick);
// Whether the profile asked for is the player's own: the account's
// nickname, else the game server's name for the player; never without one.
bool own_profile(const online_menu::OnlineUi& ui, std::string_view net_name, std::string_view nick);

// The words of every account row but the add-friend one, which the
// friends page words.
std::optional<MenuRowText> account_rows_text(const MenuEntry& entry, Lang lang, const PageContext& context);

}  // namespace kestrova::client::menu
