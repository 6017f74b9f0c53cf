/*
 * Pins the wording of the record names used in error texts, and the ends of the list of view
 * records.
 */
#include "protocol/view_names.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::protocol {
namespace {

TEST(ViewNames, ErrorTextsNameTheRecord) {
    EXPECT_EQ(struct_error_name("ShopView"), "struct ShopView");
    EXPECT_EQ(struct_variant_error_name("Presence", "Lobby"), "struct variant Presence::Lobby");
    // A set drops duplicates, so a name listed twice makes it smaller than the list.
    const std::set<std::string_view> unique(kViewRecordNames.begin(), kViewRecordNames.end());
    EXPECT_EQ(unique.size(), kViewRecordNames.size());
    EXPECT_EQ(kViewRecordNames.front(), "MilestoneView");
    EXPECT_EQ(kViewRecordNames.back(), "MyLevels");
}

}  // namespace
}  // namespace kestrova::protocol
