#include "client/campaign/campaign_menu/page_table.hpp"

#include <array>

#include "client/campaign/campaign_menu/pages.hpp"

namespace kestrova::client::campaign_menu {

namespace {

// One row per page, in the order of CampaignPage.
constexpr std::array<PageDesc, kCampaignPageCount> kPages{{
    {CampaignPage::Slots, build_slots_page, ListKeys::UpDown, slots_items, slot_stepped, slots_keys, slot_delete_key},
    {CampaignPage::NewGame, build_new_game_page, ListKeys::UpDown, new_game_items, nullptr, new_game_keys},
    {CampaignPage::Story, build_story_page, ListKeys::None, nullptr, nullptr, story_keys},
    {CampaignPage::Journal, build_journal_page, ListKeys::Arrows, journal_items, nullptr, journal_keys},
    {CampaignPage::Credits, build_credits_page, ListKeys::None, nullptr, nullptr, credits_keys},
    {CampaignPage::Map, build_map_page, ListKeys::None, nullptr, nullptr, map_keys},
    {CampaignPage::CoopSlot, build_credit_slot_page, ListKeys::Arrows, credit_slot_items, nullptr, credit_slot_keys},
}};

// The rows' builders, keys and list sizes are left to the tests: a sanitizer
// build keeps null-pointer checks, under which a function's address is no
// constant.
constexpr bool rows_whole() {
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (static_cast<std::size_t>(kPages[i].page) != i) return false;
    return true;
}
static_assert(rows_whole(), "one row per campaign page, in the order of CampaignPage");

}  // namespace

const PageDesc& page_desc(CampaignPage page) { return kPages[static_cast<std::size_t>(page)]; }

int list_step(ListKeys list, input::NavAction action) {
    using A = input::NavAction;
    switch (list) {
        case ListKeys::None:
            return 0;
        case ListKeys::UpDown:
            return action == A::Up ? -1 : action == A::Down ? 1 : 0;
        case ListKeys::Arrows:
            return action == A::Up || action == A::Left ? -1 : action == A::Down || action == A::Right ? 1 : 0;
    }
    return 0;
}

}  // namespace kestrova::client::campaign_menu
