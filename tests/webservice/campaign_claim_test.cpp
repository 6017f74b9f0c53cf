// The campaign claim: each cleared node, sample and ending paid once per
// account, an ending bringing a gold crate, and nodes the carried campaign
// does not hold refused.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/api/records_progress.hpp"
#include "service_fixture.hpp"

namespace kestrova::webservice::testing {
namespace {

using nlohmann::json;
namespace api = client::api;

protocol::ClaimResult result_of(const Answer& a) {
    EXPECT_EQ(a.status, 200) << a.body;
    auto v = api::claim_result_body_from_json(a.body);
    EXPECT_TRUE(v) << a.body;
    return v ? *v : protocol::ClaimResult{};
}

json node(const char* id, bool sample = false) { return json{{"node", id}, {"sample", sample}}; }

Answer claim(const ServiceFixture& f, const std::string& token, json nodes, json endings = json::array()) {
    return f.call("POST", "/api/campaign/claim", json{{"nodes", nodes}, {"endings", endings}}.dump(), token);
}

TEST(CampaignClaim, EachNodeSampleAndEndingPaysOnce) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    // Two levels (20 each), a boss (100), a sample (30).
    const auto first = result_of(claim(f, ana.token, json::array({node("1-1"), node("1-2", true), node("perfuratriz")})));
    EXPECT_EQ(first.gained, 170u);
    EXPECT_EQ(first.coins, 670u);
    EXPECT_EQ(first.crates_created, 0u);
    // The same again, and the sample of a node already paid: only the sample.
    EXPECT_EQ(result_of(claim(f, ana.token, json::array({node("1-1", true), node("1-2", true)}))).gained, 30u);
    EXPECT_EQ(result_of(claim(f, ana.token, json::array({node("1-1", true), node("1-2", true)}))).gained, 0u);
    // An ending: 300 and a gold crate, once.
    const auto ending = result_of(claim(f, ana.token, json::array(), json::array({"ouro"})));
    EXPECT_EQ(ending.gained, 300u);
    EXPECT_EQ(ending.crates_created, 1u);
    EXPECT_EQ(ending.coins, 1000u);
    EXPECT_EQ(result_of(claim(f, ana.token, json::array(), json::array({"ouro"}))).crates_created, 0u);
    const json crates = json::parse(f.call("GET", "/api/crates", {}, ana.token).body);
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]["tier"], "gold");
    EXPECT_EQ(crates[0]["source"], "campaign");
    // Another account is paid for the same progress.
    const DevAccount bia = *f.service->add_dev_account("Bia");
    EXPECT_EQ(result_of(claim(f, bia.token, json::array({node("1-1")}))).gained, 20u);
}

TEST(CampaignClaim, UnknownNodesAndMalformedBodiesAreRefusedAndPayNothing) {
    ServiceFixture f;
    const DevAccount ana = *f.service->add_dev_account("Ana");
    EXPECT_EQ(error_of(claim(f, {}, json::array({node("1-1")})).body), "unauthorized");
    json many = json::array();
    for (int i = 0; i < 257; ++i) many.push_back(node("1-1"));
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"a node the campaign lacks", json{{"nodes", {node("1-1"), node("9-9")}}}.dump()},
        {"no nodes", json{{"endings", json::array()}}.dump()},
        {"a node without an id", json{{"nodes", {json{{"sample", true}}}}}.dump()},
        {"a sample that is not a flag", json{{"nodes", {json{{"node", "1-1"}, {"sample", 1}}}}}.dump()},
        {"an unknown ending", json{{"nodes", json::array()}, {"endings", {"prata"}}}.dump()},
        {"more than 256 nodes", json{{"nodes", many}}.dump()},
        {"not an object", "[]"},
    };
    for (const auto& c : cases) {
        const Answer a = f.call("POST", "/api/campaign/claim", c.body, ana.token);
        EXPECT_EQ(a.status, 400) << c.what;
        EXPECT_EQ(error_of(a.body), "bad_request") << c.what;
    }
    // The refused claim paid nothing: 1-1 is still owed.
    EXPECT_EQ(result_of(claim(f, ana.token, json::array({node("1-1")}))).gained, 20u);
}

}  // namespace
}  // namespace kestrova::webservice::testing
