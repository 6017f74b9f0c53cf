// The shop's offers and the rewarded-ads answer.
#include "client/api/records_shop.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/api/read_support.hpp"

namespace kestrova::client::api {
namespace {

using protocol::AdsView;
using protocol::Currency;
using protocol::Offer;
using test::expect_refused;
using test::Members;
using test::object;
using test::Refusal;

// Checks the rewarded-ads reader, which takes a whole text, and the offer-list reader, which works
// through a JsonRead. Both tests first compare good bodies in object and array form with expected
// values, then run a table of edge cases built by changing a fixture with object(). A table row
// without a refusal must simply be read, and its value isn't compared; the others go to
// expect_refused.
TEST(ShopJson, TheRewardedAds) {
    const Members ads = {{"enabled", "true"}, {"left", "0"}, {"coins", "20"}};
    EXPECT_EQ(*ads_body_from_json(object(ads)), (AdsView{true, 0, 20}));
    EXPECT_EQ(*ads_body_from_json("[true, 3, 20]"), (AdsView{true, 3, 20}));
    // Left fits eight bits, so 255 is read and 256 is out of range. An empty object names enabled,
    // the first member. Too few array values give a length error wanting 3, while a fourth is
    // reported as trailing text.
    const struct {
        const char* row;
        std::string body;
        std::optional<Refusal> refused;
    } rows[] = {
        {"no coins", object(ads, {}, {"coins"}), Refusal{ReadErrorKind::MissingMember, "coins"}},
        {"nothing", "{}", Refusal{ReadErrorKind::MissingMember, "enabled"}},
        {"left 255", object(ads, {{"left", "255"}}), {}},
        {"left 256", object(ads, {{"left", "256"}}), Refusal{ReadErrorKind::OutOfRange, "left"}},
        {"coins -1", object(ads, {{"coins", "-1"}}), Refusal{ReadErrorKind::OutOfRange, "coins"}},
        {"enabled 1", object(ads, {{"enabled", "1"}}), Refusal{ReadErrorKind::WrongType, "enabled"}},
        {"two values", "[true, 3]", Refusal{ReadErrorKind::ArrayLength, "AdsView", 3}},
        {"four values", "[true, 3, 20, 0]", Refusal{ReadErrorKind::TrailingText}},
    };
    for (const auto& c : rows) {
        auto r = ads_body_from_json(c.body);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
}

TEST(ShopJson, Offers) {
    const Members offer = {{"key", R"("caramelo")"}, {"currency", R"("diamonds")"}, {"price", "40"}};
    // Takes the list text as it stands, which lets rows pass "[]" or "null"; one() adds the
    // brackets around a single element.
    const auto offers = [](const std::string& list) {
        JsonRead in(list);
        return offer_list_from_json(in);
    };
    const auto one = [&](const std::string& element) { return offers("[" + element + "]"); };
    EXPECT_EQ(one(object(offer))->at(0), (Offer{"caramelo", Currency::Diamonds, 40, {}}));
    // Full may be null or left out, and both read as no value.
    EXPECT_EQ(one(object(offer, {{"full", "null"}}))->at(0).full, std::nullopt);
    EXPECT_EQ(one(object(offer, {{"full", "60"}}))->at(0).full, 60u);
    // The array form may stop before full, so three values are enough here and a fourth, as in the
    // next check, fills it.
    EXPECT_EQ(one(R"(["pavio", "coins", 300])")->at(0), (Offer{"pavio", Currency::Coins, 300, {}}));
    // A currency may also be written as an object whose one key is its name, with null as the
    // value.
    EXPECT_EQ(one(R"(["pavio", {"coins": null}, 300, 400])")->at(0).full, 400u);
    EXPECT_EQ(one(object(offer, {{"key", R"("")"}}))->at(0).key, "");
    EXPECT_TRUE(offers("[]")->empty());
    // Offers of one key are all kept, in order.
    EXPECT_EQ(offers("[" + object(offer) + "," + object(offer, {{"price", "41"}}) + "]")->size(), 2u);
    // Two values are refused with a wanted length of 4, although three are accepted. With five,
    // the 2 is taken as full and the 3 is left over as trailing text. Prices fill 32 bits:
    // 4294967295 is read and one more is out of range. The inserted price comes first, so the
    // fixture's own is the repeat.
    const struct {
        const char* row;
        std::string list;
        std::optional<Refusal> refused;
    } rows[] = {
        {"two values", R"([["pavio", "coins"]])", Refusal{ReadErrorKind::ArrayLength, "Offer", 4}},
        {"five values", R"([["pavio", "coins", 1, 2, 3]])", Refusal{ReadErrorKind::TrailingText}},
        {"currency Coins", "[" + object(offer, {{"currency", R"("Coins")"}}) + "]", Refusal{ReadErrorKind::UnlistedValue, "currency"}},
        {"price 2^32 - 1", "[" + object(offer, {{"price", "4294967295"}}) + "]", {}},
        {"price 2^32", "[" + object(offer, {{"price", "4294967296"}}) + "]", Refusal{ReadErrorKind::OutOfRange, "price"}},
        {"price 1.5", "[" + object(offer, {{"price", "1.5"}}) + "]", Refusal{ReadErrorKind::WrongType, "price"}},
        {"an extra key", "[" + object(offer, {{"badge", R"({"new": true})"}}) + "]", {}},
        {"price twice", "[" + object(offer).replace(1, 0, R"("price": 1,)") + "]", Refusal{ReadErrorKind::RepeatedMember, "price"}},
        {"no list", "null", Refusal{ReadErrorKind::WrongType}},
    };
    for (const auto& c : rows) {
        // Calls offers() rather than one() because the rows carry their own brackets.
        auto r = offers(c.list);
        if (c.refused) {
            expect_refused(r, *c.refused, c.row);
        } else {
            EXPECT_TRUE(r) << c.row << "\n  " << describe(r.error());
        }
    }
}

}  // namespace
}  // namespace kestrova::client::api
