// Opening crates: the contents a crate's id draws, paid once, and only to
// the crate's own account.

#include <gtest/gtest.h>

#include "client/api/records_progress.hpp"
#include "protocol/cosmetics.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

namespace api = client::api;
using protocol::CrateTier;

// Decodes an open answer through the client's own reader. The checks here are EXPECTs, so a bad
// answer is recorded as a failure with its body shown, and the caller gets a default result
// instead of dereferencing an empty one.
protocol::OpenCrateResult opened(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto r = api::open_crate_body_from_json(a.body);
    EXPECT_TRUE(r) << a.body;
    return r ? *r : protocol::OpenCrateResult{};
}

// The crate is named by the path alone and the account by the token, so the body stays empty.
Answer open(const ServiceFixture& f, std::int64_t id, const std::string& token) {
    return f.call("POST", "/api/crates/" + std::to_string(id) + "/open", {}, token);
}

// Null both for no key and for a key the catalogue lacks, so a single ASSERT_TRUE on the result
// covers both before its rarity is read.
const protocol::Cosmetic* entry(const std::optional<std::string>& key) {
    return key ? protocol::find_cosmetic(*key) : nullptr;
}

TEST(Crates, EachTierPaysItsCoinsOnceAndLeavesTheList) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // Zero coins leaves the amount to the tier: this crate pays 100 and the iron one 200, while
    // the one made with 70 pays just 70.
    const std::int64_t wood = f.service->give_crate(ana.id, CrateTier::Wood, "trophy_road", 0);
    const std::int64_t iron = f.service->give_crate(ana.id, CrateTier::Iron, "trophy_road", 0);
    const std::int64_t paid = f.service->give_crate(ana.id, CrateTier::Wood, "trophy_road", 70);

    const auto first = opened(open(f, wood, ana.token));
    EXPECT_EQ(first.id, wood);
    EXPECT_EQ(first.tier, CrateTier::Wood);
    EXPECT_EQ(first.total_coins, 100u);
    // The balance is the one after payment: 500 held before plus 100 drawn.
    EXPECT_EQ(first.balance, 600u);
    EXPECT_FALSE(first.item_key);
    EXPECT_FALSE(first.race);
    EXPECT_FALSE(first.already_opened);
    // Opened again: the same contents, nothing more paid.
    const auto again = opened(open(f, wood, ana.token));
    EXPECT_TRUE(again.already_opened);
    EXPECT_EQ(again.total_coins, 100u);
    EXPECT_EQ(again.balance, 600u);

    EXPECT_EQ(opened(open(f, iron, ana.token)).total_coins, 200u);
    EXPECT_EQ(opened(open(f, paid, ana.token)).total_coins, 70u) << "a crate made with its coins keeps them";
    const auto list = api::crate_list_body_from_json(f.call("GET", "/api/crates", {}, ana.token).body);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST(Crates, GoldAndKelmitCarryALookTheKelmitARace) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const auto gold = opened(open(f, f.service->give_crate(ana.id, CrateTier::Gold, "t", 0), ana.token));
    ASSERT_TRUE(entry(gold.item_key)) << "a sold look of rarity 1 or more";
    EXPECT_GE(entry(gold.item_key)->rarity, 1);
    EXPECT_FALSE(gold.duplicate_converted);
    EXPECT_EQ(gold.total_coins, 400u);

    const auto kelmit = opened(open(f, f.service->give_crate(ana.id, CrateTier::Kelmit, "t", 0), ana.token));
    ASSERT_TRUE(entry(kelmit.item_key));
    EXPECT_GE(entry(kelmit.item_key)->rarity, 2);
    ASSERT_TRUE(kelmit.race);
    // Humano needs no unlocking: the next test grants only the three other races, and no race is
    // left to draw.
    EXPECT_NE(*kelmit.race, protocol::Race::Humano);
    const std::string shop = f.call("GET", "/api/shop", {}, ana.token).body;
    EXPECT_NE(shop.find(*gold.item_key), std::string::npos) << "the look is owned now";
}

TEST(Crates, ALookAlreadyOwnedIsPaidAsCoins) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // Owning each sold look of rarity 1 or more makes whatever is drawn a duplicate; a Kelmit's
    // pool, rarity 2 and up, lies inside that set.
    std::vector<std::string> every;
    for (const protocol::Cosmetic& c : protocol::cosmetic_catalogue())
        if (c.sold && c.rarity >= 1) every.emplace_back(c.key);
    f.service->grant(ana.id, 0, 0, every, {protocol::Race::Goblin, protocol::Race::Anao, protocol::Race::Esqueleto});
    const auto r = opened(open(f, f.service->give_crate(ana.id, CrateTier::Kelmit, "t", 0), ana.token));
    EXPECT_TRUE(r.duplicate_converted);
    EXPECT_EQ(r.duplicate_coins, 400u);
    EXPECT_EQ(r.total_coins, 1200u);
    // Balance and total are both 1200, so the account held nothing before opening and the 400 for
    // the duplicate is already part of the total: 800 from the crate plus 400.
    EXPECT_EQ(r.balance, 1200u);
    EXPECT_FALSE(r.race) << "no race left to unlock";
}

TEST(Crates, AnotherAccountsCrateOrNoneIsNotFound) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    const DevAccount bia = *f.service->add_dev_account("Bia");
    const std::int64_t hers = f.service->give_crate(bia.id, CrateTier::Gold, "t", 0);
    // Someone else's crate, an unused id, a word and a negative number get the same answer, so it
    // doesn't tell whether a crate exists. The friend routes differ: there a malformed id is
    // bad_request.
    for (const std::string& path : {"/api/crates/" + std::to_string(hers) + "/open", std::string("/api/crates/999/open"),
                                   std::string("/api/crates/abc/open"), std::string("/api/crates/-1/open")})
        EXPECT_EQ(error_of(f.call("POST", path, {}, ana.token).body), "not_found") << path;
    EXPECT_EQ(error_of(f.call("POST", "/api/crates/1/open").body), "unauthorized");
    // Has to come after Ana's refused attempt on this same crate: already_opened would be true
    // here if that attempt had used it up.
    EXPECT_FALSE(opened(open(f, hers, bia.token)).already_opened) << "still hers to open";
}

}  // namespace
}  // namespace kestrova::webservice::testing
