/*
 * Pins how mission goals are encoded and how web records print in debug text. Goals go through
 * encode to hex and back through decode_front, while records go through debug_text, which is
 * matched whole for small records and in pieces for accounts. The last test holds that tokens,
 * tickets and emails stay out of that text.
 */
#include "protocol/web_records.hpp"

#include <gtest/gtest.h>

#include "protocol/hex.hpp"

namespace kestrova::protocol {
namespace {

TEST(WebRecords, MissionGoalsTravelByIndex) {
    // An outcome's pass extra carries goals in the compact form: the index,
    // and for the mode goal its `Mode`.
    struct Case {
        MissionGoal goal;
        std::string_view bytes;
    };
    const Case cases[] = {
        {mission_goal::Play{}, "00"},
        {mission_goal::Win{}, "01"},
        {mission_goal::Top3{}, "02"},
        {mission_goal::Kills{}, "03"},
        {mission_goal::PlayMode{core::Mode::Paint}, "04 03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::to_hex(encode(c.goal)), c.bytes);
        const auto bytes = test::hex(c.bytes);
        EXPECT_EQ(*decode_front<MissionGoal>(bytes), c.goal);
    }
    // The five goals take indexes 0 to 4, so 05 is the first that names none.
    EXPECT_EQ(decode_front<MissionGoal>(test::hex("05")).error(), DecodeError::UnknownVariant);
    // Here the goal index is good and the mode byte after it is not; both faults give the same
    // error.
    EXPECT_EQ(decode_front<MissionGoal>(test::hex("04 06")).error(), DecodeError::UnknownVariant);
}

TEST(WebRecords, DebugTextNamesEveryField) {
    MissionView mission;
    mission.period = MissionPeriod::Weekly;
    mission.slot = 2;
    mission.mission = mission_goal::PlayMode{core::Mode::GoldRush};
    mission.goal = 5;
    mission.progress = 1;
    EXPECT_EQ(
        debug_text(mission),
        "MissionView { period: Weekly, slot: 2, mission: PlayMode { mode: GoldRush }, goal: 5, progress: 1, "
        "done: false }");

    Friend pal;
    pal.id = -7;
    pal.nick = "Bo";
    pal.presence = presence::Playing{core::Mode::BattleRoyale};
    EXPECT_EQ(debug_text(pal),
              "Friend { id: -7, nick: \"Bo\", presence: Playing { mode: BattleRoyale }, gift_ok: false }");
    // A variant prints as its held alternative alone: the names BoardScope and ShopDeal do not
    // appear, and an alternative without fields gets no braces.
    EXPECT_EQ(debug_text(BoardScope{board_scope::Total{}}), "Total");
    EXPECT_EQ(debug_text(ShopDeal{shop_deal::Buy{12, Currency::Diamonds, 90}}),
              "Buy { skin: 12, currency: Diamonds, price: 90 }");

    const std::string account = debug_text(Account{});
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(account.rfind("Account { id: 0, nick: \"\", email: \"\", season: SeasonInfo { id: 0, ", 0), 0u)
        << account;
    EXPECT_NE(account.find("races_unlocked: [], clan: None, pending_crates: 0 }"), std::string::npos)
        << account;
}

TEST(WebRecords, DebugTextHidesTheSignInSecrets) {
    VerifyResponse in = verify_response::LoggedIn{"tok-3f9a1c", {}};
    std::get<verify_response::LoggedIn>(in).account.email = "someone@example.org";
    // The texts are joined so that one search per secret covers all three types.
    const std::string shown = debug_text(in) + debug_text(VerifyResponse{verify_response::NeedNick{"tik-77e2b0"}}) +
                              debug_text(AuthResponse{"tok-3f9a1c", {}});
    for (const char* secret : {"tok-3f9a1c", "tik-77e2b0", "someone@example.org"}) {
        EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
    }
    EXPECT_NE(shown.find("LoggedIn { token: \"..\", account: Account { id: 0, nick: \"\", email: \"..\""),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("NeedNick { ticket: \"..\" }"), std::string::npos) << shown;
}

}  // namespace
}  // namespace kestrova::protocol
