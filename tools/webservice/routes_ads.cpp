// Rewarded ads: the offer (whether ads are on, the views left today, the
// coins one pays) and the payment of a watched one. A view carries its own
// random ticket, so a payment asked twice pays once and answers the same.

#include <algorithm>

#include "protocol/web_ads.hpp"
#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

// Brasília keeps UTC−3 the whole year.
constexpr std::int64_t kAdDayOffsetSecs = -3 * 3600;
constexpr std::int64_t kAdDaySecs = 24 * 3600;

std::int64_t ad_day(std::int64_t now) {
    const std::int64_t local = now + kAdDayOffsetSecs;
    return local >= 0 ? local / kAdDaySecs : -((-local + kAdDaySecs - 1) / kAdDaySecs);
}

std::uint8_t views_left(Call& c) {
    const std::uint32_t seen = c.store.ad_views_on(c.me(), ad_day(c.now));
    return static_cast<std::uint8_t>(seen >= kAdsPerDay ? 0 : kAdsPerDay - seen);
}

protocol::AdsView ads_view(Call& c) { return {c.s.options.ads_enabled, views_left(c), kCoinsPerAd}; }

// 32 lower-case hexadecimal digits: 128 random bits.
bool ticket_reads(const std::string& t) {
    return t.size() == 32 && std::all_of(t.begin(), t.end(), [](char ch) {
               return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
           });
}

}  // namespace

peer::HttpReply get_ads(Call& c) { return answer(ads_view(c)); }

peer::HttpReply ads_reward(Call& c) {
    const std::string ticket = body_of<body::AdWatched>(c).view;
    if (!ticket_reads(ticket)) fail(400, Refused::BadRequest);
    sql::Transaction tx(c.store.db());
    if (auto kept = c.store.ad_view_answer(c.me(), ticket)) {
        peer::HttpReply r;
        r.status = 200;
        r.headers = {{"Content-Type", "application/json"}};
        r.body = std::move(*kept);
        return r;
    }
    if (!c.s.options.ads_enabled) fail(503, Refused::Unavailable);
    const std::uint8_t left = views_left(c);
    if (left == 0) {
        const std::int64_t next_day = (ad_day(c.now) + 1) * kAdDaySecs - kAdDayOffsetSecs;
        fail(429, {.error = Refused::RateLimited, .retry_after = wait_secs(next_day - c.now)});
    }
    const auto a = c.store.account(c.me());
    if (!a) fail(401, Refused::Unauthorized);
    const std::uint32_t coins = a->coins > 0xffffffffu - kCoinsPerAd ? 0xffffffffu : a->coins + kCoinsPerAd;
    c.store.set_balances(c.me(), coins, a->diamonds);
    protocol::AdReward reward{coins - a->coins, coins, ads_view(c)};
    reward.ads.left = static_cast<std::uint8_t>(left - 1);  // this view counts
    const peer::HttpReply reply = answer(reward);
    c.store.record_ad_view(c.me(), ticket, ad_day(c.now), c.now, reply.body);
    tx.commit();
    return reply;
}

}  // namespace kestrova::webservice
