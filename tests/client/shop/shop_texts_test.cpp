// The shop's worded texts: dates, names with their kind, the paid-track
// summary and the notices of the answers.

#include "client/shop/shop_texts.hpp"

#include <gtest/gtest.h>

#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::shop {
namespace {

TEST(FormatDayMonth, DayFirstButInEnglishAndTheDayBeforeTheEpochIsTheLastOfDecember) {
    struct Case {
        std::int64_t t;
        const char *pt, *en;
    };
    // These days are counted in UTC. Times before 1970 need rounding down: -1 / 86400 cut towards
    // zero gives day 0, 1 January, while the floor is day -1, 31 December. -86400 is the first
    // second of that day and -86401 the last of the one before. 951782400 is the leap day of 2000.
    const Case cases[] = {{0, "01/01", "01/01"}, {1700000000, "14/11", "11/14"}, {-1, "31/12", "12/31"},
                          {-86400, "31/12", "12/31"}, {-86401, "30/12", "12/30"}, {951782400, "29/02", "02/29"}};
    for (const Case& c : cases) {
        EXPECT_EQ(format_day_month(Lang::Pt, c.t), c.pt) << c.t;
        EXPECT_EQ(format_day_month(Lang::Es, c.t), c.pt) << c.t;
        EXPECT_EQ(format_day_month(Lang::En, c.t), c.en) << c.t;
    }
    EXPECT_EQ(prices_change_text(Lang::En, 1700000000), "Look prices change on 11/14");
}

TEST(CosmeticNames, EveryEntryIsWordedAndTitledWithItsKind) {
    // "?" is the answer for an unknown key, so a catalogue entry added without its names in the
    // three languages fails here.
    for (const auto& entry : protocol::cosmetic_catalogue())
        for (Lang lang : {Lang::Pt, Lang::En, Lang::Es}) {
            EXPECT_NE(cosmetic_name(lang, entry.key), "?") << entry.key;
            EXPECT_FALSE(cosmetic_name(lang, entry.key).empty()) << entry.key;
        }
    EXPECT_EQ(cosmetic_name(Lang::Pt, "nope"), "?");
    EXPECT_EQ(cosmetic_title(Lang::En, "nope"), "?");
    // English puts the name before the kind; Portuguese and Spanish put a lower-case kind word
    // first.
    EXPECT_EQ(cosmetic_title(Lang::En, "dinamite_melancia"), "Watermelon dynamite");
    EXPECT_EQ(cosmetic_title(Lang::Pt, "dinamite_melancia"), "dinamite Melancia");
    EXPECT_EQ(cosmetic_title(Lang::Es, "lapide_fantasma"), "lápida Fantasma");
    EXPECT_EQ(cosmetic_title(Lang::Pt, "capivara"), "Capivara");  // a skin: no kind word
}

TEST(RewardsSummaryLabel, JoinsTheRewardsWithTheConjunction) {
    EXPECT_EQ(rewards_summary_label(Lang::En, 0, 0, {}), "Paid track unlocked!");
    EXPECT_EQ(rewards_summary_label(Lang::En, 10, 0, {}), "Paid track unlocked! Received: 10 coins");
    // Amounts of 0 are left out, the order is coins, diamonds, items, and only the last two parts
    // are joined by the word for "and".
    EXPECT_EQ(rewards_summary_label(Lang::En, 500, 5, {"Track frame"}),
              "Paid track unlocked! Received: 500 coins, 5 diamonds and Track frame");
    EXPECT_EQ(rewards_summary_label(Lang::Pt, 0, 5, {"a"}), "Trilha paga liberada! Recebido: 5 diamantes e a");
    EXPECT_EQ(rewards_summary_label(Lang::Es, 0, 0, {"a", "b", "c"}),
              "¡Pista de pago desbloqueada! Recibido: a, b y c");
    EXPECT_EQ(reward_text(Lang::Pt, {protocol::RewardKind::Item, 0, "capivara"}), "Capivara");
}

TEST(ShopTexts, KeysGroupsAndNotices) {
    EXPECT_EQ(shop_text(Lang::Pt, ShopText::Offline), "Sem conexão: a loja abre quando o servidor responder");
    EXPECT_EQ(shop_text(Lang::Es, back_to_usual_key(5)), "Sin lápida en la arena");
    EXPECT_EQ(shop_text(Lang::En, back_to_usual_key(0)), "Back to the usual miner");
    EXPECT_EQ(shop_text(Lang::En, static_cast<ShopText>(80)), "");  // a number with no text
    // The flag adds the currency word for diamonds; a coin price stands bare.
    EXPECT_EQ(buy_confirm_question(Lang::Pt, 0, false), "Comprar por 0?");
    EXPECT_EQ(buy_confirm_question(Lang::Es, 30, true), "¿Comprar por 30 diamantes?");
    EXPECT_EQ(item_received_text(Lang::Es, "Capivara"), "¡Capivara es tuyo!");
    EXPECT_EQ(exchange_done_text(Lang::Pt, 10, 100), "Troca feita: 10 diamantes viraram 100 moedas");
    EXPECT_EQ(gift_sent_text(Lang::En, "B", "Viking"), "Gift sent to B: Viking");
    EXPECT_EQ(now_wearing_text(Lang::En, "Anão"), "Now wearing: Anão");
}

TEST(SortedMissions, DailyFirstThenBySlotAndTiesKeepTheirOrder) {
    using P = protocol::MissionPeriod;
    // The goal plays no part in the order and only marks which mission is which once they are
    // sorted.
    auto m = [](P period, std::uint8_t slot, std::uint16_t goal) {
        protocol::MissionView v;
        v.period = period;
        v.slot = slot;
        v.goal = goal;
        return v;
    };
    // Read by their goals the result is 3, 4, 2, 1: the two dailies at slot 1 in the order they
    // came, the daily at slot 2, then the weekly, although its slot 0 is the lowest.
    const auto out = sorted_missions({m(P::Weekly, 0, 1), m(P::Daily, 2, 2), m(P::Daily, 1, 3), m(P::Daily, 1, 4)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].goal, 3);
    EXPECT_EQ(out[1].goal, 4);
    EXPECT_EQ(out[2].goal, 2);
    EXPECT_EQ(out[3].goal, 1);
    EXPECT_TRUE(sorted_missions({}).empty());
}

}  // namespace
}  // namespace kestrova::client::shop
