// The match card's sizes and the map picture's options: the preview's
// height in its card, the rules line's cut, the picture's zoom, and what the
// picture asks for in each mode.
#include <gtest/gtest.h>

#include "client/online/lobby/card.hpp"
#include "client/online/lobby/preview.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::client::lobby {
namespace {

TEST(MatchCard, PreviewHeightRulesLineAndZoom) {
    // Without a given height the preview has a fixed 100. With one, the result is what the other
    // rows leave, held between 40 and 126.
    EXPECT_EQ(card_preview_height(std::nullopt, false, false, false, 15), 100);
    EXPECT_EQ(card_preview_height(60.0f, false, false, true, 15), 40) << "never under 40";
    EXPECT_EQ(card_preview_height(900.0f, true, false, false, 22), 126) << "never over 126";
    EXPECT_EQ(rules_summary_limit(120, false), 19u);
    EXPECT_EQ(rules_summary_limit(20, true), 6u) << "never fewer than six characters";
    struct Case {
        float w, h, zoom;
    };
    // The tighter side decides, and from 1 upwards the zoom is a whole number, at most 3. For
    // example, 140 less 4 over 136 is exactly 1, and 280 less 4 over 136 is just above 2 and gives
    // 2.
    for (const Case& c : {Case{280, 255, 2}, Case{140, 135, 1}, Case{2000, 2000, 3}})
        EXPECT_EQ(preview_zoom(c.w, c.h), c.zoom) << c.w << " x " << c.h;
    // Below 1 the fraction is kept, as rounding down would leave no picture: 100 less 4 is 96,
    // over 136. It is compared with a tolerance because the ratio has no exact float.
    EXPECT_NEAR(preview_zoom(100, 100), 96.0f / 136.0f, 1e-4);
}

TEST(MatchCard, ThePictureAsksForTheRoomsMatch) {
    protocol::RoomView room;
    room.settings.mode = core::Mode::BattleRoyale;
    room.settings.rules.slots = 16;
    room.settings.map = core::map_choice::Fixed{core::Trick(4)};
    room.members.resize(2);
    auto q = room_preview_request(room);
    // Battle royale fills the slots, 16 - 2 = 14, and the fixed map set above is replaced by the
    // default one. With 20 members the difference would be negative and is held at 0.
    EXPECT_EQ(q.bots, 14);
    EXPECT_EQ(q.map, core::MapChoice{core::map_choice::Fixed{}}) << "the generated mine";
    room.members.resize(20);
    EXPECT_EQ(room_preview_request(room).bots, 0);

    room.settings.mode = core::Mode::Classic;
    // Classic fills up to four seats instead: three people leave one bot.
    room.settings.bots = true;
    room.members.resize(3);
    q = room_preview_request(room);
    EXPECT_EQ(q.humans, 3);
    EXPECT_EQ(q.bots, 1);
    room.settings.map = core::map_choice::Custom{core::map_id_of(std::string_view("not registered"))};
    EXPECT_EQ(effective_room_map(room.settings), core::MapChoice{core::map_choice::Fixed{}})
        << "a map not registered here shows arena 0";
}

}  // namespace
}  // namespace kestrova::client::lobby
