// The campaign pages' table: which keys step each page's list, how many
// items the fixed lists hold, and which page takes the Delete key.

#include "client/campaign/campaign_menu/page_table.hpp"

#include <gtest/gtest.h>

#include "engine/app/world.hpp"

namespace {

namespace cm = kestrova::client::campaign_menu;
using A = kestrova::client::input::NavAction;
using cm::CampaignPage;
using cm::ListKeys;

// The index runs up to kCampaignPageCount, so every page the table counts is looked up without
// being named here.
TEST(CampaignPageTable, EachPageHasItsBuilderAndKeysAndASizeExactlyWhereItHasAList) {
    for (std::size_t i = 0; i < cm::kCampaignPageCount; ++i) {
        const cm::PageDesc& row = cm::page_desc(static_cast<CampaignPage>(i));
        EXPECT_NE(row.build, nullptr) << i;
        EXPECT_NE(row.keys, nullptr) << i;
        // Comparing two truths checks both directions at once: a row with list keys but no items
        // function fails, and so does a row with an items function but ListKeys::None.
        EXPECT_EQ(row.list == ListKeys::None, row.items == nullptr) << i;
    }
}

TEST(CampaignPageTable, TheListsStepByTheirKeysAndTheSavedGamesTakeDelete) {
    struct Step {
        ListKeys list;
        A action;
        int step;
    };
    // A step is -1, 1 or 0. Arrows takes Up as a step back just like Left, while UpDown answers 0
    // to Left, so the same action can step one list and leave the other alone.
    const Step steps[] = {
        {ListKeys::UpDown, A::Up, -1},    {ListKeys::UpDown, A::Down, 1},     {ListKeys::UpDown, A::Left, 0},
        {ListKeys::UpDown, A::Confirm, 0}, {ListKeys::Arrows, A::Left, -1},   {ListKeys::Arrows, A::Right, 1},
        {ListKeys::Arrows, A::Up, -1},    {ListKeys::Arrows, A::Back, 0},     {ListKeys::None, A::Down, 0},
    };
    for (const Step& s : steps)
        EXPECT_EQ(cm::list_step(s.list, s.action), s.step)
            << static_cast<int>(s.list) << " " << static_cast<int>(s.action);

    struct Page {
        CampaignPage page;
        ListKeys list;
        std::size_t items;  // for the lists whose size does not hang on the campaign
        bool deletes;
    };
    const Page pages[] = {
        {CampaignPage::Slots, ListKeys::UpDown, 4, true},     {CampaignPage::NewGame, ListKeys::UpDown, 3, false},
        {CampaignPage::CoopSlot, ListKeys::Arrows, 3, false}, {CampaignPage::Map, ListKeys::None, 0, false},
        {CampaignPage::Story, ListKeys::None, 0, false},      {CampaignPage::Credits, ListKeys::None, 0, false},
    };
    const kestrova::engine::World world;
    for (const Page& p : pages) {
        const cm::PageDesc& row = cm::page_desc(p.page);
        EXPECT_EQ(row.page, p.page);
        EXPECT_EQ(row.list, p.list) << static_cast<int>(p.page);
        // A null items means the page has no list, so the 0 given for Map, Story and Credits is
        // never compared.
        if (row.items) {
            EXPECT_EQ(row.items(world), p.items) << static_cast<int>(p.page);
        }
        EXPECT_EQ(row.delete_key != nullptr, p.deletes) << static_cast<int>(p.page);
    }
    // Only the Journal's keys are checked, because its length is not one of the fixed ones in the
    // table above.
    EXPECT_EQ(cm::page_desc(CampaignPage::Journal).list, ListKeys::Arrows);
}

}  // namespace
