// Where the arrows go over the clan panel, in both layouts, and how the
// members card follows the selection.

#include <gtest/gtest.h>

#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_screen/clan_screen.hpp"

namespace kestrova::client::clan_screen {
namespace {

using clan_menu::ClanRow;
using menu::NavMove;
using menu::NavOutcome;
using K = NavOutcome::Kind;

menu::MenuEntry row(ClanRow r, std::uint32_t i = 0) { return clan_menu::to_menu_entry({r, i}); }

// An owner's page with one request, three members and a crate waiting:
// 0 Header, 1 Goal, 2-4 Tiers, 5 Joining, 6 JoinRequest, 7-9 Members, 10 Leave, 11 Crates.
std::vector<menu::MenuEntry> owner_page() {
    return {row(ClanRow::Header),  row(ClanRow::WeeklyGoal), row(ClanRow::Tier, 0), row(ClanRow::Tier, 1),
            row(ClanRow::Tier, 2), row(ClanRow::Joining),    row(ClanRow::JoinRequest), row(ClanRow::Member, 0),
            row(ClanRow::Member, 1), row(ClanRow::Member, 2), row(ClanRow::Leave), menu::entry(menu::EntryKind::Crates)};
}

NavOutcome sel(std::size_t i) { return {K::Select, i, 0}; }
const NavOutcome kStay{};
const NavOutcome kRefuse{K::ValueStep, 0, -1};

TEST(ClanNav, TwoColumnsAndOne) {
    const auto page = owner_page();
    struct Case {
        bool portrait;
        std::size_t at;
        NavMove move;
        NavOutcome want;
    };
    // The buttons in order: crate (11), Joining (5), Leave (10); the list: 6, 7, 8, 9.
    const Case cases[] = {
        {false, 11, NavMove::Down, sel(5)},   {false, 5, NavMove::Down, sel(10)},  {false, 10, NavMove::Down, kStay},
        {false, 11, NavMove::Up, kStay},      {false, 5, NavMove::Right, sel(6)},  {false, 5, NavMove::Left, kStay},
        {false, 8, NavMove::Up, sel(7)},      {false, 9, NavMove::Down, kStay},    {false, 8, NavMove::Left, sel(11)},
        {false, 6, NavMove::Left, kRefuse},   {false, 7, NavMove::Right, kStay},   {false, 0, NavMove::Down, sel(11)},
        {true, 10, NavMove::Down, sel(6)},    {true, 6, NavMove::Up, sel(10)},     {true, 9, NavMove::Down, kStay},
        {true, 11, NavMove::Up, kStay},       {true, 7, NavMove::Left, kStay},     {true, 6, NavMove::Left, kRefuse},
        {true, 7, NavMove::Right, kStay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clan_nav_step(page, c.at, c.move, c.portrait), c.want)
            << (c.portrait ? "portrait" : "wide") << " from " << c.at << " move " << int(c.move);

    // No buttons but the list: a stray selection goes to the list.
    const std::vector<menu::MenuEntry> members{row(ClanRow::Header), row(ClanRow::Member, 0)};
    EXPECT_EQ(clan_nav_step(members, 0, NavMove::Up, false), sel(1));
}

TEST(ClanNav, TheMembersCardKeepsTheSelectionInView) {
    std::vector<menu::MenuEntry> page{row(ClanRow::Header), row(ClanRow::Leave)};
    for (std::uint32_t i = 0; i < 20; ++i) page.push_back(row(ClanRow::Member, i));
    EXPECT_EQ(clan_members_offset(page, 2 + 9, 0, 202), 96) << "the 10th member ends 6 px over the foot";
    EXPECT_EQ(clan_members_offset(page, 2 + 2, 0, 202), 0) << "already in view";
    EXPECT_EQ(clan_members_offset(page, 2 + 0, 96, 202), 10) << "back up, 6 px under the top";
    EXPECT_EQ(clan_members_offset(page, 1, 96, 202), 96) << "a button leaves it alone";
    EXPECT_EQ(clan_members_offset(page, 2 + 19, 0, 144), 16 + 28 * 19 + 24 - 138);
    EXPECT_EQ(members_viewport(true, true), 144);
    EXPECT_EQ(members_viewport(true, false), 202);
}

}  // namespace
}  // namespace kestrova::client::clan_screen
