// The trophy road: the eleven milestones with the player's peaks, and a
// claim of one, granted once (a seasonal one once a season): its coins, its
// race, its crate and its item (an item owned already pays coins instead).

#include "protocol/trophy_road.hpp"
#include "protocol/wire_keys.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

constexpr std::uint32_t kOwnedItemCoins = 400;
constexpr const auto& kScopeNames = protocol::json::JsonEnum<protocol::MilestoneScope>::names;

struct Peaks {
    std::int32_t all_time = 0;
    std::int32_t season = 0;
    std::int32_t season_id = 0;
};

Peaks peaks_of(Call& c) {
    const protocol::SeasonInfo season = c.store.current_season(c.now);
    return {c.store.all_time_peak(c.me()), c.store.season_peak(c.me(), season.id), season.id};
}

bool seasonal(const protocol::RoadMilestone& m) { return m.scope == protocol::MilestoneScope::Seasonal; }

Json road_json(Call& c, const Peaks& p) {
    Json milestones = Json::array();
    for (const protocol::RoadMilestone& m : protocol::kDefaultRoad) {
        const protocol::MilestoneView v = protocol::milestone_view(m, p.all_time, p.season);
        const bool claimed = c.store.trophy_claimed(c.me(), m.trophies, seasonal(m), seasonal(m) ? p.season_id : 0);
        milestones.push_back(Json{{"trophies", v.trophies},
                                  {"scope", kScopeNames[static_cast<std::size_t>(v.scope)]},
                                  {"reached", v.reached},
                                  {"claimed", claimed},
                                  {"race", v.race ? Json(race_name(*v.race)) : Json(nullptr)},
                                  {"crate_tier", v.crate_tier ? Json(std::string(protocol::wire::kCrateTiers[static_cast<std::size_t>(*v.crate_tier)]))
                                                              : Json(nullptr)},
                                  {"coins", v.coins},
                                  {"item_key", v.item_key ? Json(*v.item_key) : Json(nullptr)}});
    }
    Json races = Json::array();
    for (const protocol::Race r : c.store.races_unlocked(c.me())) races.push_back(race_name(r));
    return Json{{"all_time_peak", p.all_time},
                {"season_peak", p.season},
                {"season_id", p.season_id},
                {"races_unlocked", std::move(races)},
                {"milestones", std::move(milestones)},
                {"pending_crates", c.store.unopened_crates(c.me()).size()}};
}

}  // namespace

peer::HttpReply get_trophy_road(Call& c) { return json_reply(200, road_json(c, peaks_of(c))); }

peer::HttpReply claim_trophy(Call& c) {
    const auto claimed = body_of<body::MilestoneClaimed>(c);
    const std::int32_t trophies = claimed.trophies;
    const protocol::RoadMilestone* m = nullptr;
    for (const protocol::RoadMilestone& r : protocol::kDefaultRoad)
        if (r.trophies == trophies && r.scope == claimed.scope) m = &r;
    if (!m) fail(404, "not_found");
    const Peaks p = peaks_of(c);
    if (!protocol::milestone_view(*m, p.all_time, p.season).reached) fail(409, "milestone_not_reached");

    sql::Transaction tx(c.store.db());
    const std::int32_t season = seasonal(*m) ? p.season_id : 0;
    Json out;
    Json crate = nullptr, race = nullptr, item = nullptr;
    std::uint32_t duplicate = 0;
    const bool already = c.store.trophy_claimed(c.me(), m->trophies, seasonal(*m), season);
    if (!already) {
        const AccountRow a = *c.store.account(c.me());
        std::uint32_t coins = a.coins + m->coins;
        if (m->race) {
            c.store.unlock_race(c.me(), *m->race);
            race = race_name(*m->race);
        }
        if (m->crate_tier) {
            const std::int64_t id = c.store.insert_crate(c.me(), *m->crate_tier, "trilha", 0, c.now);
            for (const protocol::CrateView& v : c.store.unopened_crates(c.me()))
                if (v.id == id) crate = crate_json(v);
        }
        if (!m->item_key.empty()) {
            if (c.store.owns(c.me(), m->item_key)) {
                duplicate = kOwnedItemCoins;
                coins += duplicate;
            } else {
                c.store.add_owned(c.me(), m->item_key, c.now);
                item = std::string(m->item_key);
            }
        }
        c.store.set_balances(c.me(), coins, a.diamonds);
        c.store.mark_trophy_claimed(c.me(), m->trophies, seasonal(*m), season, c.now);
    }
    out["road"] = road_json(c, p);
    out["coins"] = c.store.account(c.me())->coins;
    out["crate_created"] = std::move(crate);
    out["unlocked_race"] = std::move(race);
    out["item_granted"] = std::move(item);
    out["duplicate_coins"] = duplicate;
    out["already_claimed"] = already;
    tx.commit();
    return json_reply(200, out);
}

}  // namespace kestrova::webservice
