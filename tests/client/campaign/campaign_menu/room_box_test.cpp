// The co-op room box's rows: a head per member (four drawn, the fourth's
// for every later member), greyed when the member's link dropped, and the
// name gold for this client, white for the others, lavender when away.
#include "client/campaign/campaign_menu/room_box.hpp"

#include <gtest/gtest.h>

#include "client/campaign/campaign_menu/look.hpp"
#include "protocol/room_records.hpp"

namespace {

namespace cm = kestrova::client::campaign_menu;
using kestrova::engine::render::srgb;

TEST(RoomBox, HeadsTintsAndNamesOfEveryMember) {
    kestrova::protocol::RoomView room;
    room.code = "ABCD";
    room.you = 1;
    for (const char* name : {"Ana", "Bia", "Cai", "Duda", "Edu"}) {
        kestrova::protocol::MemberView m;
        m.name = name;
        m.connected = true;
        room.members.push_back(m);
    }
    room.members[2].connected = false;
    const auto rows = cm::room_box_rows(room);
    ASSERT_EQ(rows.size(), 5u);
    const auto grey = srgb(0.6f, 0.6f, 0.65f, 0.6f);
    struct Case {
        const char* name;
        std::uint32_t head;
        kestrova::engine::render::Color tint, colour;
    };
    const Case cases[] = {{"Ana", 2324, cm::white(), cm::white()},
                          {"Bia", 2325, cm::white(), cm::gold()},
                          {"Cai", 2326, grey, cm::lavender()},
                          {"Duda", 2327, cm::white(), cm::white()},
                          {"Edu", 2327, cm::white(), cm::white()}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(rows[i].name, cases[i].name);
        EXPECT_EQ(rows[i].head, cases[i].head);
        EXPECT_EQ(rows[i].head_tint, cases[i].tint);
        EXPECT_EQ(rows[i].name_colour, cases[i].colour);
    }
}

}  // namespace
