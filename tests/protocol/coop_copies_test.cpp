/*
 * Checks how co-op progress reaches a player's save slots: a member's slot is replaced by the
 * whole campaign run, while a party result is merged medal by medal. Both functions return true
 * only when a slot changed, which tells the caller there is something to save. Each test keeps one
 * set of slots across its calls, so the order of the expectations matters.
 */
#include "protocol/coop_copies.hpp"

#include <gtest/gtest.h>

namespace kestrova::protocol {
namespace {

TEST(CoopCopies, MemberSlotChangesOnlyOnADifferentRun) {
    SaveSlots slots;
    core::CampaignRun run;
    run.node = "1";
    run.cleared = {"0"};
    EXPECT_FALSE(update_member_slot(std::nullopt, run, slots));
    // Slot 3 is refused, while slot 2 is accepted in the next test.
    EXPECT_FALSE(update_member_slot(3, run, slots));
    EXPECT_TRUE(update_member_slot(1, run, slots));
    EXPECT_EQ(slots[1], run);
    EXPECT_FALSE(update_member_slot(1, run, slots));  // identical: nothing to save
    run.medals["0"].sample = true;
    EXPECT_TRUE(update_member_slot(1, run, slots));
    EXPECT_EQ(first_party_slot(slots), 1u);
    EXPECT_EQ(first_party_slot(SaveSlots{}), 0u);
}

TEST(CoopCopies, PartyProgressMergesMedals) {
    SaveSlots slots;
    const LevelResult won{"2a", {true, false, true}};
    EXPECT_FALSE(merge_party_progress(1, 0, won, 2, 1, slots));  // the other co-op mode
    EXPECT_FALSE(merge_party_progress(0, 3, won, 2, 1, slots));
    EXPECT_FALSE(slots[0]);

    EXPECT_TRUE(merge_party_progress(0, 2, won, 2, 1, slots));  // a fresh run in an empty slot
    ASSERT_TRUE(slots[2]);
    EXPECT_EQ(slots[2]->difficulty, core::Difficulty::Hard);
    EXPECT_TRUE(slots[2]->friendly_fire);
    EXPECT_EQ(slots[2]->people, 1);
    EXPECT_EQ(slots[2]->lives, 2);
    EXPECT_EQ(slots[2]->medals.at("2a"), (core::Medals{true, false, true}));

    // Passing 0, 0 instead of 2, 1 is no change either: only the medals count once the slot is
    // filled.
    EXPECT_FALSE(merge_party_progress(0, 2, won, 0, 0, slots));  // the same medals again
    EXPECT_FALSE(merge_party_progress(0, 2, {"2a", {false, false, false}}, 0, 0, slots));
    // Medals are joined with OR: {1,0,1} and {0,1,0} give {1,1,1}, and a false never takes a medal
    // away.
    EXPECT_TRUE(merge_party_progress(0, 2, {"2a", {false, true, false}}, 0, 0, slots));
    EXPECT_EQ(slots[2]->medals.at("2a"), (core::Medals{true, true, true}));
    EXPECT_TRUE(merge_party_progress(0, 2, {"3", {}}, 0, 0, slots));  // a new entry, even an empty one
}

}  // namespace
}  // namespace kestrova::protocol
