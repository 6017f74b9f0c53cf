// The campaign claim: the player's campaign progress at one machine turned
// into coins. The client's save is trusted for what it claims, but every
// node must be one of the carried campaign's, and each cleared node, each
// sample and each ending pays once per account, however often it is
// claimed again or from however many machines.

#include <algorithm>
#include <set>
#include <string>

#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

constexpr std::uint32_t kLevelCoins = 20;
constexpr std::uint32_t kBossCoins = 100;
constexpr std::uint32_t kSampleCoins = 30;
constexpr std::uint32_t kEndingCoins = 300;
constexpr std::size_t kMostNodes = 256;

// What a claimable node pays for being cleared; none for a node the
// campaign does not hold.
std::optional<std::uint32_t> node_coins(std::string_view id) {
    const auto graph = core::campaign_graph(core::campaign_data());
    if (!graph) return std::nullopt;
    for (const core::Node& node : (*graph)->no)
        if (node.id == id) return node.chefe ? kBossCoins : node.fase ? kLevelCoins : 0;
    return std::nullopt;
}

// The claim as the program sends it: at most kMostNodes nodes, endings
// only of the campaign's.
body::CampaignClaim read_claim(Call& c) {
    auto claim = body_of<body::CampaignClaim>(c);
    if (claim.nodes.size() > kMostNodes) fail(400, Refused::BadRequest);
    const auto& endings = protocol::wire::kEndings;
    for (const std::string& e : claim.endings)
        if (std::find(endings.begin(), endings.end(), e) == endings.end()) fail(400, Refused::BadRequest);
    return claim;
}

}  // namespace

peer::HttpReply campaign_claim(Call& c) {
    const body::CampaignClaim claim = read_claim(c);
    const std::vector<body::NodeClaimed>& nodes = claim.nodes;
    const std::set<std::string> endings(claim.endings.begin(), claim.endings.end());
    std::vector<std::uint32_t> paid_for(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto coins = node_coins(nodes[i].node);
        if (!coins) fail(400, Refused::BadRequest);
        paid_for[i] = *coins;
    }
    sql::Transaction tx(c.store.db());
    const auto a = c.store.account(c.me());
    if (!a) fail(401, Refused::Unauthorized);
    std::uint64_t gained = 0;
    std::uint32_t crates = 0;
    const auto pay_once = [&](const std::string& what, std::uint32_t coins) {
        if (!c.store.mark_campaign_paid(c.me(), what, c.now)) return false;
        gained += coins;
        return true;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        pay_once("node:" + nodes[i].node, paid_for[i]);
        if (nodes[i].sample) pay_once("sample:" + nodes[i].node, kSampleCoins);
    }
    for (const std::string& ending : endings)
        if (pay_once("ending:" + ending, kEndingCoins)) {
            c.store.insert_crate(c.me(), protocol::CrateTier::Gold, "campaign", 0, c.now);
            ++crates;
        }
    const auto coins = static_cast<std::uint32_t>(std::min<std::uint64_t>(a->coins + gained, 0xffffffffu));
    if (coins != a->coins) c.store.set_balances(c.me(), coins, a->diamonds);
    tx.commit();
    return answer(protocol::ClaimResult{coins - a->coins, coins, crates, c.store.races_unlocked(c.me())});
}

}  // namespace kestrova::webservice
