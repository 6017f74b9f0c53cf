// The rewarded ads' part of the store: each paid view under its ticket, with
// the day it counts in and the answer it got.

#include "webservice/store.hpp"

namespace kestrova::webservice {

std::uint32_t ServiceStore::ad_views_on(std::int64_t account, std::int64_t day) {
    auto q = db_.query("SELECT COUNT(*) FROM ad_views WHERE account = ?1 AND day = ?2");
    q.bind(1, account).bind(2, day);
    return q.step() ? static_cast<std::uint32_t>(q.integer(0)) : 0;
}

std::optional<std::string> ServiceStore::ad_view_answer(std::int64_t account, std::string_view ticket) {
    auto q = db_.query("SELECT answer FROM ad_views WHERE account = ?1 AND ticket = ?2");
    q.bind(1, account).bind(2, ticket);
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

void ServiceStore::record_ad_view(std::int64_t account, std::string_view ticket, std::int64_t day, std::int64_t now,
                                  std::string_view answer) {
    db_.query("INSERT INTO ad_views (account, ticket, day, at, answer) VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, account)
        .bind(2, ticket)
        .bind(3, day)
        .bind(4, now)
        .bind(5, answer)
        .run();
}

}  // namespace kestrova::webservice
