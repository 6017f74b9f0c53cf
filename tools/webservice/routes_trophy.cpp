// The trophy road: the eleven milestones with the player's peaks, and a
// claim of one, granted once (a seasonal one once a season): its coins, its
// race, its crate and its item (an item owned already pays coins instead).

#include "protocol/trophy_road.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

constexpr std::uint32_t kOwnedItemCoins = 400;

struct Peaks {
    std::int32_t all_time = 0;
    std::int32_t season = 0;
    std::int32_t season_id = 0;
};

// The claim reads these once and uses them for the reached check, the claim's season key and the
// road in its answer, so all three speak of the same season.
Peaks peaks_of(Call& c) {
    const protocol::SeasonInfo season = c.store.current_season(c.now);
    return {c.store.all_time_peak(c.me()), c.store.season_peak(c.me(), season.id), season.id};
}

bool seasonal(const protocol::RoadMilestone& m) { return m.scope == protocol::MilestoneScope::Seasonal; }

// Claimed flags and the crate count are read from the store at the time of the call, so a claim
// calls this only after its writes.
protocol::TrophyRoadView road_of(Call& c, const Peaks& p) {
    protocol::TrophyRoadView out{p.all_time, p.season, p.season_id, c.store.races_unlocked(c.me()), {}, 0};
    for (const protocol::RoadMilestone& m : protocol::kDefaultRoad) {
        protocol::MilestoneView& v = out.milestones.emplace_back(protocol::milestone_view(m, p.all_time, p.season));
        // An all-time milestone is kept under season 0, so one claim holds for good; a seasonal
        // one is kept under the season's id and opens again when that id changes.
        v.claimed = c.store.trophy_claimed(c.me(), m.trophies, seasonal(m), seasonal(m) ? p.season_id : 0);
    }
    out.pending_crates = static_cast<std::uint32_t>(c.store.unopened_crates(c.me()).size());
    return out;
}

}  // namespace

peer::HttpReply get_trophy_road(Call& c) { return answer(road_of(c, peaks_of(c))); }

peer::HttpReply claim_trophy(Call& c) {
    const auto claimed = body_of<body::MilestoneClaimed>(c);
    const std::int32_t trophies = claimed.trophies;
    const protocol::RoadMilestone* m = nullptr;
    // Trophies and scope must both match, so a count sent with the wrong scope finds nothing and
    // answers 404.
    for (const protocol::RoadMilestone& r : protocol::kDefaultRoad)
        if (r.trophies == trophies && r.scope == claimed.scope) m = &r;
    if (!m) fail(404, Refused::NotFound);
    const Peaks p = peaks_of(c);
    if (!protocol::milestone_view(*m, p.all_time, p.season).reached) fail(409, Refused::MilestoneNotReached);

    // Opened before the claimed check, so the check, the grants and the mark stand or fall
    // together: an exception from here on rolls all of them back.
    sql::Transaction tx(c.store.db());
    const std::int32_t season = seasonal(*m) ? p.season_id : 0;
    protocol::ClaimTrophyResult out;
    // A repeated claim is not refused: it skips every grant and still answers with the road and
    // balance, flagged as already claimed.
    const bool already = c.store.trophy_claimed(c.me(), m->trophies, seasonal(*m), season);
    if (!already) {
        const AccountRow a = *c.store.account(c.me());
        // The total is gathered here and written once below: 1000 held, a milestone of 200 and an
        // owned item make 1000 + 200 + 400 = 1600.
        std::uint32_t coins = a.coins + m->coins;
        if (m->race) {
            c.store.unlock_race(c.me(), *m->race);
            out.unlocked_race = *m->race;
        }
        if (m->crate_tier) {
            const std::int64_t id = c.store.insert_crate(c.me(), *m->crate_tier, "trilha", 0, c.now);
            // The insert gives back only an id, so the crate's view for the answer is looked up
            // among the unopened ones.
            for (const protocol::CrateView& v : c.store.unopened_crates(c.me()))
                if (v.id == id) out.crate_created = v;
        }
        if (!m->item_key.empty()) {
            if (c.store.owns(c.me(), m->item_key)) {
                out.duplicate_coins = kOwnedItemCoins;
                coins += kOwnedItemCoins;
            } else {
                c.store.add_owned(c.me(), m->item_key, c.now);
                out.item_granted = std::string(m->item_key);
            }
        }
        c.store.set_balances(c.me(), coins, a.diamonds);
        c.store.mark_trophy_claimed(c.me(), m->trophies, seasonal(*m), season, c.now);
    }
    out.road = road_of(c, p);
    // Read back from the store, so it is also right when nothing was granted.
    out.coins = c.store.account(c.me())->coins;
    out.already_claimed = already;
    tx.commit();
    return answer(out);
}

}  // namespace kestrova::webservice
